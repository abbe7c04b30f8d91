#include "sim/excel/model/excel_model.h"

#include <algorithm>

#include "addin/core/host_error.h"

namespace sim::excel {

ExcelModel::ExcelModel() : commandBars(CommandBarsModel::ExcelDefaults()) {
  // SUBTOTAL 101-111 leave out the rows a sheet hides.
  engine_->SetRowHiddenQuery([this](SheetId id, int row) {
    for (const auto& workbook : workbooks_) {
      for (const auto& sheet : workbook->Sheets()) {
        if (sheet->cells.Id() == id) return sheet->layout.IsRowHidden(row);
      }
    }
    return false;
  });
}

void ExcelModel::SetStatusBar(std::optional<std::string> text) {
  settings.statusBar = std::move(text);
  if (settings.statusBar && onStatusBarText) onStatusBarText(*settings.statusBar);
}

void ExcelModel::PutCellsOnClipboard(const SheetModel& sheet, AreaList areas, int32_t mode) {
  if (onCellsToClipboard && !onCellsToClipboard()) {
    throw kiravel::HostError(kiravel::kErrApplicationDefined,
                             std::string("Range クラスの ") + (mode == kiravel::xl::xlCut ? "Cut" : "Copy") +
                                 " メソッドが失敗しました。");
  }
  copiedCells = CopiedCells{&sheet, std::move(areas)};
  pictures.copiedShapes.clear();
  settings.cutCopyMode = mode;
}

void ExcelModel::EndCopyMode() {
  copiedCells.reset();
  settings.cutCopyMode = 0;
}

void ExcelModel::SetCalculation(int32_t calculation) {
  settings.calculation = calculation;
  engine_->SetCalculationMode(calculation == kiravel::xl::xlCalculationManual ? CalculationMode::Manual
                                                                               : CalculationMode::Automatic);
}

WorkbookModel& ExcelModel::OpenWorkbook(std::string name, std::string path, bool hidden) {
  workbooks_.push_back(std::make_shared<WorkbookModel>(std::move(name), std::move(path), engine_));
  WorkbookModel& workbook = *workbooks_.back();
  workbook.hidden = hidden;
  stack_.insert(hidden ? stack_.end() : stack_.begin(), &workbook);
  return workbook;
}

// The workbook's sheets leave the cell engine at once, even while something still holds them.
void ExcelModel::CloseWorkbook(const WorkbookModel& workbook) {
  for (const auto& sheet : workbook.Sheets()) sheet->cells.Detach();
  if (copiedCells && &copiedCells->sheet->Workbook() == &workbook) EndCopyMode();
  std::erase(stack_, &workbook);
  std::erase_if(workbooks_, [&](const auto& item) { return item.get() == &workbook; });
}

WorkbookModel* ExcelModel::FindWorkbook(const std::string& name) const {
  for (const auto& workbook : workbooks_) {
    if (SameName(workbook->Name(), name)) return workbook.get();
  }
  return nullptr;
}

std::shared_ptr<WorkbookModel> ExcelModel::Share(const WorkbookModel& workbook) const {
  for (const auto& candidate : workbooks_) {
    if (candidate.get() == &workbook) return candidate;
  }
  return nullptr;
}

int ExcelModel::IndexOf(const WorkbookModel& workbook) const {
  for (size_t i = 0; i < workbooks_.size(); ++i) {
    if (workbooks_[i].get() == &workbook) return static_cast<int>(i) + 1;
  }
  return 0;
}

void ExcelModel::ActivateWorkbook(WorkbookModel& workbook) {
  std::erase(stack_, &workbook);
  stack_.insert(stack_.begin(), &workbook);
}

WorkbookModel* ExcelModel::ActiveWorkbook() const {
  for (auto* workbook : stack_) {
    if (!workbook->hidden) return workbook;
  }
  return nullptr;
}

SheetModel* ExcelModel::ActiveSheet() const {
  auto* workbook = ActiveWorkbook();
  return workbook ? workbook->window.activeSheet : nullptr;
}

std::vector<WorkbookModel*> ExcelModel::WindowStack() const {
  std::vector<WorkbookModel*> windows;
  for (auto* workbook : stack_) {
    if (!workbook->hidden) windows.push_back(workbook);
  }
  for (auto* workbook : stack_) {
    if (workbook->hidden) windows.push_back(workbook);
  }
  return windows;
}

std::string ExcelModel::Title() const {
  auto* workbook = ActiveWorkbook();
  if (workbook && workbook->window.state == kiravel::xl::xlMaximized) {
    return settings.caption + " - " + workbook->window.caption;
  }
  return settings.caption;
}

bool ExcelModel::ControlEnabled(const ControlModel& control) const {
  if (control.behaviour == BuiltInBehaviour::DisabledWhileEditing && settings.editMode) return false;
  return control.enabled;
}

int32_t ExcelModel::ControlState(const ControlModel& control) const {
  if (control.behaviour == BuiltInBehaviour::PressedInDesignMode) {
    return settings.designMode ? kiravel::xl::msoButtonDown : kiravel::xl::msoButtonUp;
  }
  return control.state;
}

}  // namespace sim::excel
