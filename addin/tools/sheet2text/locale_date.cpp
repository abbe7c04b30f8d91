#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

#include "addin/tools/sheet2text/locale_text.h"

namespace kiravel::sheet2text {
namespace {

struct Date {
  int year = 0;  // 0: no year given (any year will do, so 29 February is allowed)
  int month = 0;
  int day = 1;
};

int Number(const std::ssub_match& match) {
  return match.matched ? std::atoi(match.str().c_str()) : -1;
}

// A year as written: two digits mean 1930-2029, as the locale's two-digit year window does.
int FullYear(const std::ssub_match& match) {
  const int year = Number(match);
  return match.length() <= 2 ? (year < 30 ? 2000 + year : 1900 + year) : year;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool Valid(const Date& date) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (date.month < 1 || date.month > 12 || date.day < 1) return false;
  if (date.year != 0 && (date.year < 100 || date.year > 9999)) return false;
  if (date.month == 2 && date.year != 0 && !IsLeap(date.year)) return date.day <= 28;
  return date.day <= kDays[date.month - 1];
}

int MonthFromName(const std::string& name) {
  static const char* const kMonths[] = {"january",   "february", "march",    "april",
                                        "may",       "june",     "july",     "august",
                                        "september", "october",  "november", "december"};
  for (int m = 0; m < 12; ++m) {
    const std::string full = kMonths[m];
    if (name == full || (name.size() == 3 && full.compare(0, 3, name) == 0)) return m + 1;
  }
  return 0;
}

bool ReadsAsDatePart(const std::string& text) {
  static const std::regex kNumeric(R"((\d{1,4})[/.\-](\d{1,2})(?:[/.\-](\d{1,4}))?)");
  static const std::regex kDayMonthName(R"((\d{1,2})[\- ]([a-z]{3,9})(?:[\- ,]+(\d{2,4}))?)");
  static const std::regex kMonthNameFirst(R"(([a-z]{3,9})[\- ](\d{1,4})(?:,? *(\d{2,4}))?)");
  static const std::regex kJapanese(
      "(?:(明治|大正|昭和|平成|令和)(\\d{1,2}|元)|(\\d{1,4}))年(?:(\\d{1,2})月(?:(\\d{1,2})日)?)?");
  static const std::regex kMonthDayJapanese("(\\d{1,2})月(\\d{1,2})日");
  static const std::regex kEraLetter(R"([mtshr](\d{1,2})[/.\-](\d{1,2})[/.\-](\d{1,2}))");
  std::smatch m;
  if (std::regex_match(text, m, kNumeric)) {
    if (!m[3].matched) {  // two numbers: month/day, day/month or year/month
      const int a = Number(m[1]), b = Number(m[2]);
      return Valid({0, a, b}) || Valid({0, b, a}) || (m[1].length() >= 3 && Valid({a, b, 1}));
    }
    // Year first as the locale writes it, or month/day/year and day/month/year.
    return Valid({FullYear(m[1]), Number(m[2]), Number(m[3])}) ||
           Valid({FullYear(m[3]), Number(m[1]), Number(m[2])}) ||
           Valid({FullYear(m[3]), Number(m[2]), Number(m[1])});
  }
  if (std::regex_match(text, m, kDayMonthName)) {
    const int month = MonthFromName(m[2].str());
    return month != 0 && Valid({m[3].matched ? FullYear(m[3]) : 0, month, Number(m[1])});
  }
  if (std::regex_match(text, m, kMonthNameFirst)) {
    const int month = MonthFromName(m[1].str());
    if (month == 0) return false;
    if (m[3].matched) return Valid({FullYear(m[3]), month, Number(m[2])});
    // "Jan 5" is a day, "Jan-24" or "Jan 2024" a year.
    return Valid({0, month, Number(m[2])}) || Valid({FullYear(m[2]), month, 1});
  }
  if (std::regex_match(text, m, kJapanese)) {
    int year = 2000;  // an era year: any leap year keeps 29 February possible
    if (m[3].matched) {
      year = Number(m[3]);
    } else if (m[2].str() != "元" && (Number(m[2]) < 1)) {
      return false;
    }
    if (!m[4].matched) return false;  // a year alone is no date
    return Valid({m[3].matched ? year : 0, Number(m[4]), m[5].matched ? Number(m[5]) : 1});
  }
  if (std::regex_match(text, m, kMonthDayJapanese)) return Valid({0, Number(m[1]), Number(m[2])});
  if (std::regex_match(text, m, kEraLetter)) {
    return Number(m[1]) >= 1 && Valid({0, Number(m[2]), Number(m[3])});
  }
  return false;
}

bool TimeInRange(int hour, int minute, int second, bool twelveHour) {
  if (minute > 59 || second > 59) return false;
  return twelveHour ? hour <= 12 : hour <= 23;
}

bool ReadsAsTimePart(const std::string& text) {
  static const std::regex kColon(
      "(午前|午後)? *(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))? *(am|pm|a|p)?");
  static const std::regex kHourOnly(R"((\d{1,2}) *(am|pm|a|p))");
  static const std::regex kJapanese("(午前|午後)? *(\\d{1,2})時(?:(\\d{1,2})分(?:(\\d{1,2})秒)?)?");
  std::smatch m;
  if (std::regex_match(text, m, kColon)) {
    const bool twelveHour = m[1].matched || m[5].matched;
    return !(m[1].matched && m[5].matched) &&
           TimeInRange(Number(m[2]), Number(m[3]), m[4].matched ? Number(m[4]) : 0, twelveHour);
  }
  if (std::regex_match(text, m, kHourOnly)) return TimeInRange(Number(m[1]), 0, 0, true);
  if (std::regex_match(text, m, kJapanese)) {
    return TimeInRange(Number(m[2]), m[3].matched ? Number(m[3]) : 0,
                       m[4].matched ? Number(m[4]) : 0, m[1].matched);
  }
  return false;
}

}  // namespace

bool ReadsAsDate(std::string_view text) {
  std::string normal = NormalizeWidthAndCase(text);
  // Every date and time form has a digit; most texts are ruled out before any pattern runs.
  if (normal.find_first_of("0123456789") == std::string::npos) return false;
  const auto first = normal.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  normal = normal.substr(first, normal.find_last_not_of(' ') - first + 1);
  if (ReadsAsDatePart(normal) || ReadsAsTimePart(normal)) return true;
  // A date and a time, separated by blanks (or directly after a Japanese date's 日).
  for (std::size_t at = 0; at < normal.size(); ++at) {
    std::size_t dateEnd = at;
    if (normal.compare(at, 3, "日") == 0) {
      dateEnd = at + 3;
    } else if (normal[at] != ' ') {
      continue;
    }
    const auto timeStart = normal.find_first_not_of(' ', dateEnd);
    if (timeStart == std::string::npos) break;
    if (ReadsAsDatePart(normal.substr(0, dateEnd)) && ReadsAsTimePart(normal.substr(timeStart))) {
      return true;
    }
  }
  return false;
}

}  // namespace kiravel::sheet2text
