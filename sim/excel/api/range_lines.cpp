// Whole rows and columns of a range inserted and deleted, and clearing contents.

#include <algorithm>
#include <cmath>

#include "addin/core/xl_constants.h"
#include "sim/excel/api/cell_transfer.h"
#include "sim/excel/api/range_api.h"
#include "sim/excel/format/text_width.h"
#include "sim/excel/grid/address.h"
#include "sim/excel/grid/area_algebra.h"
#include "sim/excel/model/shape_geometry.h"
#include "sim/excel/model/sheet_layout.h"
#include "sim/excel/model/used_range.h"

namespace sim::excel {

namespace xl = kiravel::xl;
using kiravel::Variant;

namespace {

// The last row (column) that holds anything: contents, formats, merged cells, its own size.
int LastOccupiedLine(const SheetModel& sheet, bool rows) {
  int last = 0;
  if (const auto used = UsedArea(sheet)) last = rows ? used->bottom : used->right;
  for (const Area& merged : sheet.MergedAreas())
    last = std::max(last, rows ? merged.bottom : merged.right);
  const auto& sizes = rows ? sheet.layout.CustomRowHeights() : sheet.layout.CustomColumnWidths();
  if (!sizes.empty()) last = std::max(last, sizes.rbegin()->first);
  const auto& hidden = rows ? sheet.layout.HiddenRows() : sheet.layout.HiddenColumns();
  if (!hidden.empty()) last = std::max(last, *hidden.rbegin());
  return last;
}

// Moves lines first..last by offset (positive: down or right), block by block so that no move
// overlaps its own destination, with their sizes and hidden states.
void ShiftLines(SheetModel& sheet, bool rows, int first, int last, int offset) {
  if (last < first || offset == 0) return;
  const auto area = [&](int a, int b) {
    return rows ? Area{a, 1, b, kMaxColumns} : Area{1, a, kMaxRows, b};
  };
  const auto at = [&](int line) { return rows ? CellPos{line, 1} : CellPos{1, line}; };
  const int step = std::abs(offset);
  if (offset > 0) {
    for (int end = last; end >= first; end -= step) {
      const int begin = std::max(first, end - step + 1);
      MoveCells(sheet, area(begin, end), sheet, at(begin + offset));
    }
  } else {
    for (int begin = first; begin <= last; begin += step) {
      const int end = std::min(last, begin + step - 1);
      MoveCells(sheet, area(begin, end), sheet, at(begin + offset));
    }
  }
  SheetLayout& layout = sheet.layout;
  std::vector<std::pair<int, double>> sizes;
  std::vector<int> hidden;
  for (int line = first; line <= last; ++line) {
    sizes.emplace_back(line, rows ? layout.RowHeight(line) : layout.ColumnWidth(line));
    if (rows ? layout.IsRowHidden(line) : layout.IsColumnHidden(line)) hidden.push_back(line);
  }
  for (int line = first; line <= last; ++line) {
    if (rows) {
      layout.SetRowHeight(line, kStandardRowHeight);
      layout.SetRowsHidden(line, line, false);
    } else {
      layout.SetColumnWidth(line, kStandardColumnWidth);
      layout.SetColumnsHidden(line, line, false);
    }
  }
  for (const auto& [line, size] : sizes) {
    if (rows) {
      layout.SetRowHeight(line + offset, size);
    } else {
      layout.SetColumnWidth(line + offset, size);
    }
  }
  for (int line : hidden) {
    if (rows) {
      layout.SetRowsHidden(line + offset, line + offset, true);
    } else {
      layout.SetColumnsHidden(line + offset, line + offset, true);
    }
  }
}

[[noreturn]] void ThrowCannotShift() {
  throw kiravel::HostError(
      kiravel::kErrApplicationDefined,
      "空白でないセルをワークシートの外に移動しようとしているため、挿入できません。");
}

}  // namespace

// Whole rows (columns) are put in front of the first ones: the rest moves down (right) with
// its contents, formats, merged areas and heights, and the drawing objects below (right of)
// them move with their cells. What would be pushed off the sheet refuses the insertion.
void RangeApi::Insert() {
  auto sheet = Sheet();
  const Area first = areas_.front();
  const bool rows = first.IsWholeRows();
  if (!rows && !first.IsWholeColumns())
    ThrowUnimplemented("Range.Insert of cells (only whole rows or columns)");
  const int start = rows ? first.top : first.left;
  const int count = rows ? first.RowCount() : first.ColumnCount();
  const int limit = rows ? kMaxRows : kMaxColumns;
  const Area pushedOff = rows ? Area{limit - count + 1, 1, limit, kMaxColumns}
                              : Area{1, limit - count + 1, kMaxRows, limit};
  const CellPos last = sheet->LastCell();
  if ((rows ? last.row : last.column) > limit - count) {
    if (const auto used = UsedArea(*sheet); used && used->Overlaps(pushedOff)) ThrowCannotShift();
  }
  for (const Area& merged : sheet->MergedAreas()) {
    if (merged.Overlaps(pushedOff)) ThrowCannotShift();
  }
  const double edge = rows ? sheet->layout.RowTop(start) : sheet->layout.ColumnLeft(start);
  ShiftLines(*sheet, rows, start, std::min(LastOccupiedLine(*sheet, rows), limit - count), count);
  const double offset = rows ? sheet->layout.RowSpanPoints(start, start + count - 1)
                             : sheet->layout.ColumnSpanPoints(start, start + count - 1);
  for (const auto& shape : sheet->shapes.Items()) {
    if (shape->placement == xl::xlFreeFloating) continue;
    const double position = rows ? shape->top : shape->left;
    if (position >= edge) MoveShape(*shape, rows ? 0 : offset, rows ? offset : 0);
  }
}

// Whole rows (columns) are taken out: the rest moves up (left).
void RangeApi::Delete() {
  auto sheet = Sheet();
  const Area first = areas_.front();
  const bool rows = first.IsWholeRows();
  if (!rows && !first.IsWholeColumns())
    ThrowUnimplemented("Range.Delete of cells (only whole rows or columns)");
  const int start = rows ? first.top : first.left;
  const int end = rows ? first.bottom : first.right;
  const double offset =
      rows ? sheet->layout.RowSpanPoints(start, end) : sheet->layout.ColumnSpanPoints(start, end);
  const double edge = rows ? sheet->layout.RowTop(end + 1) : sheet->layout.ColumnLeft(end + 1);
  const double from = rows ? sheet->layout.RowTop(start) : sheet->layout.ColumnLeft(start);
  sheet->cells.Clear(first);
  sheet->Unmerge(first);
  sheet->cellFormats.Clear(first);
  ShiftLines(*sheet, rows, end + 1, LastOccupiedLine(*sheet, rows), start - end - 1);
  for (const auto& shape : sheet->shapes.Items()) {
    if (shape->placement == xl::xlFreeFloating) continue;
    const double position = rows ? shape->top : shape->left;
    double by = 0;
    if (position >= edge) {
      by = -offset;
    } else if (position >= from) {
      by = from - position;
    }
    if (by != 0) MoveShape(*shape, rows ? 0 : by, rows ? by : 0);
  }
}

void RangeApi::ClearContents() {
  auto sheet = Sheet();
  for (const Area& area : Disjoint(areas_)) sheet->cells.Clear(area);
}

}  // namespace sim::excel
