#pragma once
// Whether a cell's displayed text reads as a number or as a date or time under the rules of
// the Japanese system locale, as the runtime's IsNumeric and IsDate read it.

#include <string>
#include <string_view>

namespace kiravel::sheet2text {

// Full-width ASCII forms (０-９, Ａ-ｚ, full-width punctuation, the ideographic space, ￥)
// become their ASCII forms and ASCII letters lower case, so that both readings accept what
// the locale accepts in either width.
std::string NormalizeWidthAndCase(std::string_view text);

// Numbers: optional blanks around; a sign (leading, or a pair of parentheses); a currency sign
// ¥ (code page 932's backslash) before or after the sign; digits with comma grouping; a decimal
// point; an exponent with E or D. Also hexadecimal "&H..." and octal "&O..." literals.
bool ReadsAsNumber(std::string_view text);

// Dates and times: year/month/day with "/", "-" or "." (also month/day and year/month),
// English month names ("5-Jan-24", "Jan 5, 2024"), "2024年1月5日", era forms ("平成6年1月5日",
// "H6.1.5"), times "12:30", "12:30:45", "12時30分", with AM/PM or 午前/午後, and a date
// followed by a time. Month, day, hour, minute and second must be in range.
bool ReadsAsDate(std::string_view text);

}  // namespace kiravel::sheet2text
