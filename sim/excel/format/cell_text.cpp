// Range.Text and TEXT: a value shown through its number format, at the column's width.

#include "sim/excel/format/cell_text.h"

#include <cmath>
#include <limits>

#include "addin/core/host_error.h"
#include "sim/excel/format/format_render.h"
#include "sim/excel/format/number_format.h"
#include "sim/excel/format/text_width.h"

namespace sim::excel {

namespace {

using Kind = FormatToken::Kind;

constexpr int kNoWidth = std::numeric_limits<int>::max() / 2;

struct Choice {
  const FormatSection* section = nullptr;  // none: no section takes the number
  bool minus = false;                      // the section shows a negative number's sign
};

// Which section shows the number: positive; negative; zero by default, or the first whose
// condition holds (the third then takes the rest). The second section shows no minus sign of its
// own, whatever its condition.
Choice ChooseSection(const NumberFormat& format, double value) {
  const std::vector<FormatSection>& sections = format.sections;
  const std::size_t count = sections.size();
  const bool conditions = sections[0].condition || (count > 1 && sections[1].condition);
  if (!conditions) {
    if (count == 1) return {&sections[0], true};
    if (count == 2) return value >= 0 ? Choice{&sections[0], false} : Choice{&sections[1], false};
    if (value > 0) return {&sections[0], false};
    return value < 0 ? Choice{&sections[1], false} : Choice{&sections[2], false};
  }
  const bool first = sections[0].condition ? sections[0].condition->Holds(value)
                                           : (count >= 3 ? value > 0 : value >= 0);
  if (first) return {&sections[0], true};
  if (count >= 2) {
    const bool second =
        sections[1].condition ? sections[1].condition->Holds(value) : (count == 2 || value < 0);
    if (second) return {&sections[1], false};
  }
  if (count >= 3) return {&sections[2], true};
  return {};
}

// The literals, blanks and fills of a section around what stands for the value.
std::string Surround(const FormatSection& section, Kind placeholder, const std::string& shown) {
  std::string out;
  for (const FormatToken& token : section.tokens) {
    if (token.kind == placeholder) {
      out += shown;
    } else if (token.kind == Kind::Literal) {
      out += token.text;
    } else if (token.kind == Kind::Pad) {
      out += ' ';
    } else if (token.kind == Kind::Fill) {
      out += kFillMark + token.text;
    }
  }
  return out;
}

// The first fill mark becomes its character repeated over the width left (none without a
// width); further marks are dropped.
std::string ExpandFill(const std::string& text, int available, bool toWidth) {
  const std::size_t mark = text.find(kFillMark);
  if (mark == std::string::npos) return text;
  std::size_t length = 1;
  if (mark + 1 < text.size()) {
    const auto lead = static_cast<unsigned char>(text[mark + 1]);
    length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  }
  const std::string fill = text.substr(mark + 1, length);
  std::string rest = text.substr(0, mark) + text.substr(std::min(text.size(), mark + 1 + length));
  while (rest.find(kFillMark) != std::string::npos) {
    const std::size_t other = rest.find(kFillMark);
    rest.erase(other, std::min<std::size_t>(2, rest.size() - other));
  }
  std::string repeated;
  if (toWidth && !fill.empty()) {
    const int each = std::max(1, TextWidthPixels(fill));
    for (int room = available - TextWidthPixels(rest); room >= each; room -= each) repeated += fill;
  }
  return rest.substr(0, mark) + repeated + rest.substr(mark);
}

std::string ShowText(const NumberFormat& format, const std::string& text, int available,
                     bool toWidth) {
  if (!format.text) return text;
  return ExpandFill(Surround(*format.text, Kind::Text, text), available, toWidth);
}

std::string ShowNumber(const NumberFormat& format, double value, int available, bool toWidth) {
  if (value == 0) value = 0;  // -0 shows as 0
  const Choice choice = ChooseSection(format, value);
  if (!choice.section) return HashFill(toWidth ? available : 0);
  const FormatSection& section = *choice.section;
  const double shownValue = choice.minus ? value : std::fabs(value);
  const std::string sign = choice.minus && value < 0 ? "-" : "";
  std::string text;
  switch (section.kind) {
    case FormatSection::Kind::General:
      if (section.tokens.size() == 1) {
        return JapaneseNumerals(GeneralNumber(shownValue, toWidth ? available : kNoWidth),
                                section.dbnum);
      }
      text = Surround(section, Kind::General, GeneralNumber(shownValue, kNoWidth));
      break;
    case FormatSection::Kind::Text:
      text = Surround(section, Kind::Text, GeneralNumber(shownValue, kNoWidth));
      break;
    case FormatSection::Kind::Number: {
      const auto number = RenderNumber(section, std::fabs(value));
      if (!number) return HashFill(toWidth ? available : 0);
      text = sign + *number;
      break;
    }
    case FormatSection::Kind::Date: {
      const auto date = RenderDate(section, value);
      if (!date) return HashFill(toWidth ? available : 0);
      text = *date;
      break;
    }
    case FormatSection::Kind::Literal:
      text = sign + Surround(section, Kind::Digit, "");  // no digits: the literals alone
      break;
  }
  text = ExpandFill(JapaneseNumerals(text, section.dbnum), available, toWidth);
  if (toWidth && TextWidthPixels(text) > available) return HashFill(available);
  return text;
}

}  // namespace

std::string CellText(const kiravel::Variant& value, std::string_view numberFormat, int columnPixels) {
  if (value.IsEmpty() || value.IsMixed()) return {};
  if (value.IsBool()) return value.AsBool() ? "TRUE" : "FALSE";
  if (value.IsError()) return kiravel::CellErrorText(value.AsError());
  const NumberFormat& format = ParseNumberFormat(numberFormat);
  const int available = columnPixels - kColumnPaddingPixels;
  if (value.IsText()) return ShowText(format, value.AsText(), available, true);
  return ShowNumber(format, value.AsNumber(), available, true);
}

std::optional<std::string> FormatText(const kiravel::Variant& value,
                                      std::string_view numberFormat) {
  const NumberFormat* format = nullptr;
  try {
    format = &ParseNumberFormat(numberFormat);
  } catch (const kiravel::HostError&) {
    return std::nullopt;
  }
  if (value.IsEmpty() || value.IsMixed()) return std::string();
  if (value.IsBool()) return std::string(value.AsBool() ? "TRUE" : "FALSE");
  if (value.IsError()) return kiravel::CellErrorText(value.AsError());
  if (value.IsText()) return ShowText(*format, value.AsText(), kNoWidth, false);
  return ShowNumber(*format, value.AsNumber(), kNoWidth, false);
}

void CheckNumberFormat(std::string_view numberFormat) { ParseNumberFormat(numberFormat); }

}  // namespace sim::excel
