#pragma once
// What a workbook window shows of its active sheet: the scroll position and the visible cells.
//
// The window's cell area is that of a maximised workbook window on a 1024 x 768 screen:
// 960 x 540 pixels, 720 x 405 points (13 standard columns and a part, 30 standard rows).

#include <memory>

#include "addin/core/host/range.h"
#include "sim/excel/model/excel_model.h"

namespace sim::excel {

inline constexpr double kWindowCellWidthPoints = 720;
inline constexpr double kWindowCellHeightPoints = 405;

// The cells of the sheet that the window shows, partly shown ones included.
Area VisibleArea(const SheetModel& sheet);
// Scrolls as little as it takes for the cell to be shown whole (if it fits in the window).
void ScrollIntoView(SheetModel& sheet, CellPos cell);

// The members of Window over the workbook's active sheet.
std::shared_ptr<kiravel::host::Range> WindowVisibleRange(ExcelModel& model, const WorkbookModel& workbook);
int32_t WindowScrollRow(const WorkbookModel& workbook);
void SetWindowScrollRow(WorkbookModel& workbook, int32_t row);
int32_t WindowScrollColumn(const WorkbookModel& workbook);
void SetWindowScrollColumn(WorkbookModel& workbook, int32_t column);

}  // namespace sim::excel
