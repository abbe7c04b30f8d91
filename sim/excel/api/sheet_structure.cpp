// Adding and deleting worksheets.

#include <algorithm>
#include <cctype>
#include <string>

#include "sim/excel/api/excel_errors.h"
#include "sim/excel/api/sheet_api.h"
#include "sim/excel/api/workbook_changes.h"
#include "sim/excel/model/used_range.h"

namespace sim::excel {

namespace {

// "Sheet" and the next number: one past the highest "SheetN" of the workbook, and past its
// sheet count (Excel counts the sheets a workbook was given).
std::string NewSheetName(const WorkbookModel& workbook) {
  int highest = static_cast<int>(workbook.Sheets().size());
  for (const auto& sheet : workbook.Sheets()) {
    const std::string& name = sheet->Name();
    if (name.size() <= 5 || !SameName(name.substr(0, 5), "Sheet")) continue;
    const std::string digits = name.substr(5);
    if (digits.size() > 6 || !std::ranges::all_of(digits, [](char c) {
          return std::isdigit(static_cast<unsigned char>(c));
        })) {
      continue;
    }
    highest = std::max(highest, std::stoi(digits));
  }
  for (int n = highest + 1;; ++n) {
    const std::string name = "Sheet" + std::to_string(n);
    if (!workbook.FindSheet(name)) return name;
  }
}

}  // namespace

std::shared_ptr<kiravel::host::Sheet> AddWorksheet(ExcelModel& model, WorkbookModel& workbook) {
  if (workbook.protectStructure) ThrowClassMethodFailed("Add", "Sheets");
  const int before =
      workbook.window.activeSheet ? workbook.IndexOf(*workbook.window.activeSheet) : 1;
  SheetModel& sheet = workbook.InsertSheet(NewSheetName(workbook), SheetKind::Worksheet, before);
  workbook.ActivateSheet(sheet);
  workbook.window.selectedSheets = {&sheet};
  MarkChanged(workbook);
  return MakeSheet(model, sheet);
}

// A workbook keeps at least one sheet; with its structure protected none can go.
void DeleteSheet(ExcelModel& model, SheetModel& sheet) {
  WorkbookModel& workbook = sheet.Workbook();
  if (workbook.protectStructure || workbook.Sheets().size() < 2)
    ThrowClassMethodFailed("Delete", "Worksheet");
  if (model.copiedCells && model.copiedCells->sheet == &sheet) model.EndCopyMode();
  workbook.RemoveSheet(sheet);
  MarkChanged(workbook);
}

namespace {

// The name of a copy: the sheet's own, or "Name (2)", "Name (3)" ... when the workbook has it.
std::string CopyName(const WorkbookModel& workbook, const std::string& name) {
  if (!workbook.FindSheet(name)) return name;
  for (int n = 2;; ++n) {
    const std::string candidate = name + " (" + std::to_string(n) + ")";
    if (!workbook.FindSheet(candidate)) return candidate;
  }
}

}  // namespace

void WorksheetApi::Copy(const kiravel::host::Sheet& before) {
  auto sheet = Model();
  WorkbookModel* workbook = ExcelOf().FindWorkbook(before.Parent()->Name());
  SheetModel* at = workbook ? workbook->FindSheet(before.Name()) : nullptr;
  if (!at || workbook->protectStructure) ThrowClassMethodFailed("Copy", "Worksheet");
  SheetModel& copy = workbook->InsertSheet(CopyName(*workbook, sheet->Name()), SheetKind::Worksheet,
                                           workbook->IndexOf(*at));
  if (const auto contents = sheet->cells.Engine().UsedArea(sheet->cells.Id())) {
    sheet->cells.Engine().CopyBlock(sheet->cells.Id(), *contents, copy.cells.Id(),
                                    contents->TopLeft());
  }
  copy.cellFormats.CopyFrom(sheet->cellFormats);
  copy.conditionalFormats = sheet->conditionalFormats;
  copy.validation = sheet->validation;
  copy.layout = sheet->layout;
  copy.shapes = sheet->shapes.Clone();
  for (const Area& merged : sheet->MergedAreas()) copy.Merge(merged);
  copy.protectContents = sheet->protectContents;
  copy.printGridlines = sheet->printGridlines;
  copy.selection = sheet->selection;
  copy.selection.shapes.clear();
  ExcelOf().ActivateWorkbook(*workbook);
  workbook->ActivateSheet(copy);
  MarkChanged(*workbook);
}

}  // namespace sim::excel
