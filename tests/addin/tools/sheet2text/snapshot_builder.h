#pragma once
// Small snapshots of selections for the renderer's tests, measured through the simulated
// Windows' code page 932 codec.

#include <string>

#include "addin/shared/ansi_text.h"
#include "addin/tools/sheet2text/sheet_renderer.h"
#include "addin/tools/sheet2text/text_width.h"
#include "sim/windows/sim_text_codec.h"

namespace kiravel::sheet2text::testing {

// Widths through the real converter.
struct Cp932Widths {
  sim::windows::SimTextCodec codec;
  TextWidth widths{[this](const std::string& text) { return AnsiByteLength(codec, text); }};
};

// A selection of `rows` x `columns` cells starting at (firstRow, firstColumn), every row and
// column shown, every cell empty at the standard width.
inline SheetSnapshot Selection(int32_t firstRow, int32_t firstColumn, int32_t rows,
                               int32_t columns) {
  SheetSnapshot snapshot;
  snapshot.shape.firstRow = firstRow;
  snapshot.shape.firstColumn = firstColumn;
  snapshot.shape.rows = rows;
  snapshot.shape.columns = columns;
  snapshot.shape.rowShown.assign(static_cast<std::size_t>(rows + 1), true);
  snapshot.shape.columnShown.assign(static_cast<std::size_t>(columns + 1), true);
  snapshot.ResizeForShape();
  return snapshot;
}

// Merges the cells from (row, column) on: the head gets the spans, the rest are covered.
inline void Merge(SheetSnapshot& snapshot, int32_t row, int32_t column, int32_t rows,
                  int32_t columns) {
  for (int32_t i = row; i < row + rows && i <= snapshot.shape.rows; ++i) {
    for (int32_t j = column; j < column + columns && j <= snapshot.shape.columns; ++j) {
      SnapshotCell& cell = snapshot.Cell(i, j);
      cell.mergeHead = i == row && j == column;
      cell.mergeRows = rows;
      cell.mergeColumns = columns;
    }
  }
}

// The output's lines joined with LF, for readable expectations.
inline std::string WithLf(std::string text) {
  std::string lf;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lf += text[i];
  }
  return lf;
}

}  // namespace kiravel::sheet2text::testing
