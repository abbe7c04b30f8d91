#include "sim/excel/model/workbook_model.h"

#include <algorithm>
#include <cctype>

namespace sim::excel {

bool SameName(const std::string& a, const std::string& b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

SheetModel& WorkbookModel::AddSheet(std::string name, SheetKind kind) {
  sheets_.push_back(std::make_shared<SheetModel>(*this, engine_, std::move(name), kind));
  SheetModel& sheet = *sheets_.back();
  if (!window.activeSheet) {
    window.activeSheet = &sheet;
    window.selectedSheets = {&sheet};
  }
  return sheet;
}

SheetModel* WorkbookModel::FindSheet(const std::string& name) const {
  for (const auto& sheet : sheets_) {
    if (SameName(sheet->Name(), name)) return sheet.get();
  }
  return nullptr;
}

std::shared_ptr<SheetModel> WorkbookModel::Share(const SheetModel& sheet) const {
  for (const auto& candidate : sheets_) {
    if (candidate.get() == &sheet) return candidate;
  }
  return nullptr;
}

int WorkbookModel::IndexOf(const SheetModel& sheet) const {
  for (size_t i = 0; i < sheets_.size(); ++i) {
    if (sheets_[i].get() == &sheet) return static_cast<int>(i) + 1;
  }
  return 0;
}

void WorkbookModel::ActivateSheet(SheetModel& sheet) {
  auto& group = window.selectedSheets;
  if (std::ranges::find(group, &sheet) == group.end()) group = {&sheet};
  window.activeSheet = &sheet;
}

}  // namespace sim::excel
