#pragma once
// The sizes of the visible grid: each column's width and each box's width (in ANSI bytes), each
// row's and each box's number of lines, and the output line each grid row starts on.

#include <cstdint>
#include <vector>

#include "addin/tools/sheet2text/cell_table.h"
#include "addin/tools/sheet2text/text_width.h"

namespace kiravel::sheet2text {

class GridLayout {
 public:
  // Column widths from the headers and the columns' widths; box widths from the spans.
  GridLayout(const CellTable& grid, TextWidth& widths);

  // Row heights from the (folded) box texts, then box heights and row starts.
  void MeasureLines(const CellTable& grid);

  int32_t ColWidth(int32_t c) const { return colWidth_[Index(c)]; }
  int32_t SpanWidth(int32_t c, int32_t r) const { return spanWidth_[Slot(c, r)]; }
  int32_t RowLines(int32_t r) const { return rowLines_[Index(r)]; }
  int32_t SpanLines(int32_t c, int32_t r) const { return spanLines_[Slot(c, r)]; }
  int32_t RowStart(int32_t r) const { return rowStart_[Index(r)]; }
  int32_t LastLine() const { return lastLine_; }  // X: the rule line below the last row
  // The output line that holds the rule below grid row r.
  int32_t RuleLine(int32_t r) const { return RowStart(r) + RowLines(r); }

 private:
  static std::size_t Index(int32_t i) { return static_cast<std::size_t>(i); }
  std::size_t Slot(int32_t c, int32_t r) const { return Index(r) * Index(columns_ + 1) + Index(c); }

  int32_t columns_;
  int32_t rows_;
  std::vector<int32_t> colWidth_;
  std::vector<int32_t> spanWidth_;
  std::vector<int32_t> rowLines_;
  std::vector<int32_t> spanLines_;
  std::vector<int32_t> rowStart_;
  int32_t lastLine_ = 0;
};

}  // namespace kiravel::sheet2text
