#pragma once
// What the text image is made from, read from the selection once: its shape (size, first row
// and column, which rows and columns show) and, after the dialog, every cell's text, value kind,
// alignment and merged area, the columns' widths and the reference style. Plain data, so that
// the whole rendering can run and be tested without a host.

#include <cstdint>
#include <string>
#include <vector>

#include "addin/core/xl_constants.h"

namespace kiravel::sheet2text {

inline constexpr int32_t kMaxVisibleRows = 200;
inline constexpr int32_t kMaxVisibleColumns = 20;

struct SelectionShape {
  int32_t firstRow = 1;     // Selection.Row
  int32_t firstColumn = 1;  // Selection.Column
  int32_t rows = 0;         // R
  int32_t columns = 0;      // C
  // Indexed 0..R and 0..C; index 0 is the header row / column and always shows.
  std::vector<bool> rowShown;
  std::vector<bool> columnShown;

  int32_t VisibleRows() const;     // N
  int32_t VisibleColumns() const;  // V
  bool WithinLimits() const;       // N <= 200 and V <= 20
  bool HasHiddenCells() const;     // some row or column of the selection is hidden
};

// What general alignment needs to know of a cell's value beyond its text.
enum class ValueKind { Other, Boolean, Error };

struct SnapshotCell {
  std::string text;  // Range.Text
  ValueKind valueKind = ValueKind::Other;
  int32_t horizontalAlignment = xl::xlHAlignGeneral;
  int32_t verticalAlignment = xl::xlVAlignBottom;
  // The cell's address equals its MergeArea.Cells(1)'s: not merged, or the merged area's head.
  bool mergeHead = true;
  int32_t mergeRows = 1;  // MergeArea.Rows.Count
  int32_t mergeColumns = 1;
};

struct SheetSnapshot {
  SelectionShape shape;
  int32_t referenceStyle = xl::xlA1;
  std::vector<double> columnWidths;  // ColumnWidth of selection columns 1..C, at [j - 1]
  std::vector<SnapshotCell> cells;   // cell (i, j) at [(i - 1) * C + (j - 1)]

  const SnapshotCell& Cell(int32_t row, int32_t column) const;
  SnapshotCell& Cell(int32_t row, int32_t column);
  // Sizes the cell and width tables for the shape, with every cell empty and unmerged.
  void ResizeForShape();
};

}  // namespace kiravel::sheet2text
