#include "sim/excel/formula/constant_entry.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>

#include "sim/excel/format/date_serial.h"

namespace sim::excel {

namespace {

std::optional<double> ReadNumber(const std::string& text) {
  std::string digits;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) digits += text[i++];
  bool any = false;
  bool grouped = false;
  while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == ',')) {
    if (text[i] == ',') {
      if (!any) return std::nullopt;
      grouped = true;
    } else {
      digits += text[i];
      any = true;
    }
    ++i;
  }
  if (i < text.size() && text[i] == '.') {
    digits += text[i++];
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      digits += text[i++];
      any = true;
    }
  }
  if (!any) return std::nullopt;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e') && !grouped) {
    std::string exponent(1, 'E');
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
    if (j >= text.size() || !std::isdigit(static_cast<unsigned char>(text[j]))) return std::nullopt;
    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) exponent += text[j++];
    digits += exponent;
    i = j;
  }
  double value = std::strtod(digits.c_str(), nullptr);
  if (i < text.size() && text[i] == '%') {
    value /= 100;
    ++i;
  }
  if (i != text.size()) return std::nullopt;
  return value;
}

// Splits "a/b/c" or "a:b" into integers; nullopt when a part is not all digits.
std::optional<std::vector<int>> ReadParts(const std::string& text, char separator) {
  std::vector<int> parts;
  std::string part;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      if (part.empty() || part.size() > 4) return std::nullopt;
      parts.push_back(std::atoi(part.c_str()));
      part.clear();
    } else if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      part += text[i];
    } else {
      return std::nullopt;
    }
  }
  return parts;
}

std::optional<double> ReadDate(const std::string& text) {
  auto parts = ReadParts(text, '/');
  if (!parts || parts->size() != 3) return std::nullopt;
  const int year = (*parts)[0], month = (*parts)[1], day = (*parts)[2];
  if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) {
    return std::nullopt;
  }
  const CivilDate back = SerialToDate(DateSerial(year, month, day));
  if (back.month != month || back.day != day) return std::nullopt;
  return DateSerial(year, month, day);
}

std::optional<double> ReadTime(const std::string& text) {
  auto parts = ReadParts(text, ':');
  if (!parts || parts->size() < 2 || parts->size() > 3) return std::nullopt;
  const int hours = (*parts)[0], minutes = (*parts)[1], seconds = parts->size() == 3 ? (*parts)[2] : 0;
  if (minutes > 59 || seconds > 59) return std::nullopt;
  return (hours * 3600.0 + minutes * 60.0 + seconds) / 86400.0;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

TypedConstant ReadTypedConstant(const std::string& text) {
  if (text.empty()) return {};
  if (text[0] == '\'') return {kiravel::Variant(text.substr(1)), true};
  if (auto number = ReadNumber(text)) return {kiravel::Variant(*number), false};
  const std::string upper = Upper(text);
  if (upper == "TRUE" || upper == "FALSE") return {kiravel::Variant(upper == "TRUE"), false};
  if (auto error = kiravel::CellErrorFromText(upper)) return {kiravel::Variant(*error), false};
  if (auto date = ReadDate(text)) return {kiravel::Variant(kiravel::Variant::Date{*date}), false};
  if (auto time = ReadTime(text)) return {kiravel::Variant(kiravel::Variant::Date{*time}), false};
  return {kiravel::Variant(text), false};
}

}  // namespace sim::excel
