#pragma once
// Row heights, column widths and hidden rows and columns of one sheet, and the geometry in
// points that follows from them.
//
// Sizes are those of Japanese Excel 2000-2003 at 96 dpi with MS PGothic 11: the maximum digit
// width is 8 px, so a column of width w (character units) is round(8w) + 5 px when w >= 1 and
// round(13w) px below; a pixel is 0.75 pt. The standard width 8.38 is 72 px = 54 pt, the
// standard row height 13.5 pt. Hidden rows and columns are 0 wide and keep their size for
// when they are shown again.

#include <map>
#include <set>
#include <vector>

#include "sim/excel/grid/area.h"

namespace sim::excel {

inline constexpr double kStandardColumnWidth = 8.38;  // character units
inline constexpr double kStandardRowHeight = 13.5;    // points
inline constexpr double kPointsPerPixel = 0.75;

// The width in pixels of a column of width w character units.
int ColumnWidthPixels(double width);

class SheetLayout {
 public:
  double ColumnWidth(int column) const;  // character units, as set (hidden or not)
  void SetColumnWidth(int column, double width);
  double RowHeight(int row) const;  // points, as set (hidden or not)
  void SetRowHeight(int row, double height);

  bool IsRowHidden(int row) const { return hiddenRows_.contains(row); }
  bool IsColumnHidden(int column) const { return hiddenColumns_.contains(column); }
  void SetRowsHidden(int first, int last, bool hidden);
  void SetColumnsHidden(int first, int last, bool hidden);
  // How many rows of first..last (columns) are hidden.
  int HiddenRowCount(int first, int last) const;
  int HiddenColumnCount(int first, int last) const;

  // Displayed sizes in points (0 for hidden ones) and the offset of a row's top or a column's
  // left edge from the sheet's top-left corner.
  double ColumnWidthPoints(int column) const;
  double RowHeightPoints(int row) const;
  double ColumnLeft(int column) const;
  double RowTop(int row) const;
  // The summed displayed size of columns first..last (rows first..last).
  double ColumnSpanPoints(int first, int last) const { return ColumnLeft(last + 1) - ColumnLeft(first); }
  double RowSpanPoints(int first, int last) const { return RowTop(last + 1) - RowTop(first); }

  const std::map<int, double>& CustomColumnWidths() const { return columnWidths_; }
  const std::map<int, double>& CustomRowHeights() const { return rowHeights_; }
  const std::set<int>& HiddenRows() const { return hiddenRows_; }
  const std::set<int>& HiddenColumns() const { return hiddenColumns_; }

 private:
  // The lines (rows or columns) whose shown size differs from the standard, in order, with the
  // running sum of the differences, and the hidden lines in order. Rebuilt when the layout
  // changed, so that an offset or a count costs one binary search however many lines are
  // custom or hidden (a sheet whose unused rows are all hidden has 64000 of them).
  struct LineIndex {
    std::vector<int> lines;
    std::vector<double> runningDifference;  // through lines[i]
    std::vector<int> hidden;
    bool current = false;
  };
  const LineIndex& Rows() const;
  const LineIndex& Columns() const;
  void Changed() { rowIndex_.current = columnIndex_.current = false; }

  std::map<int, double> columnWidths_;  // only the columns that differ from the standard
  std::map<int, double> rowHeights_;    // only the rows that differ from the standard
  std::set<int> hiddenRows_;
  std::set<int> hiddenColumns_;
  mutable LineIndex rowIndex_;
  mutable LineIndex columnIndex_;
};

}  // namespace sim::excel
