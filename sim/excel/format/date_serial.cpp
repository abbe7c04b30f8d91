#include "sim/excel/format/date_serial.h"

#include <cmath>

namespace sim::excel {

namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (Howard Hinnant's algorithm).
long DaysFromCivil(long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

CivilDate CivilFromDays(long z) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long y = static_cast<long>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

const long kDay0 = DaysFromCivil(1899, 12, 31);  // serial 0

}  // namespace

double DateSerial(int year, int month, int day) {
  if (year == 1900 && month == 2 && day == 29) return 60;
  long serial = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kDay0;
  if (serial >= 60) ++serial;  // Excel's phantom 1900/2/29
  return static_cast<double>(serial);
}

CivilDate SerialToDate(double serial) {
  long days = static_cast<long>(std::floor(serial));
  if (days == 0) return {1900, 1, 0};
  if (days == 60) return {1900, 2, 29};
  if (days > 60) --days;
  return CivilFromDays(kDay0 + days);
}

}  // namespace sim::excel
