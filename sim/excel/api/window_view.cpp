#include "sim/excel/api/window_view.h"

#include "sim/excel/api/api_objects.h"
#include "sim/excel/api/application_api.h"
#include "sim/excel/api/range_api.h"

namespace sim::excel {

namespace {

// The last line from `first` on that the window reaches, with `size` giving each line's points.
template <typename Size>
int LastShown(int first, int limit, double room, Size size) {
  double used = 0;
  int line = first;
  for (; line < limit; ++line) {
    used += size(line);
    if (used >= room) break;
  }
  return line;
}

// The first line of the window that shows `line` whole as its last line.
template <typename Size>
int FirstToShow(int line, double room, Size size) {
  double used = size(line);
  int first = line;
  while (first > 1 && used + size(first - 1) <= room) used += size(--first);
  return first;
}

template <typename Size>
bool ShownWhole(int first, int line, double room, Size size) {
  double used = 0;
  for (int at = first; at <= line; ++at) used += size(at);
  return used <= room;
}

SheetModel& ShownSheet(const WorkbookModel& workbook, const std::string& property) {
  SheetModel* sheet = workbook.window.activeSheet;
  if (!sheet || !HasCells(sheet->Kind())) ThrowPropertyGetFailed(property, "Window");
  return *sheet;
}

}  // namespace

Area VisibleArea(const SheetModel& sheet) {
  const SheetLayout& layout = sheet.layout;
  const int bottom = LastShown(sheet.scroll.row, kMaxRows, kWindowCellHeightPoints,
                               [&](int row) { return layout.RowHeightPoints(row); });
  const int right = LastShown(sheet.scroll.column, kMaxColumns, kWindowCellWidthPoints,
                              [&](int column) { return layout.ColumnWidthPoints(column); });
  return {sheet.scroll.row, sheet.scroll.column, bottom, right};
}

void ScrollIntoView(SheetModel& sheet, CellPos cell) {
  const SheetLayout& layout = sheet.layout;
  auto height = [&](int row) { return layout.RowHeightPoints(row); };
  auto width = [&](int column) { return layout.ColumnWidthPoints(column); };
  if (cell.row < sheet.scroll.row) {
    sheet.scroll.row = cell.row;
  } else if (!ShownWhole(sheet.scroll.row, cell.row, kWindowCellHeightPoints, height)) {
    sheet.scroll.row = FirstToShow(cell.row, kWindowCellHeightPoints, height);
  }
  if (cell.column < sheet.scroll.column) {
    sheet.scroll.column = cell.column;
  } else if (!ShownWhole(sheet.scroll.column, cell.column, kWindowCellWidthPoints, width)) {
    sheet.scroll.column = FirstToShow(cell.column, kWindowCellWidthPoints, width);
  }
}

std::shared_ptr<kiravel::host::Range> WindowVisibleRange(ExcelModel& model, const WorkbookModel& workbook) {
  const SheetModel& sheet = ShownSheet(workbook, "VisibleRange");
  return MakeRange(model, sheet, {VisibleArea(sheet)});
}

int32_t WindowScrollRow(const WorkbookModel& workbook) { return ShownSheet(workbook, "ScrollRow").scroll.row; }

void SetWindowScrollRow(WorkbookModel& workbook, int32_t row) {
  if (row < 1 || row > kMaxRows) ThrowPropertySetFailed("ScrollRow", "Window");
  ShownSheet(workbook, "ScrollRow").scroll.row = row;
}

int32_t WindowScrollColumn(const WorkbookModel& workbook) {
  return ShownSheet(workbook, "ScrollColumn").scroll.column;
}

void SetWindowScrollColumn(WorkbookModel& workbook, int32_t column) {
  if (column < 1 || column > kMaxColumns) ThrowPropertySetFailed("ScrollColumn", "Window");
  ShownSheet(workbook, "ScrollColumn").scroll.column = column;
}

// Goto selects on the range's own sheet, bringing its workbook and sheet to the front first.
void ApplicationApi::Goto(const std::shared_ptr<kiravel::host::Range>& reference, bool scroll) {
  if (!reference) kiravel::RaiseError(kiravel::kErrTypeMismatch);
  const RangeApi& range = OwnRange(*reference);
  auto sheet = range.Sheet();
  model_->ActivateWorkbook(sheet->Workbook());
  sheet->Workbook().ActivateSheet(*sheet);
  const CellPos topLeft = range.AreaListOf().front().TopLeft();
  sheet->selection.cells = range.AreaListOf();
  sheet->selection.activeCell = topLeft;
  sheet->selection.shapes.clear();
  if (scroll) {
    sheet->scroll = topLeft;
  } else {
    ScrollIntoView(*sheet, topLeft);
  }
}

}  // namespace sim::excel
