#include "addin/tools/sheet2text/grid_layout.h"

#include <algorithm>

#include "addin/tools/sheet2text/text_lines.h"

namespace kiravel::sheet2text {
namespace {

int32_t Even(int32_t width) { return width % 2 == 1 ? width + 1 : width; }

}  // namespace

GridLayout::GridLayout(const CellTable& grid, TextWidth& widths)
    : columns_(grid.Columns()),
      rows_(grid.Rows()),
      colWidth_(Index(columns_ + 1)),
      spanWidth_(Index(columns_ + 1) * Index(rows_ + 1)),
      rowLines_(Index(rows_ + 1)),
      spanLines_(spanWidth_.size()),
      rowStart_(Index(rows_ + 1)) {
  // The header column fits the last (and so the longest) row number.
  colWidth_[0] = std::max(Even(widths.Of(grid.At(0, rows_).text)), 2);
  for (int32_t c = 1; c <= columns_; ++c) {
    const auto columnWidth = static_cast<int32_t>(grid.columnWidth[Index(c)]);  // fraction cut off
    colWidth_[Index(c)] = Even(std::max({widths.Of(grid.At(c, 0).text), columnWidth, 2}));
  }
  // A box swallows each inner border it spans as one full-width character.
  for (int32_t r = 0; r <= rows_; ++r) {
    for (int32_t c = 0; c <= columns_; ++c) {
      const int32_t span = grid.At(c, r).colSpan;
      int32_t width = span > 0 ? ColWidth(c) : 0;
      for (int32_t k = 1; k < span; ++k) width += ColWidth(c + k) + 2;
      spanWidth_[Slot(c, r)] = width;
    }
  }
}

void GridLayout::MeasureLines(const CellTable& grid) {
  rowLines_[0] = 1;
  for (int32_t r = 1; r <= rows_; ++r) {
    int32_t lines = 1;
    for (int32_t c = 0; c <= columns_; ++c) {
      const Box& box = grid.At(c, r);
      if (box.rowSpan == 1) lines = std::max(lines, CountLines(box.text));
    }
    rowLines_[Index(r)] = lines;
  }
  // A box spanning rows also fills the rule lines it swallows; what it still lacks goes to
  // its first row.
  auto room = [this](int32_t r, int32_t span) {
    int32_t lines = RowLines(r);
    for (int32_t k = 1; k < span; ++k) lines += RowLines(r + k) + 1;
    return lines;
  };
  for (int32_t c = 1; c <= columns_; ++c) {
    for (int32_t r = 1; r <= rows_; ++r) {
      const Box& box = grid.At(c, r);
      if (box.rowSpan < 2) continue;
      const int32_t missing = CountLines(box.text) - room(r, box.rowSpan);
      if (missing > 0) rowLines_[Index(r)] += missing;
    }
  }

  for (int32_t r = 0; r <= rows_; ++r) {
    for (int32_t c = 0; c <= columns_; ++c) {
      int32_t lines = 0;
      if (r == 0) {
        lines = 1;
      } else if (c == 0) {
        lines = RowLines(r);
      } else if (grid.At(c, r).rowSpan >= 1) {
        lines = room(r, grid.At(c, r).rowSpan);
      }
      spanLines_[Slot(c, r)] = lines;
    }
  }

  rowStart_[0] = 0;
  for (int32_t r = 1; r <= rows_; ++r) rowStart_[Index(r)] = RuleLine(r - 1) + 1;
  lastLine_ = RuleLine(rows_);
}

}  // namespace kiravel::sheet2text
