#include "sim/xlsx/cell_rules_xml.h"

#include <array>
#include <charconv>

#include "sim/xlsx/style_vocabulary.h"
#include "sim/xlsx/xml_text.h"

namespace sim::xlsx {

namespace {

namespace xl = kiravel::xl;

constexpr std::array kTypes{XmlWord{"none", xl::xlValidateInputOnly},
                            XmlWord{"whole", xl::xlValidateWholeNumber},
                            XmlWord{"decimal", xl::xlValidateDecimal},
                            XmlWord{"list", xl::xlValidateList},
                            XmlWord{"date", xl::xlValidateDate},
                            XmlWord{"time", xl::xlValidateTime},
                            XmlWord{"textLength", xl::xlValidateTextLength},
                            XmlWord{"custom", xl::xlValidateCustom}};
constexpr std::array kAlerts{XmlWord{"stop", xl::xlValidAlertStop},
                             XmlWord{"warning", xl::xlValidAlertWarning},
                             XmlWord{"information", xl::xlValidAlertInformation}};
constexpr std::array kOperators{XmlWord{"between", xl::xlBetween},
                                XmlWord{"notBetween", xl::xlNotBetween},
                                XmlWord{"equal", xl::xlEqual},
                                XmlWord{"notEqual", xl::xlNotEqual},
                                XmlWord{"greaterThan", xl::xlGreater},
                                XmlWord{"lessThan", xl::xlLess},
                                XmlWord{"greaterThanOrEqual", xl::xlGreaterEqual},
                                XmlWord{"lessThanOrEqual", xl::xlLessEqual}};
// XlIMEMode 0-10 in order.
constexpr std::array<std::string_view, 11> kImeModes{
    "noControl",    "on",        "off",       "disabled",   "hiragana",  "fullKatakana",
    "halfKatakana", "fullAlpha", "halfAlpha", "fullHangul", "halfHangul"};

template <size_t N>
int32_t ValueOfWord(const std::array<XmlWord, N>& words, std::string_view word, int32_t otherwise) {
  return WordValue(words, word).value_or(otherwise);
}

template <size_t N>
std::string_view WordOfValue(const std::array<XmlWord, N>& words, int32_t value) {
  const std::string_view word = ValueWord(words, value);
  return word.empty() ? words.front().word : word;
}

bool Flag(const XmlElement& element, std::string_view name, bool otherwise) {
  if (!element.Has(name)) return otherwise;
  const std::string_view value = element.View(name);
  return value == "1" || value == "true";
}

bool IsNumber(std::string_view text) {
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

void AppendFormula(std::string& out, const char* element, const std::string& formula,
                   int32_t type) {
  if (formula.empty()) return;
  std::string text;
  if (formula.starts_with('=')) {
    text = formula.substr(1);
  } else if (type == xl::xlValidateList || !IsNumber(formula)) {
    text = "\"";
    for (char c : formula) text += c == '"' ? std::string("\"\"") : std::string(1, c);
    text += "\"";
  } else {
    text = formula;
  }
  out += std::string("<") + element + ">" + Escaped(text) + "</" + element + ">";
}

std::string ColorElement(const char* element, int32_t colorIndex, const excel::Palette& palette) {
  if (colorIndex < 1 || colorIndex > 56) return std::string("<") + element + " auto=\"1\"/>";
  return std::string("<") + element + " rgb=\"" +
         ArgbText(palette[static_cast<size_t>(colorIndex - 1)]) + "\"/>";
}

std::optional<int32_t> ColorIndexOf(const XmlElement& element, const excel::Palette& palette) {
  const std::string_view rgb = element.View("rgb");
  if (element.View("auto") == "1" || element.View("auto") == "true") return xl::xlAutomatic;
  if (rgb.size() != 8) return std::nullopt;
  uint32_t argb = 0;
  std::from_chars(rgb.data(), rgb.data() + rgb.size(), argb, 16);
  return excel::NearestColorIndex(
      palette, ColorFromArgb(static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                             static_cast<uint8_t>(argb)));
}

}  // namespace

std::vector<ConditionLook> ReadConditionLooks(const std::string& file, const std::string& part,
                                              std::string_view text,
                                              const excel::Palette& palette) {
  std::vector<ConditionLook> looks;
  bool inDxfs = false;
  std::string_view area;  // "font", "fill" or "border" of the current <dxf>
  excel::ConditionLine* side = nullptr;
  XmlVisitor visitor;
  visitor.start = [&](const XmlElement& element) {
    const std::string_view name = element.name;
    if (name == "dxfs") inDxfs = true;
    if (!inDxfs) return;
    if (name == "dxf") {
      looks.emplace_back();
      return;
    }
    if (looks.empty()) return;
    ConditionLook& look = looks.back();
    if (name == "font" || name == "fill" || name == "border") {
      area = name == "font" ? "font" : name == "fill" ? "fill" : "border";
    } else if (area == "font") {
      const bool on =
          !element.Has("val") || element.View("val") == "1" || element.View("val") == "true";
      if (name == "b") look.font.bold = on;
      if (name == "i") look.font.italic = on;
      if (name == "strike") look.font.strikethrough = on;
      if (name == "u") {
        look.font.underline = element.View("val") == "double" ? xl::xlUnderlineStyleDouble
                                                              : xl::xlUnderlineStyleSingle;
      }
      if (name == "color") look.font.colorIndex = ColorIndexOf(element, palette);
    } else if (area == "fill") {
      if (name == "patternFill" && element.Has("patternType"))
        look.interior.pattern = PatternValue(element.View("patternType"));
      // A differential fill's colour is its background one.
      if (name == "bgColor") look.interior.colorIndex = ColorIndexOf(element, palette);
      if (name == "fgColor") look.interior.patternColorIndex = ColorIndexOf(element, palette);
    } else if (area == "border") {
      side = name == "left"     ? &look.borders.left
             : name == "right"  ? &look.borders.right
             : name == "top"    ? &look.borders.top
             : name == "bottom" ? &look.borders.bottom
                                : side;
      if (name == "left" || name == "right" || name == "top" || name == "bottom") {
        if (auto line = BorderStyleLine(element.View("style"))) {
          // A thin line is what a condition's line style alone draws: its weight stays unset.
          side->lineStyle = line->lineStyle;
          if (line->weight != xl::xlThin) side->weight = line->weight;
        } else if (element.Has("style")) {
          side->lineStyle = xl::xlNone;
        }
      }
      if (name == "color" && side) side->colorIndex = ColorIndexOf(element, palette);
    }
  };
  visitor.end = [&](std::string_view name) {
    if (name == "dxfs") inDxfs = false;
    if (name == "font" || name == "fill" || name == "border") area = {};
    if (name == "left" || name == "right" || name == "top" || name == "bottom") side = nullptr;
  };
  ReadXml(file, part, text, visitor);
  return looks;
}

std::string ConditionLookXml(const ConditionLook& look, const excel::Palette& palette) {
  std::string out = "<dxf>";
  const excel::ConditionFont& font = look.font;
  if (font != excel::ConditionFont{}) {
    out += "<font>";
    if (font.bold) out += *font.bold ? "<b/>" : "<b val=\"0\"/>";
    if (font.italic) out += *font.italic ? "<i/>" : "<i val=\"0\"/>";
    if (font.strikethrough) out += *font.strikethrough ? "<strike/>" : "<strike val=\"0\"/>";
    if (font.underline) {
      out += *font.underline == xl::xlUnderlineStyleDouble ? "<u val=\"double\"/>"
             : *font.underline == xl::xlUnderlineStyleNone ? "<u val=\"none\"/>"
                                                           : "<u/>";
    }
    if (font.colorIndex) out += ColorElement("color", *font.colorIndex, palette);
    out += "</font>";
  }
  const excel::ConditionInterior& interior = look.interior;
  if (interior != excel::ConditionInterior{}) {
    out += "<fill><patternFill";
    if (interior.pattern)
      out += " patternType=\"" + std::string(PatternWord(*interior.pattern)) + "\"";
    out += ">";
    if (interior.patternColorIndex)
      out += ColorElement("fgColor", *interior.patternColorIndex, palette);
    if (interior.colorIndex) out += ColorElement("bgColor", *interior.colorIndex, palette);
    out += "</patternFill></fill>";
  }
  const excel::ConditionBorders& borders = look.borders;
  if (borders != excel::ConditionBorders{}) {
    out += "<border>";
    const std::pair<const char*, const excel::ConditionLine*> sides[] = {
        {"left", &borders.left},
        {"right", &borders.right},
        {"top", &borders.top},
        {"bottom", &borders.bottom}};
    for (const auto& [name, line] : sides) {
      if (*line == excel::ConditionLine{}) continue;
      excel::LineFormat drawn;
      drawn.lineStyle = line->lineStyle.value_or(xl::xlContinuous);
      drawn.weight = line->weight.value_or(xl::xlThin);
      const std::string_view style = BorderStyleWord(drawn);
      out += std::string("<") + name +
             (style.empty() ? "" : " style=\"" + std::string(style) + "\"") + ">";
      if (line->colorIndex) out += ColorElement("color", *line->colorIndex, palette);
      out += std::string("</") + name + ">";
    }
    out += "</border>";
  }
  return out + "</dxf>";
}

std::optional<excel::FormatConditionModel> ConditionFromAttributes(const XmlElement& element) {
  excel::FormatConditionModel condition;
  if (element.View("type") == "cellIs") {
    condition.type = xl::xlCellValue;
    condition.conditionOperator = ValueOfWord(kOperators, element.View("operator"), xl::xlBetween);
  } else if (element.View("type") == "expression") {
    condition.type = xl::xlExpression;
  } else {
    return std::nullopt;
  }
  return condition;
}

std::string ConditionXml(const excel::FormatConditionModel& condition, size_t dxf, int priority) {
  std::string out = "<cfRule type=\"";
  out += condition.type == xl::xlExpression ? "expression" : "cellIs";
  out += "\" dxfId=\"" + std::to_string(dxf) + "\" priority=\"" + std::to_string(priority) + "\"";
  if (condition.type != xl::xlExpression) {
    out +=
        " operator=\"" + std::string(WordOfValue(kOperators, condition.conditionOperator)) + "\"";
  }
  out += ">";
  auto formula = [&](const std::string& text) {
    out += "<formula>" + Escaped(text.starts_with('=') ? text.substr(1) : text) + "</formula>";
  };
  formula(condition.formula1);
  if (condition.type != xl::xlExpression && excel::TakesTwoFormulas(condition.conditionOperator))
    formula(condition.formula2);
  return out + "</cfRule>";
}

excel::ValidationRule ValidationFromAttributes(const XmlElement& element) {
  excel::ValidationRule rule;
  rule.type = ValueOfWord(kTypes, element.View("type"), xl::xlValidateInputOnly);
  rule.alertStyle = ValueOfWord(kAlerts, element.View("errorStyle"), xl::xlValidAlertStop);
  rule.validationOperator = ValueOfWord(kOperators, element.View("operator"), xl::xlBetween);
  rule.ignoreBlank = Flag(element, "allowBlank", false);
  // showDropDown="1" hides the list's drop-down, as Excel writes it.
  rule.inCellDropdown = !Flag(element, "showDropDown", false);
  rule.showInput = Flag(element, "showInputMessage", false);
  rule.showError = Flag(element, "showErrorMessage", false);
  rule.inputTitle = element.Attribute("promptTitle");
  rule.inputMessage = element.Attribute("prompt");
  rule.errorTitle = element.Attribute("errorTitle");
  rule.errorMessage = element.Attribute("error");
  for (size_t mode = 0; mode < kImeModes.size(); ++mode) {
    if (element.View("imeMode") == kImeModes[mode]) rule.imeMode = static_cast<int32_t>(mode);
  }
  return rule;
}

std::string ValidationFormulaFromXml(std::string_view text, int32_t type) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    std::string inner;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
      inner += text[i];
      if (text[i] == '"' && text[i + 1] == '"') ++i;
    }
    return inner;
  }
  if (IsNumber(text) && type != xl::xlValidateCustom) return std::string(text);
  return "=" + std::string(text);
}

std::string ValidationXml(const excel::ValidationRule& rule, const std::string& sqref) {
  std::string out = "<dataValidation type=\"" + std::string(WordOfValue(kTypes, rule.type)) + "\"";
  if (rule.alertStyle != xl::xlValidAlertStop)
    out += " errorStyle=\"" + std::string(WordOfValue(kAlerts, rule.alertStyle)) + "\"";
  if (rule.validationOperator != xl::xlBetween) {
    out += " operator=\"" + std::string(WordOfValue(kOperators, rule.validationOperator)) + "\"";
  }
  if (rule.imeMode > 0 && static_cast<size_t>(rule.imeMode) < kImeModes.size()) {
    out += " imeMode=\"" + std::string(kImeModes[static_cast<size_t>(rule.imeMode)]) + "\"";
  }
  if (rule.ignoreBlank) out += " allowBlank=\"1\"";
  if (!rule.inCellDropdown) out += " showDropDown=\"1\"";
  if (rule.showInput) out += " showInputMessage=\"1\"";
  if (rule.showError) out += " showErrorMessage=\"1\"";
  const std::pair<const char*, const std::string*> texts[] = {{"errorTitle", &rule.errorTitle},
                                                              {"error", &rule.errorMessage},
                                                              {"promptTitle", &rule.inputTitle},
                                                              {"prompt", &rule.inputMessage}};
  for (const auto& [name, text] : texts) {
    if (!text->empty()) out += std::string(" ") + name + "=\"" + Escaped(*text) + "\"";
  }
  out += " sqref=\"" + sqref + "\">";
  AppendFormula(out, "formula1", rule.formula1, rule.type);
  AppendFormula(out, "formula2", rule.formula2, rule.type);
  return out + "</dataValidation>";
}

}  // namespace sim::xlsx
