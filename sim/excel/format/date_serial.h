#pragma once
// Excel's date serial numbers (1900 date system): 1 is 1900/1/1, 60 is the 1900/2/29 that
// Excel counts although it never was, the fraction is the time of day.

namespace sim::excel {

struct CivilDate {
  int year = 1900;
  int month = 1;
  int day = 1;
};

double DateSerial(int year, int month, int day);
// The date part of a serial (serial 60 gives 1900/2/29; serial 0 gives 1900/1/0 as Excel shows).
CivilDate SerialToDate(double serial);

}  // namespace sim::excel
