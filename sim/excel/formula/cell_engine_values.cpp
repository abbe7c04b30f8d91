// CellEngine: what formulas read (the evaluation context), values as the host reads them, and
// Evaluate.

#include <ctime>

#include "addin/core/host_error.h"
#include "sim/excel/format/date_serial.h"
#include "sim/excel/formula/cell_engine_impl.h"
#include "sim/excel/formula/formula_lexer.h"
#include "sim/excel/formula/utf16.h"

namespace sim::excel {

using kiravel::CellError;
using kiravel::Variant;

namespace {

Variant ToVariant(const formula::Value& value) {
  switch (value.kind) {
    case formula::ValueKind::Number:
      return value.date ? Variant(Variant::Date{value.number}) : Variant(value.number);
    case formula::ValueKind::Text:
      return formula::ToUtf8(value.text);
    case formula::ValueKind::Bool:
      return value.Truth();
    case formula::ValueKind::Error:
      return value.error;
    case formula::ValueKind::Empty:
      break;
  }
  return {};
}

// The local time now as a serial number.
double LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) +
         (local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec) / 86400.0;
}

}  // namespace

formula::Value CellEngine::Impl::StoredValue(const StoredCell& content, CellPos cell) const {
  switch (content.kind) {
    case StoredCell::Kind::Number:
      return formula::Value::Number(content.number, content.isDate);
    case StoredCell::Kind::Text:
      return formula::Value::Text(content.wide);
    case StoredCell::Kind::Bool:
      return formula::Value::Bool(content.boolean);
    case StoredCell::Kind::Error:
      return formula::Value::Error(content.error);
    case StoredCell::Kind::Formula:
      break;
  }
  const FormulaNode& node = nodes[content.node];
  if (!node.array) return node.value;
  if (!node.values) return formula::Value::Number(0);
  return formula::ArrayElement(*node.values, cell.row - node.array->top,
                               cell.column - node.array->left);
}

formula::Value CellEngine::Impl::CellValue(SheetId sheet, CellPos cell) {
  if (!IsOpen(sheet)) return formula::Value::Error(CellError::Ref);
  const StoredCell* found = sheets[sheet].cells.FindCell(cell);
  if (!found) return {};
  const StoredCell& content = *found;
  if (content.kind == StoredCell::Kind::Formula && nodes[content.node].pending) {
    blockers.push_back(content.node);
    return {};
  }
  return StoredValue(content, cell);
}

void CellEngine::Impl::ForEachCell(
    SheetId sheet, const Area& area,
    const std::function<void(CellPos, const formula::Value&)>& visit) {
  if (!IsOpen(sheet)) return;
  ForEachIn(sheets[sheet].cells, area, [&](CellPos pos, const StoredCell& content) {
    if (content.kind == StoredCell::Kind::Formula && nodes[content.node].pending) {
      blockers.push_back(content.node);
      visit(pos, formula::Value());
      return;
    }
    visit(pos, StoredValue(content, pos));
  });
}

std::vector<SheetId> CellEngine::Impl::SheetsOf(const formula::RefArea& ref) {
  return static_cast<const Impl*>(this)->OpenSheetsOf(ref);
}

std::vector<SheetId> CellEngine::Impl::OpenSheetsOf(const formula::RefArea& ref) const {
  std::vector<SheetId> covered;
  ForOpenSheetsOf(ref, [&](SheetId id) { covered.push_back(id); });
  return covered;
}

double CellEngine::Impl::Now() { return clock ? clock() : LocalNow(); }

double CellEngine::Impl::Random() { return std::uniform_real_distribution<double>(0, 1)(random); }

std::optional<formula::RefArea> CellEngine::Impl::ReadReference(std::string_view text, bool a1,
                                                                const formula::Origin& origin) {
  formula::Tokens tokens;
  try {
    tokens = formula::LexFormula(text, a1 ? formula::Notation::A1 : formula::Notation::R1C1, origin,
                                 *this);
  } catch (const kiravel::HostError&) {
    return std::nullopt;
  }
  if (tokens.size() != 1 || tokens[0].kind != formula::TokenKind::Ref) return std::nullopt;
  const formula::Reference& ref = tokens[0].ref;
  if (ref.invalid || ref.sheetDeleted) return std::nullopt;
  formula::RefArea area;
  area.sheet = ref.sheet.value_or(origin.sheet);
  area.lastSheet = ref.lastSheet.value_or(area.sheet);
  area.area = ref.Cells();
  return area;
}

bool CellEngine::Impl::IsRowHidden(SheetId sheet, int row) {
  return rowHidden && rowHidden(sheet, row);
}

bool CellEngine::Impl::IsSubtotalCell(SheetId sheet, CellPos cell) {
  if (!IsOpen(sheet)) return false;
  const StoredCell* content = Find(sheet, cell);
  return content && content->kind == StoredCell::Kind::Formula && nodes[content->node].program &&
         nodes[content->node].program->callsSubtotal;
}

Variant CellEngine::Impl::ValueOf(SheetId id, CellPos cell) const {
  if (!IsOpen(id)) return CellError::Ref;
  const StoredCell* content = sheets[id].cells.FindCell(cell);
  if (!content) return {};
  return ToVariant(StoredValue(*content, cell));
}

// ---------------------------------------------------------------------------------------------
// Public.

CellEngine::Reading CellEngine::Read(SheetId sheet, CellPos cell) const {
  Impl::CheckCell(cell);
  Reading reading;
  const StoredCell* content = impl_->Find(sheet, cell);
  if (!content) return reading;
  reading.value = ToVariant(impl_->StoredValue(*content, cell));
  if (content->kind == StoredCell::Kind::Formula) {
    reading.formula = impl_->FormulaText(sheet, cell, formula::Notation::A1);
    reading.array = content->array.has_value();
  } else {
    reading.prefixed = content->prefixed;
  }
  return reading;
}

void CellEngine::SetClock(std::function<double()> now) { impl_->clock = std::move(now); }

void CellEngine::SetRowHiddenQuery(std::function<bool(SheetId, int)> hidden) {
  impl_->rowHidden = std::move(hidden);
}

Variant CellEngine::Evaluate(SheetId sheet, const std::string& expression, Notation notation) {
  impl_->Sheet(sheet);
  const formula::Origin origin{sheet, {1, 1}};
  formula::Tokens tokens;
  try {
    tokens = impl_->ParseFormulaText(expression, notation, origin);
  } catch (const kiravel::HostError&) {
    return CellError::Name;  // Evaluate answers an unreadable text with #NAME?, not an error
  }
  const formula::Program program = formula::Compile(tokens, formula::ParseSyntax(tokens), origin, impl_.get());
  const formula::EvalSite site{sheet, origin.cell, std::nullopt};
  impl_->blockers.clear();
  const formula::Operand result = formula::Evaluate(program, site, *impl_);
  const formula::Value value = formula::CellResult(result, site, *impl_);
  impl_->blockers.clear();
  return ToVariant(value);
}

}  // namespace sim::excel
