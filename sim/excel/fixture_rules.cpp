#include "sim/excel/fixture_rules.h"

#include "sim/excel/grid/address.h"
#include "sim/excel/model/format_rules.h"
#include "sim/excel/model/workbook_model.h"

namespace sim::excel {

namespace {

using nlohmann::json;
namespace xl = kiravel::xl;

int32_t ReadRuleConstant(const FixtureNode& node) { return node.Integer(-100000, 100000); }

// A rule's range: A1 areas of this sheet.
AreaList ReadRuleRange(const SheetModel& sheet, const FixtureNode& node) {
  ParsedReference parsed;
  try {
    parsed = ParseReference(node.String(), RefStyle::A1);
  } catch (const ReferenceSyntaxError& error) {
    node.Fail(std::string("not a reference in A1 style: ") + error.what());
  }
  if (!parsed.workbook.empty() ||
      (!parsed.sheet.empty() && !SameName(parsed.sheet, sheet.Name()))) {
    node.Fail("names another sheet");
  }
  return parsed.areas;
}

std::string RangeText(const AreaList& areas) {
  return FormatAreas(areas, {false, false, RefStyle::A1, {1, 1}}, std::string::npos);
}

// A formula as Excel reports it: a text, or null for none.
std::string ReadFormula(const FixtureNode& node, const char* key) {
  auto found = node.Find(key);
  if (!found || found->Json().is_null()) return "";
  return found->String();
}

bool IsPaletteIndexOrAutomatic(int32_t index) {
  return index == xl::xlAutomatic || (index >= 1 && index <= 56);
}

std::optional<int32_t> ReadColorIndex(const FixtureNode& node, const char* key,
                                      bool noneAllowed = false) {
  auto found = node.Find(key);
  if (!found) return std::nullopt;
  const int32_t index = ReadRuleConstant(*found);
  if (!IsPaletteIndexOrAutomatic(index) && !(noneAllowed && index == xl::xlNone)) {
    found->Fail("not a colour index Excel takes");
  }
  return index;
}

std::optional<bool> ReadOptionalBool(const FixtureNode& node, const char* key) {
  auto found = node.Find(key);
  if (!found) return std::nullopt;
  return found->Bool();
}

ConditionLine ReadConditionLine(const FixtureNode& node) {
  node.ExpectKeys({"lineStyle", "weight", "colorIndex"});
  ConditionLine line;
  if (auto style = node.Find("lineStyle")) {
    line.lineStyle = ReadRuleConstant(*style);
    if (!IsLineStyle(*line.lineStyle)) style->Fail("not an XlLineStyle value");
  }
  if (auto weight = node.Find("weight")) {
    line.weight = ReadRuleConstant(*weight);
    if (!IsBorderWeight(*line.weight)) weight->Fail("not an XlBorderWeight value");
  }
  line.colorIndex = ReadColorIndex(node, "colorIndex");
  return line;
}

FormatConditionModel ReadCondition(const FixtureNode& node) {
  node.ExpectKeys({"type", "operator", "formula1", "formula2", "font", "interior", "borders"});
  FormatConditionModel condition;
  const FixtureNode type = node.Required("type");
  condition.type = ReadRuleConstant(type);
  if (condition.type != xl::xlCellValue && condition.type != xl::xlExpression) {
    type.Fail("expected 1 (cell value) or 2 (expression)");
  }
  if (condition.type == xl::xlCellValue) {
    const FixtureNode op = node.Required("operator");
    condition.conditionOperator = ReadRuleConstant(op);
    if (condition.conditionOperator < xl::xlBetween ||
        condition.conditionOperator > xl::xlLessEqual) {
      op.Fail("expected an XlFormatConditionOperator (1 to 8)");
    }
  } else if (auto op = node.Find("operator"); op && !op->Json().is_null()) {
    op->Fail("an expression has no operator");
  }
  condition.formula1 = ReadFormula(node, "formula1");
  if (condition.formula1.empty()) node.Fail("a condition needs formula1");
  if (condition.type == xl::xlCellValue && TakesTwoFormulas(condition.conditionOperator)) {
    condition.formula2 = ReadFormula(node, "formula2");
    if (condition.formula2.empty()) node.Fail("between and not between need formula2");
  }
  if (auto font = node.Find("font")) {
    font->ExpectKeys({"bold", "italic", "strikethrough", "underline", "colorIndex"});
    condition.font.bold = ReadOptionalBool(*font, "bold");
    condition.font.italic = ReadOptionalBool(*font, "italic");
    condition.font.strikethrough = ReadOptionalBool(*font, "strikethrough");
    if (auto underline = font->Find("underline"))
      condition.font.underline = ReadRuleConstant(*underline);
    condition.font.colorIndex = ReadColorIndex(*font, "colorIndex");
  }
  if (auto interior = node.Find("interior")) {
    interior->ExpectKeys({"colorIndex", "pattern", "patternColorIndex"});
    condition.interior.colorIndex = ReadColorIndex(*interior, "colorIndex", true);
    if (auto pattern = interior->Find("pattern")) {
      condition.interior.pattern = ReadRuleConstant(*pattern);
      InteriorFormat probe;
      if (!SetInteriorPattern(probe, *condition.interior.pattern))
        pattern->Fail("not an XlPattern value");
    }
    condition.interior.patternColorIndex = ReadColorIndex(*interior, "patternColorIndex");
  }
  if (auto borders = node.Find("borders")) {
    borders->ExpectKeys({"left", "top", "right", "bottom"});
    if (auto side = borders->Find("left")) condition.borders.left = ReadConditionLine(*side);
    if (auto side = borders->Find("top")) condition.borders.top = ReadConditionLine(*side);
    if (auto side = borders->Find("right")) condition.borders.right = ReadConditionLine(*side);
    if (auto side = borders->Find("bottom")) condition.borders.bottom = ReadConditionLine(*side);
  }
  return condition;
}

template <typename T>
void PutIf(json& object, const char* key, const std::optional<T>& value) {
  if (value) object[key] = *value;
}

json ConditionLineJson(const ConditionLine& line) {
  json described = json::object();
  PutIf(described, "lineStyle", line.lineStyle);
  PutIf(described, "weight", line.weight);
  PutIf(described, "colorIndex", line.colorIndex);
  return described;
}

json ConditionJson(const FormatConditionModel& c) {
  const bool cellValue = c.type == xl::xlCellValue;
  json described{
      {"type", c.type},
      {"operator", cellValue ? json(c.conditionOperator) : json()},
      {"formula1", c.formula1},
      {"formula2", cellValue && TakesTwoFormulas(c.conditionOperator) ? json(c.formula2) : json()}};
  json font = json::object();
  PutIf(font, "bold", c.font.bold);
  PutIf(font, "italic", c.font.italic);
  PutIf(font, "strikethrough", c.font.strikethrough);
  PutIf(font, "underline", c.font.underline);
  PutIf(font, "colorIndex", c.font.colorIndex);
  if (!font.empty()) described["font"] = font;
  json interior = json::object();
  PutIf(interior, "colorIndex", c.interior.colorIndex);
  PutIf(interior, "pattern", c.interior.pattern);
  PutIf(interior, "patternColorIndex", c.interior.patternColorIndex);
  if (!interior.empty()) described["interior"] = interior;
  json borders = json::object();
  const std::pair<const char*, const ConditionLine*> sides[] = {{"left", &c.borders.left},
                                                                {"top", &c.borders.top},
                                                                {"right", &c.borders.right},
                                                                {"bottom", &c.borders.bottom}};
  for (const auto& [name, line] : sides) {
    if (json side = ConditionLineJson(*line); !side.empty()) borders[name] = side;
  }
  if (!borders.empty()) described["borders"] = borders;
  return described;
}

}  // namespace

void LoadConditionalFormats(SheetModel& sheet, const FixtureNode& node) {
  for (size_t i = 0; i < node.Size(); ++i) {
    const FixtureNode entry = node.At(i);
    entry.ExpectKeys({"range", "conditions"});
    const AreaList areas = ReadRuleRange(sheet, entry.Required("range"));
    const FixtureNode conditions = entry.Required("conditions");
    ConditionList list;
    for (size_t k = 0; k < conditions.Size(); ++k) list.push_back(ReadCondition(conditions.At(k)));
    if (list.empty() || list.size() > kMaxConditions)
      conditions.Fail("a cell has one to three conditions");
    if (!sheet.conditionalFormats.CellsWithRules(areas).empty()) {
      entry.Required("range").Fail("cells of this range already have conditional formats");
    }
    sheet.conditionalFormats.Set(areas, list);
  }
}

void LoadValidation(SheetModel& sheet, const FixtureNode& node) {
  for (size_t i = 0; i < node.Size(); ++i) {
    const FixtureNode entry = node.At(i);
    entry.ExpectKeys({"range", "type", "alertStyle", "operator", "formula1", "formula2",
                      "ignoreBlank", "inCellDropdown", "showInput", "inputTitle", "inputMessage",
                      "showError", "errorTitle", "errorMessage", "imeMode"});
    const AreaList areas = ReadRuleRange(sheet, entry.Required("range"));
    ValidationRule rule;
    if (auto type = entry.Find("type")) {
      rule.type = ReadRuleConstant(*type);
      if (rule.type < xl::xlValidateInputOnly || rule.type > xl::xlValidateCustom)
        type->Fail("expected an XlDVType (0 to 7)");
    }
    if (auto style = entry.Find("alertStyle")) {
      rule.alertStyle = ReadRuleConstant(*style);
      if (rule.alertStyle < xl::xlValidAlertStop || rule.alertStyle > xl::xlValidAlertInformation) {
        style->Fail("expected an XlDVAlertStyle (1 to 3)");
      }
    }
    if (auto op = entry.Find("operator"); op && !op->Json().is_null()) {
      rule.validationOperator = ReadRuleConstant(*op);
      if (rule.validationOperator < xl::xlBetween || rule.validationOperator > xl::xlLessEqual) {
        op->Fail("expected an XlFormatConditionOperator (1 to 8)");
      }
    }
    rule.formula1 = ReadFormula(entry, "formula1");
    rule.formula2 = ReadFormula(entry, "formula2");
    rule.ignoreBlank = entry.BoolOr("ignoreBlank", true);
    rule.inCellDropdown = entry.BoolOr("inCellDropdown", true);
    rule.showInput = entry.BoolOr("showInput", true);
    rule.showError = entry.BoolOr("showError", true);
    rule.inputTitle = entry.StringOr("inputTitle", "");
    rule.inputMessage = entry.StringOr("inputMessage", "");
    rule.errorTitle = entry.StringOr("errorTitle", "");
    rule.errorMessage = entry.StringOr("errorMessage", "");
    if (auto mode = entry.Find("imeMode"))
      rule.imeMode = mode->Integer(xl::xlIMEModeNoControl, xl::xlIMEModeHalfAlpha);
    if (!sheet.validation.CellsWithRules(areas).empty()) {
      entry.Required("range").Fail("cells of this range already have a validation rule");
    }
    sheet.validation.Set(areas, rule);
  }
}

json DescribeConditionalFormats(const SheetModel& sheet) {
  json entries = json::array();
  for (const auto& entry : sheet.conditionalFormats.Entries()) {
    json conditions = json::array();
    for (const FormatConditionModel& condition : entry.rule)
      conditions.push_back(ConditionJson(condition));
    entries.push_back({{"range", RangeText(entry.areas)}, {"conditions", conditions}});
  }
  return entries;
}

json DescribeValidation(const SheetModel& sheet) {
  json entries = json::array();
  for (const auto& entry : sheet.validation.Entries()) {
    const ValidationRule& r = entry.rule;
    entries.push_back({{"range", RangeText(entry.areas)},
                       {"type", r.type},
                       {"alertStyle", r.alertStyle},
                       {"operator", r.validationOperator},
                       {"formula1", r.formula1},
                       {"formula2", r.formula2},
                       {"ignoreBlank", r.ignoreBlank},
                       {"inCellDropdown", r.inCellDropdown},
                       {"showInput", r.showInput},
                       {"inputTitle", r.inputTitle},
                       {"inputMessage", r.inputMessage},
                       {"showError", r.showError},
                       {"errorTitle", r.errorTitle},
                       {"errorMessage", r.errorMessage},
                       {"imeMode", r.imeMode}});
  }
  return entries;
}

}  // namespace sim::excel
