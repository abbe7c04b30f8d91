#include "sim/excel/model/workbook_model.h"

#include <algorithm>
#include <cctype>

namespace sim::excel {

bool SameName(const std::string& a, const std::string& b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

void WorkbookModel::ApplyDefinedNames() {
  std::vector<NameDefinitionText> names;
  for (const DefinedNameModel& name : definedNames) {
    std::optional<SheetId> local;
    if (!name.sheet.empty()) {
      const SheetModel* sheet = FindSheet(name.sheet);
      if (!sheet) continue;
      local = sheet->cells.Id();
    }
    names.push_back({name.name, name.refersTo, local});
  }
  engine_->SetNames(name_, names);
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

SheetModel& WorkbookModel::InsertSheet(std::string name, SheetKind kind, int index) {
  const auto at =
      static_cast<size_t>(std::clamp(index, 1, static_cast<int>(sheets_.size()) + 1) - 1);
  auto sheet = std::make_shared<SheetModel>(*this, engine_, std::move(name), kind);
  sheets_.insert(sheets_.begin() + static_cast<std::ptrdiff_t>(at), sheet);
  if (!window.activeSheet) {
    window.activeSheet = sheet.get();
    window.selectedSheets = {sheet.get()};
  }
  return *sheet;
}

// The sheet after it (or else before it) takes over as the active one, as Excel does.
void WorkbookModel::RemoveSheet(const SheetModel& sheet) {
  const int index = IndexOf(sheet);
  if (index == 0) return;
  std::erase(window.selectedSheets, &sheet);
  if (window.activeSheet == &sheet) {
    window.activeSheet = nullptr;
    const size_t position = static_cast<size_t>(index - 1);
    SheetModel* next = position + 1 < sheets_.size() ? sheets_[position + 1].get()
                       : position > 0                ? sheets_[position - 1].get()
                                                     : nullptr;
    if (next) ActivateSheet(*next);
  }
  if (window.selectedSheets.empty() && window.activeSheet)
    window.selectedSheets = {window.activeSheet};
  sheets_[static_cast<size_t>(index - 1)]->cells.Detach();
  sheets_.erase(sheets_.begin() + (index - 1));
}

std::shared_ptr<SheetModel> WorkbookModel::MakeDetachedSheet(std::string name, SheetKind kind) {
  return std::make_shared<SheetModel>(*this, engine_, std::move(name), kind);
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
