// CellEngine: the defined names formulas use.

#include <algorithm>

#include "addin/core/host_error.h"
#include "sim/excel/formula/cell_engine.h"
#include "sim/excel/formula/cell_engine_impl.h"

namespace sim::excel {

std::optional<SheetId> CellEngine::Impl::DefinitionSheet(const std::string& workbook,
                                                         const NameDefinitionText& text) const {
  if (text.localSheet) {
    if (IsOpen(*text.localSheet) && SameNameNoCase(sheets[*text.localSheet].workbook, workbook))
      return text.localSheet;
    return std::nullopt;
  }
  for (SheetId id = 1; id < static_cast<SheetId>(sheets.size()); ++id) {
    if (IsOpen(id) && SameNameNoCase(sheets[id].workbook, workbook)) return id;
  }
  return std::nullopt;
}

void CellEngine::SetNames(const std::string& workbook, const std::vector<NameDefinitionText>& names) {
  std::erase_if(impl_->names,
                [&](const DefinedName& name) { return SameNameNoCase(name.workbook, workbook); });
  for (const NameDefinitionText& text : names) {
    const std::optional<SheetId> sheet = impl_->DefinitionSheet(workbook, text);
    if (!sheet) continue;
    DefinedName name{workbook, text.localSheet, text.name, {}};
    try {
      name.definition.tokens = impl_->ParseFormulaText(text.refersTo, Notation::A1, {*sheet, {1, 1}},
                                                       &name.definition.root);
    } catch (const kiravel::HostError&) {
      continue;  // what cannot be read as a formula is no usable name
    }
    impl_->names.push_back(std::move(name));
  }
  std::vector<SheetCell> changed;
  impl_->RecompileNameUsers(workbook, changed);
  impl_->Touch();
  impl_->AfterChange(changed);
}

const formula::NameDefinition* CellEngine::Impl::FindName(SheetId formulaSheet,
                                                          const std::string& name) const {
  if (!IsOpen(formulaSheet)) return nullptr;
  const std::string& workbook = sheets[formulaSheet].workbook;
  const DefinedName* global = nullptr;
  for (const DefinedName& entry : names) {
    if (!SameNameNoCase(entry.name, name) || !SameNameNoCase(entry.workbook, workbook)) continue;
    if (entry.localSheet == formulaSheet) return &entry.definition;
    if (!entry.localSheet && !global) global = &entry;
  }
  return global ? &global->definition : nullptr;
}

void CellEngine::Impl::RecompileNameUsers(const std::string& workbook,
                                          std::vector<SheetCell>& changed) {
  for (SheetId id = 1; id < static_cast<SheetId>(sheets.size()); ++id) {
    if (!IsOpen(id) || !SameNameNoCase(sheets[id].workbook, workbook)) continue;
    std::vector<CellPos> users;
    sheets[id].cells.ForEach([&](CellPos pos, const StoredCell& content) {
      if (content.kind != StoredCell::Kind::Formula) return;
      if (std::ranges::any_of(content.tokens, [](const formula::Token& token) {
            return token.kind == formula::TokenKind::Name;
          }))
        users.push_back(pos);
    });
    for (CellPos pos : users) {
      Recompile(id, pos);
      changed.push_back({id, pos});
    }
  }
}

void CellEngine::Impl::RemoveSheetFromNames(SheetId sheet, std::vector<SheetCell>& changed) {
  // The workbook's last sheet going closes it: its names go with it.
  const std::string& workbook = sheets[sheet].workbook;
  bool lastSheet = true;
  for (SheetId id = 1; id < static_cast<SheetId>(sheets.size()); ++id) {
    if (id != sheet && IsOpen(id) && SameNameNoCase(sheets[id].workbook, workbook)) lastSheet = false;
  }
  const std::size_t before = names.size();
  std::erase_if(names, [&](const DefinedName& name) {
    return name.localSheet == sheet || (lastSheet && SameNameNoCase(name.workbook, workbook));
  });
  bool touched = names.size() != before;
  for (DefinedName& name : names) {
    for (formula::Token& token : name.definition.tokens) {
      if (token.kind == formula::TokenKind::Ref &&
          (token.ref.sheet == sheet || token.ref.lastSheet == sheet)) {
        token.ref.sheetDeleted = true;
        touched = true;
      }
    }
  }
  if (touched && !lastSheet) RecompileNameUsers(workbook, changed);
}

}  // namespace sim::excel
