#pragma once
// A workbook's 56-colour palette (Workbook.Colors): colour index 1-56 to an Excel colour number
// (R + 256·G + 65536·B).

#include <array>
#include <cstdint>

namespace sim::excel {

using Palette = std::array<int32_t, 56>;

// The palette of a new workbook.
const Palette& DefaultPalette();
// The colour index whose colour is nearest to the colour (the first of equals), as Excel picks
// one when a colour number is given for a cell.
int32_t NearestColorIndex(const Palette& palette, int32_t color);

}  // namespace sim::excel
