#pragma once
// How a box's text is aligned: the cell's own alignment where it is left, centre, right, top or
// bottom; justify and distributed as centre; and general (or fill, or centre across selection)
// decided from the content as the sheet would show it.

#include <cstdint>
#include <string_view>

#include "addin/tools/sheet2text/sheet_snapshot.h"

namespace kiravel::sheet2text {

// xlHAlignLeft, xlHAlignCenter or xlHAlignRight. `text` is the box's text (a single space for
// an empty cell).
int32_t BoxHorizontalAlignment(int32_t cellAlignment, ValueKind valueKind, std::string_view text);

// xlVAlignTop, xlVAlignCenter or xlVAlignBottom.
int32_t BoxVerticalAlignment(int32_t cellAlignment);

}  // namespace kiravel::sheet2text
