#pragma once
// One line to draw for a cell border, and the mapping of a border's line style and weight to the
// dash pattern, weight and line style of a line shape.

#include <cstdint>

#include "addin/core/host/range.h"

namespace kiravel {

struct BorderStroke {
  double BeginX = 0, BeginY = 0;  // points from the sheet's top-left corner
  double EndX = 0, EndY = 0;
  int32_t LineStyle = 0;  // for Line.Style (MsoLineStyle)
  int32_t DashStyle = 0;  // for Line.DashStyle (MsoLineDashStyle)
  float Weight = 0;       // for Line.Weight, points
  int32_t Rgb = -1;       // for Line.ForeColor.RGB; -1 when no colour was read
};

// The border style codes: 0 and 1 draw nothing (an unknown combination, no line), 2 to 14 draw
// a line; 99 stands only for the place after the last cell in the joining passes.
inline constexpr int32_t kNoBorderCode = 1;
inline constexpr int32_t kFirstDrawnCode = 2;
inline constexpr int32_t kPastLastCellCode = 99;

// The code of a border of that XlLineStyle and XlBorderWeight; fills the line style, dash style
// and weight of the stroke (back to 0 for codes 0 and 1) and leaves its colour alone, except that
// no line resets it to -1.
int32_t BorderStyleCode(int32_t lineStyle, int32_t weight, BorderStroke& stroke);

// Reads cell.Borders(index) into the stroke (its colour and its code's line); a border whose
// properties cannot be read is code 1.
int32_t ReadBorderStyle(const host::Range& cell, int32_t index, BorderStroke& stroke);

}  // namespace kiravel
