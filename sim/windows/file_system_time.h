#pragma once
// File times of the simulated machine: 100-nanosecond ticks since 1601-01-01 (Windows'
// FILETIME count) and the "YYYY-MM-DDTHH:MM:SS" text the machine description uses.

#include <cstdint>
#include <optional>
#include <string>

#include "addin/shared/win/file_system.h"

namespace sim::windows {

inline constexpr std::int64_t kTicksPerSecond = 10'000'000;

struct CivilTime {
  int year = 1601, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

std::int64_t TicksFromCivil(const CivilTime& time);
CivilTime CivilFromTicks(std::int64_t ticks);

// nullopt unless the text is a valid date and time in that exact form.
std::optional<std::int64_t> ParseFileDate(const std::string& text);
std::string FormatFileDate(std::int64_t ticks);

kiravel::win::FileTime ToFileTime(std::int64_t ticks);
std::int64_t FromFileTime(const kiravel::win::FileTime& time);

}  // namespace sim::windows
