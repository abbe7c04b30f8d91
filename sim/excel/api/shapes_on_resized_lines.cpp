#include "sim/excel/api/shapes_on_resized_lines.h"

#include <vector>

#include "addin/core/xl_constants.h"
#include "sim/excel/model/shape_geometry.h"

namespace sim::excel {

namespace {

// Where a corner lies: the line (row or column) it falls in, the line's start and size, and
// how far into it as a fraction of the size.
struct Anchor {
  int line = 1;
  double start = 0, size = 0;
  double fraction = 0;
};

// The last line whose start lies at or before the position (a hidden line, 0 wide, gives way
// to the shown one that starts at the same place).
template <typename Start>
int LineUnder(double position, int count, Start start) {
  int low = 1, high = count;
  while (low < high) {
    const int middle = low + (high - low + 1) / 2;
    if (start(middle) <= position) {
      low = middle;
    } else {
      high = middle - 1;
    }
  }
  return low;
}

template <typename Start, typename Size>
Anchor AnchorOf(double position, int count, Start start, Size size) {
  Anchor anchor;
  anchor.line = LineUnder(position, count, start);
  anchor.start = start(anchor.line);
  anchor.size = size(anchor.line);
  anchor.fraction = anchor.size > 0 ? (position - anchor.start) / anchor.size : 0;
  return anchor;
}

// The position the anchor gives now; the old one where its line did not change.
template <typename Start, typename Size>
double Follow(const Anchor& anchor, double position, Start start, Size size) {
  const double nowStart = start(anchor.line), nowSize = size(anchor.line);
  if (nowStart == anchor.start && nowSize == anchor.size) return position;
  return nowStart + anchor.fraction * nowSize;
}

}  // namespace

void KeepShapesOnTheirCells(SheetModel& sheet, const std::function<void()>& change) {
  const SheetLayout& layout = sheet.layout;
  const auto columnLeft = [&](int column) { return layout.ColumnLeft(column); };
  const auto rowTop = [&](int row) { return layout.RowTop(row); };
  const auto columnWidth = [&](int column) { return layout.ColumnWidthPoints(column); };
  const auto rowHeight = [&](int row) { return layout.RowHeightPoints(row); };
  struct Followed {
    ShapeCollection::Ptr shape;
    Anchor column, row;
  };
  std::vector<Followed> followed;
  for (const auto& shape : sheet.shapes.Items()) {
    if (shape->placement == kiravel::xl::xlFreeFloating) continue;
    followed.push_back({shape, AnchorOf(shape->left, kMaxColumns, columnLeft, columnWidth),
                        AnchorOf(shape->top, kMaxRows, rowTop, rowHeight)});
  }
  change();
  for (const Followed& f : followed) {
    const double left = Follow(f.column, f.shape->left, columnLeft, columnWidth);
    const double top = Follow(f.row, f.shape->top, rowTop, rowHeight);
    MoveShape(*f.shape, left - f.shape->left, top - f.shape->top);
  }
}

}  // namespace sim::excel
