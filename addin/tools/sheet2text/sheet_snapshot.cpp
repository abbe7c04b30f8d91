#include "addin/tools/sheet2text/sheet_snapshot.h"

#include <algorithm>

namespace kiravel::sheet2text {
namespace {

int32_t CountShown(const std::vector<bool>& shown) {
  // Index 0 (the header) is not a selection row or column.
  return shown.empty() ? 0 : static_cast<int32_t>(std::count(shown.begin() + 1, shown.end(), true));
}

}  // namespace

int32_t SelectionShape::VisibleRows() const { return CountShown(rowShown); }
int32_t SelectionShape::VisibleColumns() const { return CountShown(columnShown); }

bool SelectionShape::WithinLimits() const {
  return VisibleRows() <= kMaxVisibleRows && VisibleColumns() <= kMaxVisibleColumns;
}

bool SelectionShape::HasHiddenCells() const {
  return VisibleRows() < rows || VisibleColumns() < columns;
}

const SnapshotCell& SheetSnapshot::Cell(int32_t row, int32_t column) const {
  return cells.at(static_cast<std::size_t>((row - 1) * shape.columns + (column - 1)));
}

SnapshotCell& SheetSnapshot::Cell(int32_t row, int32_t column) {
  return cells.at(static_cast<std::size_t>((row - 1) * shape.columns + (column - 1)));
}

void SheetSnapshot::ResizeForShape() {
  cells.assign(static_cast<std::size_t>(shape.rows) * static_cast<std::size_t>(shape.columns), {});
  columnWidths.assign(static_cast<std::size_t>(shape.columns), 8.38);
}

}  // namespace kiravel::sheet2text
