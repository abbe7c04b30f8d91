#include "addin/tools/sheet2text/cell_table.h"

#include "addin/core/host_error.h"
#include "addin/tools/sheet2text/box_alignment.h"

namespace kiravel::sheet2text {
namespace {

std::size_t Slot(int32_t columns, int32_t column, int32_t row) {
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns + 1) +
         static_cast<std::size_t>(column);
}

void SetHeader(Box& box, std::string text, int32_t hAlign, int32_t vAlign) {
  box.text = std::move(text);
  box.hAlign = hAlign;
  box.vAlign = vAlign;
  box.colSpan = 1;
  box.rowSpan = 1;
}

// The span less the hidden rows (or columns) among the span - 1 after `first`.
int32_t VisibleSpan(int32_t first, int32_t span, const std::vector<bool>& shown) {
  if (span < 2) return span;
  const int32_t last = first + span - 1;
  if (last >= static_cast<int32_t>(shown.size())) RaiseError(kErrSubscriptOutOfRange);
  int32_t visible = span;
  for (int32_t k = first + 1; k <= last; ++k) visible -= shown[static_cast<std::size_t>(k)] ? 0 : 1;
  return visible;
}

}  // namespace

CellTable::CellTable(int32_t columns, int32_t rows)
    : columnWidth(static_cast<std::size_t>(columns + 1), 0.0),
      columns_(columns),
      rows_(rows),
      boxes_(Slot(columns, columns, rows) + 1) {}

Box& CellTable::At(int32_t column, int32_t row) { return boxes_.at(Slot(columns_, column, row)); }

const Box& CellTable::At(int32_t column, int32_t row) const {
  return boxes_.at(Slot(columns_, column, row));
}

std::string ColumnLetters(int32_t column) {
  std::string letters;
  for (int32_t n = column; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters;
}

CellTable BuildCellTable(const SheetSnapshot& snapshot) {
  const SelectionShape& shape = snapshot.shape;
  CellTable table(shape.columns, shape.rows);
  for (int32_t j = 1; j <= shape.columns; ++j) {
    table.columnWidth[static_cast<std::size_t>(j)] =
        snapshot.columnWidths.at(static_cast<std::size_t>(j - 1));
    for (int32_t i = 1; i <= shape.rows; ++i) {
      const SnapshotCell& cell = snapshot.Cell(i, j);
      if (!cell.mergeHead) continue;  // covered: no text, no spans, no alignment
      Box& box = table.At(j, i);
      box.text = cell.text.empty() ? " " : cell.text;
      box.rowSpan = cell.mergeRows;
      box.colSpan = cell.mergeColumns;
      box.hAlign = BoxHorizontalAlignment(cell.horizontalAlignment, cell.valueKind, box.text);
      box.vAlign = BoxVerticalAlignment(cell.verticalAlignment);
    }
  }

  SetHeader(table.At(0, 0), "", xl::xlHAlignCenter, xl::xlVAlignCenter);
  for (int32_t i = 1; i <= shape.rows; ++i) {
    SetHeader(table.At(0, i), std::to_string(shape.firstRow + i - 1), xl::xlHAlignRight,
              xl::xlVAlignBottom);
  }
  for (int32_t j = 1; j <= shape.columns; ++j) {
    const int32_t column = shape.firstColumn + j - 1;
    SetHeader(
        table.At(j, 0),
        snapshot.referenceStyle == xl::xlR1C1 ? std::to_string(column) : ColumnLetters(column),
        xl::xlHAlignCenter, xl::xlVAlignCenter);
  }

  for (int32_t j = 1; j <= shape.columns; ++j) {
    for (int32_t i = 1; i <= shape.rows; ++i) {
      Box& box = table.At(j, i);
      box.rowSpan = VisibleSpan(i, box.rowSpan, shape.rowShown);
      box.colSpan = VisibleSpan(j, box.colSpan, shape.columnShown);
    }
  }
  return table;
}

CellTable VisibleGrid(const CellTable& table, const SelectionShape& shape) {
  std::vector<int32_t> rows{0}, columns{0};
  for (int32_t i = 1; i <= table.Rows(); ++i) {
    if (shape.rowShown.at(static_cast<std::size_t>(i))) rows.push_back(i);
  }
  for (int32_t j = 1; j <= table.Columns(); ++j) {
    if (shape.columnShown.at(static_cast<std::size_t>(j))) columns.push_back(j);
  }
  CellTable grid(static_cast<int32_t>(columns.size()) - 1, static_cast<int32_t>(rows.size()) - 1);
  for (std::size_t c = 0; c < columns.size(); ++c) {
    grid.columnWidth[c] = table.columnWidth[static_cast<std::size_t>(columns[c])];
    for (std::size_t r = 0; r < rows.size(); ++r) {
      grid.At(static_cast<int32_t>(c), static_cast<int32_t>(r)) = table.At(columns[c], rows[r]);
    }
  }
  return grid;
}

}  // namespace kiravel::sheet2text
