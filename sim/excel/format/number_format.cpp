// Reading a number format into sections of tokens.

#include "sim/excel/format/number_format.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include "addin/core/host_error.h"

namespace sim::excel {

namespace {

using Kind = FormatToken::Kind;

[[noreturn]] void Refuse(std::string_view format, const std::string& why) {
  throw kiravel::HostError(
      kiravel::kErrApplicationDefined,
      "The number format \"" + std::string(format) + "\" cannot be read: " + why + ".");
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

bool StartsNoCase(std::string_view text, std::size_t at, std::string_view word) {
  return text.size() - at >= word.size() && EqualsNoCase(text.substr(at, word.size()), word);
}

std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

bool IsColour(std::string_view name) {
  static const char* kNames[] = {"Black", "Blue",   "Cyan", "Green", "Magenta", "Red",
                                 "White", "Yellow", "黒",   "青",    "水",      "緑",
                                 "紫",    "赤",     "白",   "黄"};
  for (const char* colour : kNames) {
    if (EqualsNoCase(name, colour)) return true;
  }
  for (std::string_view prefix : {std::string_view("Color"), std::string_view("色")}) {
    if (name.size() > prefix.size() && EqualsNoCase(name.substr(0, prefix.size()), prefix)) {
      const std::string number(name.substr(prefix.size()));
      if (number.find_first_not_of("0123456789") == std::string::npos) {
        const int index = std::atoi(number.c_str());
        return index >= 1 && index <= 56;
      }
    }
  }
  return false;
}

std::optional<FormatCondition> ReadCondition(std::string_view body) {
  static const std::pair<const char*, FormatCondition::Op> kOps[] = {
      {"<=", FormatCondition::Op::LessEqual}, {">=", FormatCondition::Op::GreaterEqual},
      {"<>", FormatCondition::Op::NotEqual},  {"<", FormatCondition::Op::Less},
      {">", FormatCondition::Op::Greater},    {"=", FormatCondition::Op::Equal},
  };
  for (const auto& [text, op] : kOps) {
    const std::string_view prefix(text);
    if (body.substr(0, prefix.size()) != prefix) continue;
    const std::string number(body.substr(prefix.size()));
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    if (number.empty() || end != number.c_str() + number.size()) return std::nullopt;
    return FormatCondition{op, value};
  }
  return std::nullopt;
}

// The tokens of the Japanese system's long date and time ([$-F800], [$-F400]).
std::vector<FormatToken> LongDate() {
  return {{Kind::Date, "", 'y', 4}, {Kind::Literal, "年"},    {Kind::Date, "", 'm', 1},
          {Kind::Literal, "月"},    {Kind::Date, "", 'd', 1}, {Kind::Literal, "日"}};
}
std::vector<FormatToken> LongTime() {
  return {{Kind::Date, "", 'h', 1},
          {Kind::Literal, ":"},
          {Kind::Date, "", 'm', 2},
          {Kind::Literal, ":"},
          {Kind::Date, "", 's', 2}};
}

class SectionReader {
 public:
  SectionReader(std::string_view whole, std::string_view text) : whole_(whole), text_(text) {}

  FormatSection Read() {
    while (pos_ < text_.size()) ReadOne();
    Classify();
    return std::move(section_);
  }

 private:
  void Add(Kind kind, std::string text = {}, char digit = 0, int count = 0) {
    section_.tokens.push_back({kind, std::move(text), digit, count});
  }

  void Literal(std::string text) {
    if (!section_.tokens.empty() && section_.tokens.back().kind == Kind::Literal) {
      section_.tokens.back().text += text;
    } else {
      Add(Kind::Literal, std::move(text));
    }
  }

  std::string CharAt(std::size_t at) const {
    return std::string(text_.substr(at, Utf8Length(static_cast<unsigned char>(text_[at]))));
  }

  void ReadBracket() {
    const std::size_t close = text_.find(']', pos_);
    if (close == std::string_view::npos) Refuse(whole_, "a \"[\" is not closed");
    const std::string_view body = text_.substr(pos_ + 1, close - pos_ - 1);
    pos_ = close + 1;
    if (body.empty()) Refuse(whole_, "\"[]\" is empty");
    if (IsColour(body)) return;
    if (body[0] == '<' || body[0] == '>' || body[0] == '=') {
      const auto condition = ReadCondition(body);
      if (!condition) Refuse(whole_, "the condition [" + std::string(body) + "] cannot be read");
      section_.condition = condition;
      return;
    }
    if (body[0] == '$') {
      const std::size_t dash = body.find('-');
      const std::string_view locale =
          dash == std::string_view::npos ? std::string_view() : body.substr(dash + 1);
      if (EqualsNoCase(locale, "F800")) {
        systemDate_ = LongDate();
      } else if (EqualsNoCase(locale, "F400")) {
        systemDate_ = LongTime();
      }
      const std::string_view symbol =
          body.substr(1, dash == std::string_view::npos ? body.size() - 1 : dash - 1);
      if (!symbol.empty()) Literal(std::string(symbol));
      return;
    }
    if (body.size() == 6 && StartsNoCase(body, 0, "DBNum") && body[5] >= '1' && body[5] <= '3') {
      section_.dbnum = body[5] - '0';
      return;
    }
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(body[0])));
    if ((letter == 'h' || letter == 'm' || letter == 's') &&
        body.find_first_not_of(std::string(1, body[0])) == std::string_view::npos) {
      Add(Kind::Elapsed, {}, letter, static_cast<int>(body.size()));
      return;
    }
    Refuse(whole_, "[" + std::string(body) + "] is no colour, condition or locale");
  }

  void ReadOne() {
    const char c = text_[pos_];
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    switch (c) {
      case '"': {
        const std::size_t close = text_.find('"', pos_ + 1);
        if (close == std::string_view::npos) Refuse(whole_, "a quotation is not closed");
        Literal(std::string(text_.substr(pos_ + 1, close - pos_ - 1)));
        pos_ = close + 1;
        return;
      }
      case '\\':
        if (pos_ + 1 >= text_.size()) Refuse(whole_, "\"\\\" ends the format");
        Literal(CharAt(pos_ + 1));
        pos_ += 1 + Utf8Length(static_cast<unsigned char>(text_[pos_ + 1]));
        return;
      case '_':
      case '*': {
        if (pos_ + 1 >= text_.size()) Refuse(whole_, std::string("\"") + c + "\" ends the format");
        const std::string next = CharAt(pos_ + 1);
        Add(c == '_' ? Kind::Pad : Kind::Fill, next);
        pos_ += 1 + next.size();
        return;
      }
      case '[':
        ReadBracket();
        return;
      case '@':
        Add(Kind::Text);
        ++pos_;
        return;
      case '0':
      case '#':
      case '?':
        Add(Kind::Digit, {}, c);
        ++pos_;
        return;
      case '.':
        Add(Kind::Point);
        ++pos_;
        return;
      case ',':
        Add(Kind::Comma);
        ++pos_;
        return;
      case '%':
        Add(Kind::Percent);
        ++pos_;
        return;
      case '/': {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] >= '1' && text_[pos_] <= '9') {
          Add(Kind::Slash);
          int denominator = 0;
          while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            if (denominator > 99999999) Refuse(whole_, "a fraction's denominator is too large");
            denominator = denominator * 10 + (text_[pos_++] - '0');
          }
          Add(Kind::Denominator, {}, 0, denominator);
          return;
        }
        Add(Kind::Slash);
        return;
      }
      default:
        break;
    }
    if ((lower == 'e') && pos_ + 1 < text_.size() &&
        (text_[pos_ + 1] == '+' || text_[pos_ + 1] == '-')) {
      Add(Kind::Exponent, std::string(1, text_[pos_ + 1]), c);
      pos_ += 2;
      return;
    }
    if (StartsNoCase(text_, pos_, "General")) {
      Add(Kind::General);
      pos_ += 7;
      return;
    }
    if (text_.substr(pos_, 8) == "G/標準") {
      Add(Kind::General);
      pos_ += 8;
      return;
    }
    if (StartsNoCase(text_, pos_, "AM/PM")) {
      Add(Kind::AmPm, std::string(text_.substr(pos_, 5)));
      pos_ += 5;
      return;
    }
    if (StartsNoCase(text_, pos_, "A/P")) {
      Add(Kind::AmPm, std::string(text_.substr(pos_, 3)));
      pos_ += 3;
      return;
    }
    if (text_.substr(pos_, 13) == "午前/午後") {
      Add(Kind::AmPm, "午前/午後");
      pos_ += 13;
      return;
    }
    if (lower == 'y' || lower == 'm' || lower == 'd' || lower == 'h' || lower == 's' ||
        lower == 'a' || lower == 'g' || lower == 'e') {
      std::size_t end = pos_;
      while (end < text_.size() && std::tolower(static_cast<unsigned char>(text_[end])) == lower)
        ++end;
      const int count = static_cast<int>(end - pos_);
      pos_ = end;
      if (lower == 'a') {
        if (count < 3) Refuse(whole_, "\"a\" is no format code");
        Add(Kind::Weekday, {}, 'a', count);
      } else if (lower == 'g') {
        Add(Kind::Era, {}, 'g', std::min(count, 3));
      } else if (lower == 'e') {
        Add(Kind::EraYear, {}, 'e', std::min(count, 2));
      } else {
        Add(Kind::Date, {}, lower, count);
      }
      return;
    }
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || std::string_view("$-+():!^&'~{}<>= ").find(c) != std::string_view::npos) {
      const std::string character = CharAt(pos_);
      Literal(character);
      pos_ += character.size();
      return;
    }
    Refuse(whole_, std::string("\"") + c + "\" is no format code (quote literal text)");
  }

  bool Has(Kind kind) const {
    for (const FormatToken& token : section_.tokens) {
      if (token.kind == kind) return true;
    }
    return false;
  }

  void Classify() {
    if (systemDate_) section_.tokens = *systemDate_;
    std::vector<FormatToken>& tokens = section_.tokens;
    const bool date = Has(Kind::Date) || Has(Kind::Elapsed) || Has(Kind::AmPm) ||
                      Has(Kind::Weekday) || Has(Kind::Era) || Has(Kind::EraYear);
    if (date) {
      section_.kind = FormatSection::Kind::Date;
      for (std::size_t i = 0; i < tokens.size(); ++i) {
        FormatToken& token = tokens[i];
        if (token.kind == Kind::Point && i + 1 < tokens.size() &&
            tokens[i + 1].kind == Kind::Digit && tokens[i + 1].digit == '0') {
          int count = 0;
          std::size_t j = i + 1;
          while (j < tokens.size() && tokens[j].kind == Kind::Digit && tokens[j].digit == '0') {
            ++count;
            ++j;
          }
          token = {Kind::SecondFraction, {}, 0, std::min(count, 3)};
          tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                       tokens.begin() + static_cast<std::ptrdiff_t>(j));
        }
      }
      for (FormatToken& token : tokens) LiteralOutsideNumbers(token);
      if (Has(Kind::Text) || Has(Kind::Digit) || Has(Kind::General))
        Refuse(whole_, "a date mixed with numbers");
      return;
    }
    if (Has(Kind::General)) {
      section_.kind = FormatSection::Kind::General;
      for (FormatToken& token : tokens) LiteralOutsideNumbers(token);
      if (Has(Kind::Digit) || Has(Kind::Text)) Refuse(whole_, "General mixed with digits");
      return;
    }
    if (!Has(Kind::Digit)) {
      section_.kind = Has(Kind::Text) ? FormatSection::Kind::Text : FormatSection::Kind::Literal;
      for (FormatToken& token : tokens) LiteralOutsideNumbers(token);
      return;
    }
    if (Has(Kind::Text)) Refuse(whole_, "\"@\" mixed with digits");
    section_.kind = FormatSection::Kind::Number;
    ClassifyNumber();
  }

  // Outside number sections ".", ",", "%", "/" and exponents are plain signs.
  static void LiteralOutsideNumbers(FormatToken& token) {
    switch (token.kind) {
      case Kind::Point:
        token = {Kind::Literal, "."};
        break;
      case Kind::Comma:
        token = {Kind::Literal, ","};
        break;
      case Kind::Percent:
        token = {Kind::Literal, "%"};
        break;
      case Kind::Slash:
        token = {Kind::Literal, "/"};
        break;
      case Kind::Denominator:
        token = {Kind::Literal, std::to_string(token.count)};
        break;
      case Kind::Exponent:
        token = {Kind::Literal, std::string(1, token.digit) + token.text};
        break;
      default:
        break;
    }
  }

  void ClassifyNumber() {
    std::vector<FormatToken>& tokens = section_.tokens;
    // A "/" is a fraction's when digits stand on both sides of it.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      if (tokens[i].kind != Kind::Slash) continue;
      const bool before = i > 0 && tokens[i - 1].kind == Kind::Digit;
      const bool after = i + 1 < tokens.size() && (tokens[i + 1].kind == Kind::Digit ||
                                                   tokens[i + 1].kind == Kind::Denominator);
      if (before && after && !section_.fraction) {
        section_.fraction = true;
      } else {
        tokens[i] = {Kind::Literal, "/"};
      }
    }
    section_.scientific = Has(Kind::Exponent);
    bool afterPoint = false;
    bool afterExponent = false;
    bool pointSeen = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      FormatToken& token = tokens[i];
      if (token.kind == Kind::Percent) ++section_.percent;
      if (token.kind == Kind::Exponent) afterExponent = true;
      if (token.kind == Kind::Point) {
        if (pointSeen || afterExponent || section_.fraction) {
          token = {Kind::Literal, "."};
        } else {
          pointSeen = afterPoint = true;
        }
      }
      if (token.kind != Kind::Comma) continue;
      // A comma between integer digits groups thousands; after the last digit it scales.
      std::size_t j = i + 1;
      while (j < tokens.size() && tokens[j].kind == Kind::Comma) ++j;
      const bool digitFollows = j < tokens.size() && tokens[j].kind == Kind::Digit;
      bool digitBefore = false;
      for (std::size_t k = 0; k < i; ++k)
        digitBefore = digitBefore || tokens[k].kind == Kind::Digit;
      if (!afterPoint && !afterExponent && digitFollows && digitBefore) {
        section_.grouping = true;
        token = {Kind::Literal, ""};
      } else if (digitBefore && !afterExponent) {
        ++section_.scaling;
        token = {Kind::Literal, ""};
      } else {
        token = {Kind::Literal, ","};
      }
    }
    std::erase_if(tokens,
                  [](const FormatToken& t) { return t.kind == Kind::Literal && t.text.empty(); });
    for (FormatToken& token : tokens) {
      if (token.kind == Kind::Slash && !section_.fraction) token = {Kind::Literal, "/"};
    }
  }

  std::string_view whole_;
  std::string_view text_;
  std::size_t pos_ = 0;
  FormatSection section_;
  std::optional<std::vector<FormatToken>> systemDate_;
};

// The format's sections as written: split at ";" outside quotes, brackets and escapes.
std::vector<std::string_view> SplitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  bool quoted = false;
  bool bracket = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (quoted) {
      quoted = c != '"';
    } else if (bracket) {
      bracket = c != ']';
    } else if (c == '"') {
      quoted = true;
    } else if (c == '[') {
      bracket = true;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;
    } else if (c == ';') {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(format.substr(start));
  return sections;
}

NumberFormat Read(std::string_view format) {
  NumberFormat parsed;
  if (IsGeneralFormat(format)) {
    FormatSection general;
    general.kind = FormatSection::Kind::General;
    general.tokens.push_back(FormatToken{Kind::General, {}, 0, 0});
    parsed.sections.push_back(std::move(general));
    return parsed;
  }
  const std::vector<std::string_view> texts = SplitSections(format);
  if (texts.size() > 4) Refuse(format, "it has more than four sections");
  std::vector<FormatSection> sections;
  for (std::string_view text : texts) sections.push_back(SectionReader(format, text).Read());
  // The text section: the fourth, or a last one with "@"; a lone "@" section also shows numbers.
  const bool lastIsText = sections.back().kind == FormatSection::Kind::Text;
  if (sections.size() == 4 || (sections.size() > 1 && lastIsText)) {
    if (sections.back().kind == FormatSection::Kind::Number ||
        sections.back().kind == FormatSection::Kind::Date ||
        sections.back().kind == FormatSection::Kind::General) {
      Refuse(format, "the fourth section is for text");
    }
    parsed.text = std::move(sections.back());
    sections.pop_back();
  } else if (sections.size() == 1 && lastIsText) {
    parsed.text = sections[0];
  }
  for (std::size_t i = 0; i < sections.size() && parsed.text; ++i) {
    if (sections[i].kind == FormatSection::Kind::Text && sections.size() > 1) {
      Refuse(format, "\"@\" belongs in the text section");
    }
  }
  parsed.sections = std::move(sections);
  return parsed;
}

}  // namespace

bool FormatCondition::Holds(double number) const {
  switch (op) {
    case Op::Less:
      return number < value;
    case Op::LessEqual:
      return number <= value;
    case Op::Greater:
      return number > value;
    case Op::GreaterEqual:
      return number >= value;
    case Op::Equal:
      return number == value;
    case Op::NotEqual:
      return number != value;
  }
  return false;
}

bool IsGeneralFormat(std::string_view format) {
  return format.empty() || EqualsNoCase(format, "General") || format == "G/標準";
}

const NumberFormat& ParseNumberFormat(std::string_view format) {
  // Formats are few and read often: each is read once.
  static std::map<std::string, NumberFormat, std::less<>> cache;
  if (const auto it = cache.find(format); it != cache.end()) return it->second;
  NumberFormat parsed = Read(format);
  if (cache.size() > 4096) cache.clear();
  return cache.emplace(std::string(format), std::move(parsed)).first->second;
}

}  // namespace sim::excel
