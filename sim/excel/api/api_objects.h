#pragma once
// Factories of the wrapper objects that implement the host contract over the model. Wrappers
// hold only what identifies them (the model and a weak reference to their part of it, a range's
// areas); every state lives in the model.

#include <memory>

#include "addin/core/host/application.h"
#include "sim/excel/grid/area.h"
#include "sim/excel/model/excel_model.h"

namespace sim::excel {

// How a range is counted and indexed: by cells, by rows (Rows) or by columns (Columns).
enum class RangeUnit { Cells, Rows, Columns };

std::shared_ptr<kiravel::host::Range> MakeRange(ExcelModel& model, const SheetModel& sheet, AreaList areas,
                                                RangeUnit unit = RangeUnit::Cells);
// The wrapper of the sheet's kind: Worksheet, Chart, DialogSheet or Excel4MacroSheet.
std::shared_ptr<kiravel::host::Sheet> MakeSheet(ExcelModel& model, const SheetModel& sheet);
std::shared_ptr<kiravel::host::Worksheet> MakeWorksheet(ExcelModel& model, const SheetModel& sheet);
std::shared_ptr<kiravel::host::Workbook> MakeWorkbook(ExcelModel& model, const WorkbookModel& workbook);
std::shared_ptr<kiravel::host::Workbooks> MakeWorkbooks(ExcelModel& model);
std::shared_ptr<kiravel::host::Window> MakeWindow(ExcelModel& model, const WorkbookModel& workbook);
// Application.Windows: every workbook window, front to back (the active one first).
std::shared_ptr<kiravel::host::Windows> MakeApplicationWindows(ExcelModel& model);
// What Selection answers on the sheet: a Range, the selected drawing objects, a chart area...
std::shared_ptr<kiravel::host::Object> MakeSelection(ExcelModel& model, const SheetModel& sheet);
std::shared_ptr<kiravel::host::CommandBars> MakeCommandBars(ExcelModel& model);
std::shared_ptr<kiravel::host::CommandBarControl> MakeControl(ExcelModel& model,
                                                              const std::shared_ptr<ControlModel>& control);
std::shared_ptr<kiravel::host::Application> MakeApplication(ExcelModel& model);

// The model part behind a weak reference, or the error Excel gives for a deleted object.
template <typename T>
std::shared_ptr<T> LockOrThrow(const std::weak_ptr<T>& part);

}  // namespace sim::excel

#include "sim/excel/api/excel_errors.h"

template <typename T>
std::shared_ptr<T> sim::excel::LockOrThrow(const std::weak_ptr<T>& part) {
  auto locked = part.lock();
  if (!locked) ThrowObjectGone();
  return locked;
}
