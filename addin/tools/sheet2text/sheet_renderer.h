#pragma once
// The whole text image of a selection: the cell table, the visible grid, folding, sizes,
// alignment, canvas and output type, from a snapshot of the selection.

#include <string>

#include "addin/tools/sheet2text/output_types.h"
#include "addin/tools/sheet2text/sheet_snapshot.h"
#include "addin/tools/sheet2text/text_width.h"

namespace kiravel::sheet2text {

// The text (UTF-8, CR LF line ends) in the given output type. Raises error 9 for a merged area
// that reaches beyond the selection's last row or column.
std::string RenderSheetText(const SheetSnapshot& snapshot, OutputType type, TextWidth& widths);

}  // namespace kiravel::sheet2text
