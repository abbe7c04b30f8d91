#pragma once
// The line routines of the text image: texts are lines separated by LF (character 10).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "addin/tools/sheet2text/text_width.h"

namespace kiravel::sheet2text {

// The parts of the text split at LF; the empty text has none.
std::vector<std::string_view> SplitLines(std::string_view text);
// The number of those parts: 0 for the empty text, 1 for a text without LF.
int32_t CountLines(std::string_view text);
// The n-th (1-based) part, or the empty text when there is none.
std::string GetLine(std::string_view text, int32_t n);

// Folds every line wider than `width`: a new line starts before each character that would make
// the current line wider. A character is never split; lines that fit stay as they are.
std::string WrapCellText(std::string_view text, int32_t width, TextWidth& widths);

// Pads the text to `lines` lines with lines of one space: in front for bottom alignment,
// behind for top, split for centre with the odd line on top. A text with enough lines stays.
std::string AlignLines(std::string_view text, int32_t lines, int32_t verticalAlignment);

// Pads one line to `width` with spaces: in front for right alignment, behind for left, split
// for centre with the odd space on the right.
std::string AlignLine(std::string_view line, int32_t width, int32_t horizontalAlignment,
                      TextWidth& widths);

}  // namespace kiravel::sheet2text
