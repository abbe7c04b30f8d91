#include "sim/excel/model/sheet_layout.h"

#include <algorithm>
#include <cmath>

namespace sim::excel {

namespace {

double PointsOfWidth(double width) { return ColumnWidthPixels(width) * kPointsPerPixel; }

int CountWithin(const std::vector<int>& sorted, int first, int last) {
  if (last < first) return 0;
  return static_cast<int>(std::upper_bound(sorted.begin(), sorted.end(), last) -
                          std::lower_bound(sorted.begin(), sorted.end(), first));
}

}  // namespace

int ColumnWidthPixels(double width) {
  if (width <= 0) return 0;
  if (width < 1) return static_cast<int>(std::lround(13 * width));
  return static_cast<int>(std::lround(8 * width)) + 5;
}

double SheetLayout::ColumnWidth(int column) const {
  auto found = columnWidths_.find(column);
  return found == columnWidths_.end() ? kStandardColumnWidth : found->second;
}

void SheetLayout::SetColumnWidth(int column, double width) {
  Changed();
  if (width == kStandardColumnWidth) {
    columnWidths_.erase(column);
  } else {
    columnWidths_[column] = width;
  }
}

double SheetLayout::RowHeight(int row) const {
  auto found = rowHeights_.find(row);
  return found == rowHeights_.end() ? kStandardRowHeight : found->second;
}

void SheetLayout::SetRowHeight(int row, double height) {
  Changed();
  if (height == kStandardRowHeight) {
    rowHeights_.erase(row);
  } else {
    rowHeights_[row] = height;
  }
}

void SheetLayout::SetRowsHidden(int first, int last, bool hidden) {
  Changed();
  if (!hidden) {
    hiddenRows_.erase(hiddenRows_.lower_bound(first), hiddenRows_.upper_bound(last));
    return;
  }
  for (int row = first; row <= last; ++row) hiddenRows_.insert(hiddenRows_.end(), row);
}

void SheetLayout::SetColumnsHidden(int first, int last, bool hidden) {
  Changed();
  if (!hidden) {
    hiddenColumns_.erase(hiddenColumns_.lower_bound(first), hiddenColumns_.upper_bound(last));
    return;
  }
  for (int column = first; column <= last; ++column) hiddenColumns_.insert(hiddenColumns_.end(), column);
}

int SheetLayout::HiddenRowCount(int first, int last) const { return CountWithin(Rows().hidden, first, last); }

int SheetLayout::HiddenColumnCount(int first, int last) const {
  return CountWithin(Columns().hidden, first, last);
}

double SheetLayout::ColumnWidthPoints(int column) const {
  return IsColumnHidden(column) ? 0.0 : PointsOfWidth(ColumnWidth(column));
}

double SheetLayout::RowHeightPoints(int row) const { return IsRowHidden(row) ? 0.0 : RowHeight(row); }

namespace {

// The standard size times the lines before, corrected by the differences of the custom and
// hidden lines before.
template <typename Index>
double OffsetOf(const Index& index, int line, double standard) {
  const auto before = std::lower_bound(index.lines.begin(), index.lines.end(), line) - index.lines.begin();
  return (line - 1) * standard + (before == 0 ? 0.0 : index.runningDifference[before - 1]);
}

template <typename Index, typename Sizes, typename ShownPoints>
void Build(Index& index, const Sizes& sizes, const std::set<int>& hidden, double standard, ShownPoints shown) {
  index.lines.clear();
  index.runningDifference.clear();
  std::set<int> lines(hidden);
  for (const auto& entry : sizes) lines.insert(entry.first);
  double running = 0;
  for (int line : lines) {
    running += shown(line) - standard;
    index.lines.push_back(line);
    index.runningDifference.push_back(running);
  }
  index.hidden.assign(hidden.begin(), hidden.end());
  index.current = true;
}

}  // namespace

const SheetLayout::LineIndex& SheetLayout::Rows() const {
  if (!rowIndex_.current) {
    Build(rowIndex_, rowHeights_, hiddenRows_, kStandardRowHeight, [&](int row) { return RowHeightPoints(row); });
  }
  return rowIndex_;
}

const SheetLayout::LineIndex& SheetLayout::Columns() const {
  if (!columnIndex_.current) {
    Build(columnIndex_, columnWidths_, hiddenColumns_, PointsOfWidth(kStandardColumnWidth),
          [&](int column) { return ColumnWidthPoints(column); });
  }
  return columnIndex_;
}

double SheetLayout::ColumnLeft(int column) const {
  return OffsetOf(Columns(), column, PointsOfWidth(kStandardColumnWidth));
}

double SheetLayout::RowTop(int row) const { return OffsetOf(Rows(), row, kStandardRowHeight); }

}  // namespace sim::excel
