// Number sections: digit placeholders (0 shows a digit or 0, # a digit or nothing, ? a digit or a
// blank), thousands and scaling commas, percent, scientific notation and fractions.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sim/excel/format/format_render.h"

namespace sim::excel {

namespace {

using Kind = FormatToken::Kind;

// What a placeholder shows when it has no digit of the number.
std::string Padding(char placeholder) {
  if (placeholder == '0') return "0";
  if (placeholder == '?') return " ";
  return "";
}

std::string Grouped(const std::string& text) {
  int digits = 0;
  for (char c : text) digits += std::isdigit(static_cast<unsigned char>(c)) ? 1 : 0;
  std::string out;
  int seen = 0;
  for (char c : text) {
    out += c;
    if (std::isdigit(static_cast<unsigned char>(c))) {
      ++seen;
      if (digits - seen > 0 && (digits - seen) % 3 == 0) out += ',';
    }
  }
  return out;
}

// The tokens around the digits: literals, %, blanks and fills.
void EmitAround(const FormatToken& token, std::string& out) {
  switch (token.kind) {
    case Kind::Literal:
      out += token.text;
      break;
    case Kind::Percent:
      out += '%';
      break;
    case Kind::Pad:
      out += ' ';
      break;
    case Kind::Fill:
      out += kFillMark + token.text;
      break;
    default:
      break;
  }
}

// Lays the whole digits into the placeholders [first, last) from the right (the leftmost one
// takes any digits left over), and the fraction digits into those after the point from the left.
class DigitLayout {
 public:
  DigitLayout(const std::vector<FormatToken>& tokens, std::size_t first, std::size_t last,
              bool grouping)
      : tokens_(tokens), first_(first), last_(last), grouping_(grouping) {}

  void Emit(const std::string& whole, const std::string& fraction, std::string& out) const {
    std::vector<std::size_t> integers;
    std::vector<std::size_t> decimals;
    bool afterPoint = false;
    for (std::size_t i = first_; i < last_; ++i) {
      if (tokens_[i].kind == Kind::Point) afterPoint = true;
      if (tokens_[i].kind != Kind::Digit) continue;
      (afterPoint ? decimals : integers).push_back(i);
    }
    const std::string digits = whole == "0" ? "" : whole;
    std::vector<std::string> shown(tokens_.size());
    for (std::size_t k = 0; k < integers.size(); ++k) {
      const std::size_t token = integers[integers.size() - 1 - k];
      shown[token] = k < digits.size() ? std::string(1, digits[digits.size() - 1 - k])
                                       : Padding(tokens_[token].digit);
    }
    std::string leading;  // digits beyond the placeholders, or all of them when there are none
    if (digits.size() > integers.size())
      leading = digits.substr(0, digits.size() - integers.size());
    if (!integers.empty()) {
      shown[integers.front()] = leading + shown[integers.front()];
      leading.clear();
    }
    if (grouping_ && !integers.empty()) {
      std::string all;
      for (std::size_t token : integers) all += shown[token];
      for (std::size_t token : integers) shown[token].clear();
      shown[integers.front()] = Grouped(all);
    }
    // Fraction digits: trailing zeros under # vanish and under ? become blanks.
    std::size_t significant = decimals.size();
    while (significant > 0 && fraction[significant - 1] == '0' &&
           tokens_[decimals[significant - 1]].digit != '0') {
      --significant;
    }
    for (std::size_t k = 0; k < decimals.size(); ++k) {
      shown[decimals[k]] =
          k < significant ? std::string(1, fraction[k]) : Padding(tokens_[decimals[k]].digit);
    }
    bool leadingPlaced = leading.empty();
    for (std::size_t i = first_; i < last_; ++i) {
      const FormatToken& token = tokens_[i];
      if (!leadingPlaced && (token.kind == Kind::Point || token.kind == Kind::Digit)) {
        out += leading;
        leadingPlaced = true;
      }
      if (token.kind == Kind::Digit) {
        out += shown[i];
      } else if (token.kind == Kind::Point) {
        out += '.';
      } else {
        EmitAround(token, out);
      }
    }
    if (!leadingPlaced) out += leading;
  }

 private:
  const std::vector<FormatToken>& tokens_;
  std::size_t first_;
  std::size_t last_;
  bool grouping_;
};

int DecimalPlaces(const std::vector<FormatToken>& tokens, std::size_t first, std::size_t last) {
  int places = 0;
  bool afterPoint = false;
  for (std::size_t i = first; i < last; ++i) {
    if (tokens[i].kind == Kind::Point) afterPoint = true;
    if (afterPoint && tokens[i].kind == Kind::Digit) ++places;
  }
  return places;
}

std::string Scientific(const FormatSection& section, double value) {
  const std::vector<FormatToken>& tokens = section.tokens;
  std::size_t exponentAt = 0;
  while (tokens[exponentAt].kind != Kind::Exponent) ++exponentAt;
  int integers = 0;
  bool hashes = false;
  for (std::size_t i = 0; i < exponentAt && tokens[i].kind != Kind::Point; ++i) {
    if (tokens[i].kind == Kind::Digit) {
      ++integers;
      hashes = hashes || tokens[i].digit == '#';
    }
  }
  const int decimals = DecimalPlaces(tokens, 0, exponentAt);
  int exponent = 0;
  DecimalDigits mantissa = RoundToDigits(0, decimals);
  if (value != 0) {
    const int magnitude = static_cast<int>(std::floor(std::log10(value)));
    const int step = hashes && integers > 1 ? integers : 1;
    exponent = hashes && integers > 1
                   ? static_cast<int>(std::floor(static_cast<double>(magnitude) / step)) * step
                   : magnitude - std::max(integers, 1) + 1;
    for (int attempt = 0; attempt < 2; ++attempt) {
      mantissa = RoundToDigits(value / std::pow(10.0, exponent), decimals);
      if (static_cast<int>(mantissa.whole.size()) <= std::max(integers, 1)) break;
      exponent += step;  // 9.995 rounded to 10.00: one place up
    }
  }
  std::string out;
  DigitLayout(tokens, 0, exponentAt, section.grouping).Emit(mantissa.whole, mantissa.fraction, out);
  const FormatToken& e = tokens[exponentAt];
  out += e.digit;
  if (exponent < 0) {
    out += '-';
  } else if (e.text == "+") {
    out += '+';
  }
  int width = 0;
  std::size_t end = exponentAt + 1;
  while (end < tokens.size() && tokens[end].kind == Kind::Digit) {
    width += tokens[end].digit == '0' ? 1 : 0;
    ++end;
  }
  std::string digits = std::to_string(std::abs(exponent));
  while (static_cast<int>(digits.size()) < std::max(width, 1)) digits.insert(digits.begin(), '0');
  out += digits;
  for (std::size_t i = end; i < tokens.size(); ++i) EmitAround(tokens[i], out);
  return out;
}

// The best fraction p/q for a value in [0, 1) with q at most `limit` (the first, and so the
// smallest, of equally good ones).
std::pair<double, double> BestFraction(double value, double limit) {
  double bestP = 0;
  double bestQ = 1;
  double bestError = value;
  for (double q = 1; q <= limit; ++q) {
    const double p = std::floor(value * q + 0.5);
    const double error = std::fabs(value - p / q);
    if (error < bestError - 1e-15) {
      bestError = error;
      bestP = p;
      bestQ = q;
      if (error == 0) break;
    }
  }
  return {bestP, bestQ};
}

std::string Fraction(const FormatSection& section, double value) {
  const std::vector<FormatToken>& tokens = section.tokens;
  std::size_t slash = 0;
  while (tokens[slash].kind != Kind::Slash) ++slash;
  std::size_t numeratorStart = slash;
  while (numeratorStart > 0 && tokens[numeratorStart - 1].kind == Kind::Digit) --numeratorStart;
  bool hasWhole = false;
  for (std::size_t i = 0; i < numeratorStart; ++i)
    hasWhole = hasWhole || tokens[i].kind == Kind::Digit;
  std::size_t denominatorEnd = slash + 1;
  int fixed = 0;
  int denominatorPlaces = 0;
  if (tokens[denominatorEnd].kind == Kind::Denominator) {
    fixed = tokens[denominatorEnd].count;
    ++denominatorEnd;
  } else {
    while (denominatorEnd < tokens.size() && tokens[denominatorEnd].kind == Kind::Digit) {
      ++denominatorPlaces;
      ++denominatorEnd;
    }
  }
  double whole = hasWhole ? std::floor(value) : 0;
  const double part = value - whole;
  double numerator = 0;
  double denominator = 1;
  if (fixed > 0) {
    denominator = fixed;
    numerator = std::floor(part * fixed + 0.5);
  } else {
    const auto best =
        BestFraction(part - std::floor(part), std::pow(10.0, std::min(denominatorPlaces, 5)) - 1);
    numerator = best.first + std::floor(part) * best.second;
    denominator = best.second;
  }
  if (hasWhole && numerator == denominator) {
    whole += 1;
    numerator = 0;
  }
  const bool blankFraction = hasWhole && numerator == 0;
  std::string out;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.0f", whole);
  const std::string wholeDigits = hasWhole && whole == 0 && blankFraction ? "0" : buffer;
  DigitLayout(tokens, 0, numeratorStart, section.grouping).Emit(wholeDigits, "", out);
  std::snprintf(buffer, sizeof buffer, "%.0f", numerator);
  std::string numeratorText;
  DigitLayout(tokens, numeratorStart, slash, false).Emit(buffer, "", numeratorText);
  std::snprintf(buffer, sizeof buffer, "%.0f", denominator);
  std::string denominatorText = buffer;
  // Denominator digits from the left; placeholders left over pad on the right.
  for (std::size_t i = slash + 1 + denominatorText.size(); fixed == 0 && i < denominatorEnd; ++i) {
    denominatorText += Padding(tokens[i].digit);
  }
  if (blankFraction) {
    out += std::string(numeratorText.size() + 1 + denominatorText.size(), ' ');
  } else {
    out += numeratorText + "/" + denominatorText;
  }
  for (std::size_t i = denominatorEnd; i < tokens.size(); ++i) EmitAround(tokens[i], out);
  return out;
}

}  // namespace

DecimalDigits RoundToDigits(double magnitude, int decimals) {
  DecimalDigits result{"0", std::string(static_cast<std::size_t>(decimals), '0')};
  if (magnitude == 0 || !std::isfinite(magnitude)) return result;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.14e", magnitude);
  std::string digits;
  digits += buffer[0];
  digits += std::string(buffer + 2, 14);
  const int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
  const int pointAt = exponent + 1;  // digits before the decimal point
  std::string whole;
  std::string fraction;
  if (pointAt <= 0) {
    whole = "0";
    fraction = std::string(static_cast<std::size_t>(-pointAt), '0') + digits;
  } else if (pointAt >= static_cast<int>(digits.size())) {
    whole = digits + std::string(static_cast<std::size_t>(pointAt) - digits.size(), '0');
  } else {
    whole = digits.substr(0, static_cast<std::size_t>(pointAt));
    fraction = digits.substr(static_cast<std::size_t>(pointAt));
  }
  const auto keep = static_cast<std::size_t>(decimals);
  bool roundUp = fraction.size() > keep && fraction[keep] >= '5';
  fraction.resize(keep, '0');
  std::string all = whole + fraction;
  for (std::size_t i = all.size(); roundUp && i > 0; --i) {
    if (all[i - 1] == '9') {
      all[i - 1] = '0';
    } else {
      ++all[i - 1];
      roundUp = false;
    }
  }
  if (roundUp) all.insert(all.begin(), '1');
  result.whole = all.substr(0, all.size() - keep);
  result.fraction = all.substr(all.size() - keep);
  const std::size_t firstDigit = result.whole.find_first_not_of('0');
  result.whole = firstDigit == std::string::npos ? "0" : result.whole.substr(firstDigit);
  return result;
}

std::optional<std::string> RenderNumber(const FormatSection& section, double magnitude) {
  double value = magnitude * std::pow(100.0, section.percent) / std::pow(1000.0, section.scaling);
  if (!std::isfinite(value)) return std::nullopt;
  if (section.scientific) return Scientific(section, value);
  if (section.fraction) return Fraction(section, value);
  const DecimalDigits digits =
      RoundToDigits(value, DecimalPlaces(section.tokens, 0, section.tokens.size()));
  std::string out;
  DigitLayout(section.tokens, 0, section.tokens.size(), section.grouping)
      .Emit(digits.whole, digits.fraction, out);
  return out;
}

std::string HashFill(int availablePixels) {
  if (availablePixels <= 0) return {};
  return std::string(static_cast<std::size_t>(std::max(1, availablePixels / 8)), '#');
}

}  // namespace sim::excel
