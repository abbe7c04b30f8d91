// CellEngine: sheets, setting and reading cell contents.

#include "sim/excel/formula/cell_engine.h"

#include <cctype>

#include "addin/core/host_error.h"
#include "sim/excel/format/date_serial.h"
#include "sim/excel/formula/cell_engine_impl.h"
#include "sim/excel/formula/constant_entry.h"
#include "sim/excel/formula/formula_lexer.h"
#include "sim/excel/formula/formula_printer.h"
#include "sim/excel/formula/formula_syntax.h"
#include "sim/excel/formula/text_join.h"
#include "sim/excel/formula/utf16.h"

namespace sim::excel {

using kiravel::CellError;
using kiravel::HostError;
using kiravel::kErrApplicationDefined;
using kiravel::Variant;

namespace {

[[noreturn]] void Refuse(const std::string& why) { throw HostError(kErrApplicationDefined, why); }

std::string ConstantText(const StoredCell& content) {
  switch (content.kind) {
    case StoredCell::Kind::Number: {
      if (!content.isDate) return formula::FormulaNumberText(content.number);
      const CivilDate date = SerialToDate(content.number);
      std::string text;
      if (content.number >= 1) {
        text = std::to_string(date.year) + "/" + std::to_string(date.month) + "/" +
               std::to_string(date.day);
      }
      const double fraction = content.number - static_cast<double>(static_cast<long>(content.number));
      if (fraction > 0) {
        const long seconds = static_cast<long>(fraction * 86400 + 0.5);
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60,
                      seconds % 60);
        text += formula::Join(text.empty() ? "" : " ", buffer);
      }
      return text;
    }
    case StoredCell::Kind::Text: return content.text;
    case StoredCell::Kind::Bool: return content.boolean ? "TRUE" : "FALSE";
    case StoredCell::Kind::Error: return kiravel::CellErrorText(content.error);
    case StoredCell::Kind::Formula: return {};
  }
  return {};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Impl: sheets and the directory the formula text layer asks.

CellEngine::Impl::Impl() { sheets.push_back({"", "", false, {}, 0}); }

SheetData& CellEngine::Impl::Sheet(SheetId id) {
  if (id <= 0 || id >= static_cast<SheetId>(sheets.size()) || !sheets[id].open) {
    Refuse("No open sheet has the id " + std::to_string(id) + ".");
  }
  return sheets[id];
}

const SheetData& CellEngine::Impl::Sheet(SheetId id) const {
  return const_cast<Impl*>(this)->Sheet(id);
}

void CellEngine::Impl::CheckCell(CellPos cell) {
  if (cell.row < 1 || cell.row > kMaxRows || cell.column < 1 || cell.column > kMaxColumns) {
    Refuse("The cell R" + std::to_string(cell.row) + "C" + std::to_string(cell.column) +
           " is outside the sheet.");
  }
}

const StoredCell* CellEngine::Impl::Find(SheetId id, CellPos cell) const {
  return Sheet(id).cells.FindCell(cell);
}

std::string CellEngine::Impl::SheetName(SheetId id) const { return sheets.at(id).name; }
std::string CellEngine::Impl::WorkbookName(SheetId id) const { return sheets.at(id).workbook; }

std::optional<SheetId> CellEngine::Impl::Resolve(SheetId formulaSheet, const std::string& workbook,
                                                 const std::string& sheet) const {
  const std::string& book = workbook.empty() ? sheets.at(formulaSheet).workbook : workbook;
  for (SheetId id = 1; id < static_cast<SheetId>(sheets.size()); ++id) {
    const SheetData& data = sheets[id];
    if (data.open && SameNameNoCase(data.workbook, book) && SameNameNoCase(data.name, sheet)) return id;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Impl: formulas in and out.

formula::Tokens CellEngine::Impl::ParseFormulaText(const std::string& text, formula::Notation notation,
                                                   const formula::Origin& origin,
                                                   formula::SyntaxNode* syntax) const {
  std::string body = text;
  if (!body.empty() && (body[0] == '=' || body[0] == '+')) body.erase(0, 1);
  formula::Tokens tokens = formula::LexFormula(body, notation, origin, *this);
  tokens.shrink_to_fit();  // kept with the cell for as long as it holds the formula
  formula::SyntaxNode root = formula::ParseSyntax(tokens);  // refuses what is no formula
  formula::CheckArgumentCounts(tokens, root);
  if (syntax) *syntax = std::move(root);
  return tokens;
}

std::string CellEngine::Impl::FormulaText(SheetId id, CellPos cell, formula::Notation notation) const {
  const StoredCell* content = Find(id, cell);
  if (!content) return {};
  if (content->kind != StoredCell::Kind::Formula) return ConstantText(*content);
  return formula::Join("=", formula::PrintFormula(content->tokens, notation, {id, cell}, *this));
}

// ---------------------------------------------------------------------------------------------
// Impl: formula nodes and changing cells.

int CellEngine::Impl::MakeNode(SheetId id, CellPos anchor, const StoredCell& content,
                               const formula::SyntaxNode* syntax) {
  int n = 0;
  if (!freeNodes.empty()) {
    n = freeNodes.back();
    freeNodes.pop_back();
  } else {
    n = static_cast<int>(nodes.size());
    nodes.emplace_back();
  }
  FormulaNode& node = nodes[n];
  const formula::Origin origin{id, anchor};
  node.sheet = id;
  node.anchor = anchor;
  node.array = content.array;
  node.program = std::make_unique<const formula::Program>(formula::Compile(
      content.tokens, syntax ? *syntax : formula::ParseSyntax(content.tokens), origin, this));
  node.value = formula::Value::Number(0);
  node.values.reset();
  node.live = true;
  ++sheets[id].liveNodes;
  node.pending = false;
  node.onPath = false;
  node.order = nextOrder++;
  const formula::Listener listener{n, node.generation};
  if (node.program->isVolatile) volatileNodes.push_back(listener);
  for (const formula::RefArea& ref : node.program->references) {
    ForOpenSheetsOf(ref, [&](SheetId sheet) { index.Add(sheet, ref.area, listener); });
  }
  return n;
}

void CellEngine::Impl::ReleaseNode(int n) {
  FormulaNode& node = nodes[n];
  if (!node.live) return;
  for (const formula::RefArea& ref : node.program->references) {
    ForOpenSheetsOf(ref, [&](SheetId) { ++staleEntries; });
  }
  node.live = false;
  --sheets[node.sheet].liveNodes;
  ++node.generation;
  node.program.reset();
  node.values.reset();
  releasedNodes.push_back(n);
}

// Entries of released nodes are passed over; once they are as many as the live ones the index
// is built again from the live nodes.
void CellEngine::Impl::RebuildIndexIfStale() {
  if (staleEntries < 4096 || staleEntries * 2 < index.Entries()) return;
  index.Clear();
  staleEntries = 0;
  for (int n = 0; n < static_cast<int>(nodes.size()); ++n) {
    const FormulaNode& node = nodes[n];
    if (!node.live) continue;
    for (const formula::RefArea& ref : node.program->references) {
      ForOpenSheetsOf(ref, [&](SheetId sheet) { index.Add(sheet, ref.area, {n, node.generation}); });
    }
  }
}

void CellEngine::Impl::RefuseArrayPart(SheetId id, const Area& area) const {
  if (area.CellCount() == 1) {  // one cell: a lookup, not a walk
    const StoredCell* content = Find(id, area.TopLeft());
    if (content && content->array && !area.Contains(*content->array))
      Refuse("You cannot change part of an array.");
    return;
  }
  bool cuts = false;
  ForEachIn(Sheet(id).cells, area, [&](CellPos, const StoredCell& content) {
    if (content.array && !area.Contains(*content.array)) cuts = true;
  });
  if (cuts) Refuse("You cannot change part of an array.");
}

void CellEngine::Impl::Put(SheetId id, CellPos cell, StoredCell content,
                           const formula::SyntaxNode* syntax) {
  Erase(id, cell);
  if (content.kind == StoredCell::Kind::Text) content.wide = formula::ToUtf16(content.text);
  if (content.kind == StoredCell::Kind::Formula) content.node = MakeNode(id, cell, content, syntax);
  Sheet(id).cells.Set(cell, std::move(content));
  Touch();
}

void CellEngine::Impl::PutArray(SheetId id, const Area& area, StoredCell content,
                                const formula::SyntaxNode* syntax) {
  for (int r = area.top; r <= area.bottom; ++r) {
    for (int c = area.left; c <= area.right; ++c) Erase(id, {r, c});
  }
  content.array = area;
  content.node = MakeNode(id, area.TopLeft(), content, syntax);
  CellMap& cells = Sheet(id).cells;
  for (int r = area.top; r <= area.bottom; ++r) {
    for (int c = area.left; c <= area.right; ++c) cells.Set({r, c}, content);
  }
  Touch();
}

void CellEngine::Impl::Recompile(SheetId id, CellPos cell) {
  CellMap& cells = Sheet(id).cells;
  StoredCell& content = cells.at(cell);
  if (!content.array) {
    ReleaseNode(content.node);
    content.node = MakeNode(id, cell, content);
    return;
  }
  const Area area = *content.array;
  if (area.TopLeft() != cell) return;  // the array is compiled once, from its top-left cell
  ReleaseNode(content.node);
  const int node = MakeNode(id, cell, content);
  for (int r = area.top; r <= area.bottom; ++r) {
    for (int c = area.left; c <= area.right; ++c) {
      StoredCell& part = cells.at({r, c});
      part.tokens = content.tokens;
      part.node = node;
    }
  }
}

void CellEngine::Impl::Erase(SheetId id, CellPos cell) {
  CellMap& cells = Sheet(id).cells;
  const StoredCell* content = cells.FindCell(cell);
  if (!content) return;
  if (content->kind == StoredCell::Kind::Formula) ReleaseNode(content->node);
  cells.Erase(cell);
  Touch();
}

void CellEngine::Impl::EraseBlock(SheetId id, const Area& area, std::vector<SheetCell>& changed) {
  Sheet(id).cells.EraseIn(area, [&](CellPos pos, const StoredCell& content) {
    if (content.kind == StoredCell::Kind::Formula) ReleaseNode(content.node);
    changed.push_back({id, pos});
  });
  Touch();
}

// ---------------------------------------------------------------------------------------------
// Public: sheets.

CellEngine::CellEngine() : impl_(std::make_unique<Impl>()) {}
CellEngine::~CellEngine() = default;

SheetId CellEngine::AddSheet(const std::string& workbook, const std::string& sheet) {
  if (sheet.empty()) Refuse("A sheet needs a name.");
  if (impl_->Resolve(0, workbook, sheet) || workbook.empty()) {
    if (workbook.empty()) Refuse("A sheet needs a workbook.");
    Refuse("The workbook " + workbook + " already has a sheet named " + sheet + ".");
  }
  const SheetId id = static_cast<SheetId>(impl_->sheets.size());
  impl_->sheets.push_back({workbook, sheet, true, {}, 0});
  return id;
}

void CellEngine::RemoveSheet(SheetId sheet) {
  SheetData& data = impl_->Sheet(sheet);
  std::vector<SheetCell> changed;
  // Formulas elsewhere reading the sheet's cells through a range of sheets are calculated again:
  // those listening to an area that holds a cell.
  if (impl_->mode == CalculationMode::Automatic && impl_->loading == 0 && impl_->FormulasBeside(sheet)) {
    impl_->index.ForEachEntry(sheet, [&](const Area& area, formula::Listener listener) {
      if (!impl_->IsCurrent(listener)) return;
      const FormulaNode& node = impl_->nodes[listener.node];
      if (node.sheet != sheet && data.cells.AnyIn(area)) changed.push_back({node.sheet, node.anchor});
    });
  }
  data.cells.ForEach([&](CellPos, const StoredCell& content) {
    if (content.kind == StoredCell::Kind::Formula) impl_->ReleaseNode(content.node);
  });
  data.cells.Clear();
  data.open = false;
  // References to the sheet become #REF!A1.
  for (SheetId id = 1; id < static_cast<SheetId>(impl_->sheets.size()); ++id) {
    if (!impl_->sheets[id].open) continue;
    std::vector<CellPos> hits;
    impl_->sheets[id].cells.ForEach([&](CellPos pos, StoredCell& content) {
      if (content.kind != StoredCell::Kind::Formula) return;
      bool hit = false;
      for (auto& token : content.tokens) {
        if (token.kind == formula::TokenKind::Ref &&
            (token.ref.sheet == sheet || token.ref.lastSheet == sheet)) {
          token.ref.sheetDeleted = true;
          hit = true;
        }
      }
      if (hit) hits.push_back(pos);
    });
    for (CellPos pos : hits) {
      impl_->Recompile(id, pos);
      changed.push_back({id, pos});
    }
  }
  impl_->RemoveSheetFromNames(sheet, changed);
  impl_->Touch();
  impl_->AfterChange(changed);
}

void CellEngine::RenameSheet(SheetId sheet, const std::string& newName) {
  SheetData& data = impl_->Sheet(sheet);
  if (newName.empty()) Refuse("A sheet needs a name.");
  auto existing = impl_->Resolve(sheet, data.workbook, newName);
  if (existing && *existing != sheet) {
    Refuse("The workbook " + data.workbook + " already has a sheet named " + newName + ".");
  }
  data.name = newName;  // references hold the sheet itself, so they show the new name
}

void CellEngine::RenameWorkbook(const std::string& oldName, const std::string& newName) {
  for (SheetId id = 1; id < static_cast<SheetId>(impl_->sheets.size()); ++id) {
    SheetData& data = impl_->sheets[id];
    if (data.open && SameNameNoCase(data.workbook, oldName)) data.workbook = newName;
  }
  for (DefinedName& name : impl_->names) {
    if (SameNameNoCase(name.workbook, oldName)) name.workbook = newName;
  }
}

std::optional<SheetId> CellEngine::FindSheet(const std::string& workbook, const std::string& sheet) const {
  if (workbook.empty()) return std::nullopt;
  return impl_->Resolve(0, workbook, sheet);
}

std::string CellEngine::SheetName(SheetId sheet) const { return impl_->Sheet(sheet).name; }
std::string CellEngine::WorkbookName(SheetId sheet) const { return impl_->Sheet(sheet).workbook; }

// ---------------------------------------------------------------------------------------------
// Public: contents.

void CellEngine::SetEmpty(SheetId sheet, CellPos cell) {
  Impl::CheckCell(cell);
  impl_->RefuseArrayPart(sheet, Area::Cell(cell.row, cell.column));
  impl_->Erase(sheet, cell);
  impl_->AfterChange(SheetCell{sheet, cell});
}

void CellEngine::SetValue(SheetId sheet, CellPos cell, const Variant& value) {
  Impl::CheckCell(cell);
  impl_->RefuseArrayPart(sheet, Area::Cell(cell.row, cell.column));
  if (value.IsEmpty()) {
    SetEmpty(sheet, cell);
    return;
  }
  if (value.IsMixed()) Refuse("A cell cannot hold a mixed value.");
  StoredCell content;
  if (value.IsNumber()) {
    content.number = value.AsNumber();
  } else if (value.IsDate()) {
    content.number = value.DateSerial();
    content.isDate = true;
  } else if (value.IsText()) {
    content.kind = StoredCell::Kind::Text;
    content.text = value.AsText();
  } else if (value.IsBool()) {
    content.kind = StoredCell::Kind::Bool;
    content.boolean = value.AsBool();
  } else {
    content.kind = StoredCell::Kind::Error;
    content.error = value.AsError();
  }
  impl_->Put(sheet, cell, std::move(content));
  impl_->AfterChange(SheetCell{sheet, cell});
}

void CellEngine::SetNumber(SheetId sheet, CellPos cell, double value) { SetValue(sheet, cell, value); }
void CellEngine::SetDate(SheetId sheet, CellPos cell, double serial) {
  SetValue(sheet, cell, Variant(Variant::Date{serial}));
}
void CellEngine::SetBool(SheetId sheet, CellPos cell, bool value) { SetValue(sheet, cell, value); }
void CellEngine::SetError(SheetId sheet, CellPos cell, CellError error) { SetValue(sheet, cell, error); }

void CellEngine::SetText(SheetId sheet, CellPos cell, const std::string& text, bool prefixed) {
  Impl::CheckCell(cell);
  impl_->RefuseArrayPart(sheet, Area::Cell(cell.row, cell.column));
  StoredCell content;
  content.kind = StoredCell::Kind::Text;
  content.text = text;
  content.prefixed = prefixed;
  impl_->Put(sheet, cell, std::move(content));
  impl_->AfterChange(SheetCell{sheet, cell});
}

void CellEngine::SetFormula(SheetId sheet, CellPos cell, const std::string& text, Notation notation) {
  Impl::CheckCell(cell);
  impl_->Sheet(sheet);
  if (text.empty() || text[0] != '=') {
    const TypedConstant constant = ReadTypedConstant(text);
    if (constant.prefixed) {
      SetText(sheet, cell, constant.value.AsText(), true);
    } else {
      SetValue(sheet, cell, constant.value);
    }
    return;
  }
  impl_->RefuseArrayPart(sheet, Area::Cell(cell.row, cell.column));
  StoredCell content;
  content.kind = StoredCell::Kind::Formula;
  formula::SyntaxNode syntax;
  content.tokens = impl_->ParseFormulaText(text, notation, {sheet, cell}, &syntax);
  impl_->Put(sheet, cell, std::move(content), &syntax);
  impl_->AfterChange(SheetCell{sheet, cell});
}

void CellEngine::SetArrayFormula(SheetId sheet, const Area& area, const std::string& text,
                                 Notation notation) {
  Impl::CheckCell(area.TopLeft());
  Impl::CheckCell(area.BottomRight());
  impl_->RefuseArrayPart(sheet, area);
  StoredCell content;
  content.kind = StoredCell::Kind::Formula;
  formula::SyntaxNode syntax;
  content.tokens = impl_->ParseFormulaText(text, notation, {sheet, area.TopLeft()}, &syntax);
  impl_->PutArray(sheet, area, std::move(content), &syntax);
  impl_->AfterChange({{sheet, area.TopLeft()}});
}

Variant CellEngine::Value(SheetId sheet, CellPos cell) const {
  Impl::CheckCell(cell);
  impl_->Sheet(sheet);
  return impl_->ValueOf(sheet, cell);
}

std::string CellEngine::Formula(SheetId sheet, CellPos cell) const {
  return impl_->FormulaText(sheet, cell, Notation::A1);
}

std::string CellEngine::FormulaR1C1(SheetId sheet, CellPos cell) const {
  return impl_->FormulaText(sheet, cell, Notation::R1C1);
}

bool CellEngine::HasFormula(SheetId sheet, CellPos cell) const {
  const StoredCell* content = impl_->Find(sheet, cell);
  return content && content->kind == StoredCell::Kind::Formula;
}

bool CellEngine::HasArray(SheetId sheet, CellPos cell) const { return ArrayArea(sheet, cell).has_value(); }

std::optional<Area> CellEngine::ArrayArea(SheetId sheet, CellPos cell) const {
  const StoredCell* content = impl_->Find(sheet, cell);
  return content ? content->array : std::nullopt;
}

std::string CellEngine::PrefixCharacter(SheetId sheet, CellPos cell) const {
  const StoredCell* content = impl_->Find(sheet, cell);
  return content && content->prefixed ? "'" : "";
}

void CellEngine::ForEachUsedCell(SheetId sheet, const std::function<void(CellPos)>& visit) const {
  impl_->Sheet(sheet).cells.ForEach([&](CellPos pos, const StoredCell&) { visit(pos); });
}

void CellEngine::ForEachUsedCell(SheetId sheet, const Area& area,
                                 const std::function<void(CellPos)>& visit) const {
  impl_->ForEachIn(impl_->Sheet(sheet).cells, area, [&](CellPos pos, const StoredCell&) { visit(pos); });
}

std::optional<Area> CellEngine::UsedArea(SheetId sheet) const {
  return impl_->Sheet(sheet).cells.Bounds();
}

}  // namespace sim::excel
