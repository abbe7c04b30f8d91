#include "addin/tools/picsave/met_condition.h"

#include <string>
#include <vector>

#include "addin/core/host/application.h"
#include "addin/core/host/format_conditions.h"
#include "addin/core/host/sheet.h"
#include "addin/core/host_error.h"
#include "addin/core/xl_constants.h"
#include "addin/shared/mod00_main.h"

namespace kiravel::picsave {

namespace {

namespace xl = kiravel::xl;

std::string WithoutLeadingEquals(const std::string& formula) {
  return !formula.empty() && formula[0] == '=' ? formula.substr(1) : formula;
}

// The comparisons a cell-value condition makes of the cell's address, each with the formulas.
std::vector<std::string> Comparisons(const std::string& address, int32_t conditionOperator,
                                     const std::string& formula1, const std::string& formula2) {
  const auto compare = [&](const char* op, const std::string& formula) {
    return address + op + "(" + formula + ")";
  };
  switch (conditionOperator) {
    case xl::xlBetween:
      return {compare(">=", formula1), compare("<=", formula2)};
    case xl::xlNotBetween:
      return {compare("<", formula1), compare(">", formula2)};
    case xl::xlEqual:
      return {compare("=", formula1)};
    case xl::xlNotEqual:
      return {compare("<>", formula1)};
    case xl::xlGreater:
      return {compare(">", formula1)};
    case xl::xlLess:
      return {compare("<", formula1)};
    case xl::xlGreaterEqual:
      return {compare(">=", formula1)};
    case xl::xlLessEqual:
      return {compare("<=", formula1)};
    default:
      return {};
  }
}

// Whether the expression comes out True on the sheet; an error or another value is not.
bool Holds(host::Worksheet& sheet, const std::string& expression) {
  try {
    const Variant value = sheet.Evaluate(expression);
    return value.IsBool() && value.AsBool();
  } catch (const HostError&) {
    return false;
  }
}

bool IsMet(host::Worksheet& sheet, const std::string& address, host::FormatCondition& condition) {
  const std::string formula1 = WithoutLeadingEquals(condition.Formula1());
  if (condition.Type() != xl::xlCellValue) return Holds(sheet, "=" + formula1);
  const int32_t op = condition.Operator();
  const bool two = op == xl::xlBetween || op == xl::xlNotBetween;
  const std::string formula2 = two ? WithoutLeadingEquals(condition.Formula2()) : std::string();
  const std::vector<std::string> comparisons = Comparisons(address, op, formula1, formula2);
  if (comparisons.empty()) return false;
  if (op == xl::xlBetween) return Holds(sheet, comparisons[0]) && Holds(sheet, comparisons[1]);
  if (op == xl::xlNotBetween) return Holds(sheet, comparisons[0]) || Holds(sheet, comparisons[1]);
  return Holds(sheet, comparisons[0]);
}

// Calls set(value) when the condition sets the property (it does not read Null).
template <typename Set>
void IfSet(const Variant& value, Set set) {
  if (!value.IsMixed() && !value.IsEmpty()) set(value);
}

int32_t Whole(const Variant& value) { return static_cast<int32_t>(value.AsNumber()); }

}  // namespace

int32_t FindMetCondition(AddinContext& context, host::Range& cell) {
  cell.Activate();
  const std::string address = "=" + FormatCellAddress(context, cell, false);
  const auto sheet = cell.Worksheet();
  const auto conditions = cell.FormatConditions();
  const int32_t count = conditions->Count();
  for (int32_t index = 1; index <= count; ++index) {
    if (IsMet(*sheet, address, *conditions->Item(index))) return index;
  }
  return 0;
}

void ApplyConditionFormat(host::Range& source, host::Range& target, int32_t index) {
  target.FormatConditions()->Delete();
  const auto condition = source.FormatConditions()->Item(index);
  const auto from = condition->Font();
  const auto font = target.Font();
  IfSet(from->Bold(), [&](const Variant& v) { font->SetBold(v.AsBool()); });
  IfSet(from->ColorIndex(), [&](const Variant& v) { font->SetColorIndex(Whole(v)); });
  IfSet(from->Italic(), [&](const Variant& v) { font->SetItalic(v.AsBool()); });
  IfSet(from->Strikethrough(), [&](const Variant& v) { font->SetStrikethrough(v.AsBool()); });
  IfSet(from->Underline(), [&](const Variant& v) { font->SetUnderline(Whole(v)); });
  const auto lines = condition->Borders();
  const auto borders = target.Borders();
  IfSet(lines->Weight(), [&](const Variant& v) { borders->SetWeight(Whole(v)); });
  IfSet(lines->LineStyle(), [&](const Variant& v) { borders->SetLineStyle(Whole(v)); });
  IfSet(lines->ColorIndex(), [&](const Variant& v) { borders->SetColorIndex(Whole(v)); });
  const auto fill = condition->Interior();
  const auto interior = target.Interior();
  IfSet(fill->Pattern(), [&](const Variant& v) { interior->SetPattern(Whole(v)); });
  IfSet(fill->PatternColorIndex(), [&](const Variant& v) { interior->SetPatternColorIndex(Whole(v)); });
  IfSet(fill->ColorIndex(), [&](const Variant& v) { interior->SetColorIndex(Whole(v)); });
}

}  // namespace kiravel::picsave
