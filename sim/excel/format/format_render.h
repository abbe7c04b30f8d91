#pragma once
// The pieces CellText puts together: a section of a number format applied to a number (its sign
// left to the caller), a date, General, and the Japanese numerals of [DBNum1]-[DBNum3].
// A "*x" fill comes out as kFillMark followed by x, for the caller to widen or drop.

#include <optional>
#include <string>

#include "sim/excel/format/number_format.h"

namespace sim::excel {

inline constexpr char kFillMark = '\x01';

// Digits of a number rounded half away from zero to `decimals` places on its 15 significant
// digits: the whole part without leading zeros ("0" for none), the fraction part exactly
// `decimals` long.
struct DecimalDigits {
  std::string whole;
  std::string fraction;
};
DecimalDigits RoundToDigits(double magnitude, int decimals);

// A number section applied to magnitude >= 0 (digits, percent, scaling, scientific, fractions);
// nothing when the percent signs scale it past the largest number.
std::optional<std::string> RenderNumber(const FormatSection& section, double magnitude);
// A date section applied to a serial; nothing for serials before 0 or after 9999/12/31.
std::optional<std::string> RenderDate(const FormatSection& section, double serial);
// General: at most 11 characters, rounded to fit `availablePixels`, then scientific, then "#".
std::string GeneralNumber(double value, int availablePixels);
// The digits of a shown number as [DBNum1] kanji with units, [DBNum2] 大字 or [DBNum3]
// full-width digits.
std::string JapaneseNumerals(const std::string& text, int dbnum);
// As many "#" as fit the width (at least one), or "" for no width.
std::string HashFill(int availablePixels);

}  // namespace sim::excel
