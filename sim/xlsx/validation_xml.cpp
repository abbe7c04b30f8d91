#include "sim/xlsx/validation_xml.h"

#include <array>
#include <charconv>

#include "sim/xlsx/xml_text.h"

namespace sim::xlsx {

namespace {

namespace xl = kiravel::xl;

struct ValidationWord {
  std::string_view word;
  int32_t value;
};

constexpr std::array kTypes{ValidationWord{"none", xl::xlValidateInputOnly},
                            ValidationWord{"whole", xl::xlValidateWholeNumber},
                            ValidationWord{"decimal", xl::xlValidateDecimal},
                            ValidationWord{"list", xl::xlValidateList},
                            ValidationWord{"date", xl::xlValidateDate},
                            ValidationWord{"time", xl::xlValidateTime},
                            ValidationWord{"textLength", xl::xlValidateTextLength},
                            ValidationWord{"custom", xl::xlValidateCustom}};
constexpr std::array kAlerts{ValidationWord{"stop", xl::xlValidAlertStop},
                             ValidationWord{"warning", xl::xlValidAlertWarning},
                             ValidationWord{"information", xl::xlValidAlertInformation}};
constexpr std::array kOperators{ValidationWord{"between", xl::xlBetween},
                                ValidationWord{"notBetween", xl::xlNotBetween},
                                ValidationWord{"equal", xl::xlEqual},
                                ValidationWord{"notEqual", xl::xlNotEqual},
                                ValidationWord{"greaterThan", xl::xlGreater},
                                ValidationWord{"lessThan", xl::xlLess},
                                ValidationWord{"greaterThanOrEqual", xl::xlGreaterEqual},
                                ValidationWord{"lessThanOrEqual", xl::xlLessEqual}};
// XlIMEMode 0-10 in order.
constexpr std::array<std::string_view, 11> kImeModes{
    "noControl",    "on",        "off",       "disabled",   "hiragana",  "fullKatakana",
    "halfKatakana", "fullAlpha", "halfAlpha", "fullHangul", "halfHangul"};

template <size_t N>
int32_t ValueOfWord(const std::array<ValidationWord, N>& words, std::string_view word,
                    int32_t otherwise) {
  for (const ValidationWord& entry : words) {
    if (entry.word == word) return entry.value;
  }
  return otherwise;
}

template <size_t N>
std::string_view WordOfValue(const std::array<ValidationWord, N>& words, int32_t value) {
  for (const ValidationWord& entry : words) {
    if (entry.value == value) return entry.word;
  }
  return words.front().word;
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

}  // namespace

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
