#include "sim/excel/model/sheet_layout.h"

#include <cmath>
#include <iterator>

namespace sim::excel {

namespace {

double PointsOfWidth(double width) { return ColumnWidthPixels(width) * kPointsPerPixel; }

template <typename Set>
int CountWithin(const Set& set, int first, int last) {
  if (last < first) return 0;
  return static_cast<int>(std::distance(set.lower_bound(first), set.upper_bound(last)));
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
  if (height == kStandardRowHeight) {
    rowHeights_.erase(row);
  } else {
    rowHeights_[row] = height;
  }
}

void SheetLayout::SetRowsHidden(int first, int last, bool hidden) {
  if (!hidden) {
    hiddenRows_.erase(hiddenRows_.lower_bound(first), hiddenRows_.upper_bound(last));
    return;
  }
  for (int row = first; row <= last; ++row) hiddenRows_.insert(hiddenRows_.end(), row);
}

void SheetLayout::SetColumnsHidden(int first, int last, bool hidden) {
  if (!hidden) {
    hiddenColumns_.erase(hiddenColumns_.lower_bound(first), hiddenColumns_.upper_bound(last));
    return;
  }
  for (int column = first; column <= last; ++column) hiddenColumns_.insert(hiddenColumns_.end(), column);
}

int SheetLayout::HiddenRowCount(int first, int last) const { return CountWithin(hiddenRows_, first, last); }

int SheetLayout::HiddenColumnCount(int first, int last) const {
  return CountWithin(hiddenColumns_, first, last);
}

double SheetLayout::ColumnWidthPoints(int column) const {
  return IsColumnHidden(column) ? 0.0 : PointsOfWidth(ColumnWidth(column));
}

double SheetLayout::RowHeightPoints(int row) const { return IsRowHidden(row) ? 0.0 : RowHeight(row); }

// The standard size times the count, corrected for each custom or hidden column before it: the
// sets are small, so this stays cheap for any column of the grid.
double SheetLayout::ColumnLeft(int column) const {
  const double standard = PointsOfWidth(kStandardColumnWidth);
  double left = (column - 1) * standard;
  for (auto it = columnWidths_.begin(); it != columnWidths_.end() && it->first < column; ++it) {
    if (!IsColumnHidden(it->first)) left += PointsOfWidth(it->second) - standard;
  }
  for (auto it = hiddenColumns_.begin(); it != hiddenColumns_.end() && *it < column; ++it) {
    left -= PointsOfWidth(ColumnWidth(*it));
  }
  return left;
}

double SheetLayout::RowTop(int row) const {
  double top = (row - 1) * kStandardRowHeight;
  for (auto it = rowHeights_.begin(); it != rowHeights_.end() && it->first < row; ++it) {
    if (!IsRowHidden(it->first)) top += it->second - kStandardRowHeight;
  }
  for (auto it = hiddenRows_.begin(); it != hiddenRows_.end() && *it < row; ++it) top -= RowHeight(*it);
  return top;
}

}  // namespace sim::excel
