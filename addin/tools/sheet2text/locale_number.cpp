#include <cctype>

#include "addin/tools/sheet2text/locale_text.h"

namespace kiravel::sheet2text {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "&H1F" and "&O17" (also "&17"): the whole rest must be digits of the base.
bool ReadsAsRadixLiteral(std::string_view text) {
  if (text.size() < 2 || text[0] != '&') return false;
  std::string_view digits = text.substr(1);
  bool hex = false;
  if (digits[0] == 'h') {
    hex = true;
    digits.remove_prefix(1);
  } else if (digits[0] == 'o') {
    digits.remove_prefix(1);
  }
  if (digits.empty()) return false;
  for (char c : digits) {
    const bool ok =
        hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '7');
    if (!ok) return false;
  }
  return true;
}

class NumberReader {
 public:
  explicit NumberReader(std::string_view text) : text_(text) {}

  bool Read() {
    SkipBlanks();
    const bool parenthesised = Take('(');
    SkipBlanks();
    bool currency = TakeCurrency();
    SkipBlanks();
    const bool sign = !parenthesised && (Take('-') || Take('+'));
    SkipBlanks();
    if (!currency && sign) {
      currency = TakeCurrency();
      SkipBlanks();
    }
    if (!Mantissa()) return false;
    Exponent();
    SkipBlanks();
    if (!currency && TakeCurrency()) SkipBlanks();
    if (parenthesised) {
      if (!Take(')')) return false;
      SkipBlanks();
    }
    return at_ == text_.size();
  }

 private:
  bool AtEnd() const { return at_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[at_]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++at_;
    return true;
  }
  void SkipBlanks() {
    while (Peek() == ' ' || Peek() == '\t') ++at_;
  }
  bool TakeCurrency() {
    if (Take('\\')) return true;
    if (text_.substr(at_, 2) == "\xC2\xA5") {  // U+00A5, the yen sign
      at_ += 2;
      return true;
    }
    return false;
  }
  // Digits with grouping commas, then an optional point and fraction; one digit at least.
  bool Mantissa() {
    bool digits = false;
    while (IsDigit(Peek()) || (digits && Peek() == ',')) {
      digits = digits || IsDigit(Peek());
      ++at_;
    }
    if (Take('.')) {
      while (IsDigit(Peek())) {
        digits = true;
        ++at_;
      }
    }
    return digits;
  }
  void Exponent() {
    const std::size_t start = at_;
    if (!(Take('e') || Take('d'))) return;
    if (!Take('-')) Take('+');
    if (!IsDigit(Peek())) {
      at_ = start;  // not an exponent: the text will not read as a number
      return;
    }
    while (IsDigit(Peek())) ++at_;
  }

  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::string NormalizeWidthAndCase(std::string_view text) {
  std::string normal;
  normal.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto b0 = static_cast<unsigned char>(text[at]);
    if (b0 == 0xE3 && at + 2 < text.size() && static_cast<unsigned char>(text[at + 1]) == 0x80 &&
        static_cast<unsigned char>(text[at + 2]) == 0x80) {
      normal += ' ';  // U+3000, the ideographic space
      at += 2;
      continue;
    }
    if (b0 == 0xEF && at + 2 < text.size()) {
      const auto b1 = static_cast<unsigned char>(text[at + 1]);
      const auto b2 = static_cast<unsigned char>(text[at + 2]);
      const unsigned codePoint = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
      if (codePoint >= 0xFF01 && codePoint <= 0xFF5E) {  // full-width ASCII forms
        normal += static_cast<char>(std::tolower(static_cast<int>(codePoint - 0xFF01 + 0x21)));
        at += 2;
        continue;
      }
      if (codePoint == 0xFFE5) {  // the full-width yen sign
        normal += "\xC2\xA5";
        at += 2;
        continue;
      }
    }
    normal += b0 < 0x80 ? static_cast<char>(std::tolower(b0)) : text[at];
  }
  return normal;
}

bool ReadsAsNumber(std::string_view text) {
  const std::string normal = NormalizeWidthAndCase(text);
  std::string_view trimmed = normal;
  while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
  while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
  if (ReadsAsRadixLiteral(trimmed)) return true;
  return NumberReader(trimmed).Read();
}

}  // namespace kiravel::sheet2text
