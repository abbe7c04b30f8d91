#pragma once
// The cell table: one box record per grid position (column 0..C, row 0..R), column 0 holding
// the row numbers and row 0 the column headers. Built from the selection's snapshot, then
// reduced to the visible grid (column 0..V, row 0..N) that every later step works on.

#include <cstdint>
#include <string>
#include <vector>

#include "addin/tools/sheet2text/sheet_snapshot.h"

namespace kiravel::sheet2text {

struct Box {
  std::string text;     // lines separated by LF
  int32_t hAlign = 0;   // xlHAlignLeft, xlHAlignCenter or xlHAlignRight
  int32_t vAlign = 0;   // xlVAlignTop, xlVAlignCenter or xlVAlignBottom
  int32_t colSpan = 0;  // grid columns the box spans; 0 for a covered cell
  int32_t rowSpan = 0;  // grid rows the box spans; 0 for a covered cell
  bool OwnsBox() const { return colSpan >= 1 && rowSpan >= 1; }
};

class CellTable {
 public:
  CellTable(int32_t columns, int32_t rows);

  int32_t Columns() const { return columns_; }  // C, or V for the visible grid
  int32_t Rows() const { return rows_; }        // R, or N
  Box& At(int32_t column, int32_t row);
  const Box& At(int32_t column, int32_t row) const;

  // ColumnWidth of each column 1..Columns() (index 0 unused).
  std::vector<double> columnWidth;

 private:
  int32_t columns_;
  int32_t rows_;
  std::vector<Box> boxes_;
};

// The column's letters in A1 style: A..Z, then AA..IV.
std::string ColumnLetters(int32_t column);

// Reads every cell of the snapshot into the table with the headers and shrinks the spans of
// merged areas by the hidden rows and columns they cross. A merged area that reaches beyond
// the selection's last row or column raises error 9 (subscript out of range).
CellTable BuildCellTable(const SheetSnapshot& snapshot);

// The table without the hidden rows and columns, order kept; row 0 and column 0 stay.
CellTable VisibleGrid(const CellTable& table, const SelectionShape& shape);

}  // namespace kiravel::sheet2text
