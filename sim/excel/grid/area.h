#pragma once
// Cells and rectangular areas of the worksheet grid of Excel 2000-2003.

#include <cstdint>
#include <vector>

namespace sim::excel {

inline constexpr int kMaxRows = 65536;
inline constexpr int kMaxColumns = 256;

struct CellPos {
  int row = 1;     // 1-based
  int column = 1;  // 1-based
  auto operator<=>(const CellPos&) const = default;
};

// A rectangle of cells, 1-based and inclusive.
struct Area {
  int top = 1;
  int left = 1;
  int bottom = 1;
  int right = 1;

  static Area Cell(int row, int column) { return {row, column, row, column}; }
  static Area WholeSheet() { return {1, 1, kMaxRows, kMaxColumns}; }

  int RowCount() const { return bottom - top + 1; }
  int ColumnCount() const { return right - left + 1; }
  int64_t CellCount() const { return int64_t{RowCount()} * ColumnCount(); }
  bool IsWholeRows() const { return left == 1 && right == kMaxColumns; }
  bool IsWholeColumns() const { return top == 1 && bottom == kMaxRows; }
  bool Contains(CellPos cell) const {
    return cell.row >= top && cell.row <= bottom && cell.column >= left && cell.column <= right;
  }
  bool Contains(const Area& other) const {
    return other.top >= top && other.bottom <= bottom && other.left >= left && other.right <= right;
  }
  bool Overlaps(const Area& other) const {
    return top <= other.bottom && other.top <= bottom && left <= other.right && other.left <= right;
  }
  CellPos TopLeft() const { return {top, left}; }
  CellPos BottomRight() const { return {bottom, right}; }
  bool operator==(const Area&) const = default;
};

// The areas of a range, in the order they were added.
using AreaList = std::vector<Area>;

}  // namespace sim::excel
