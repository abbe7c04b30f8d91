#pragma once
// Excel's cell fill patterns (XlPattern) as the 8 x 8 masks its screen draws them with.

#include <array>
#include <cstdint>
#include <optional>

namespace sim::render {

namespace pattern {
inline constexpr std::int32_t kNone = -4142;
inline constexpr std::int32_t kSolid = 1;
inline constexpr std::int32_t kGray75 = -4126;
inline constexpr std::int32_t kGray50 = -4125;
inline constexpr std::int32_t kGray25 = -4124;
inline constexpr std::int32_t kGray16 = 17;
inline constexpr std::int32_t kGray8 = 18;
inline constexpr std::int32_t kHorizontal = -4128;
inline constexpr std::int32_t kVertical = -4166;
inline constexpr std::int32_t kDown = -4121;
inline constexpr std::int32_t kUp = -4162;
inline constexpr std::int32_t kChecker = 9;
inline constexpr std::int32_t kSemiGray75 = 10;
inline constexpr std::int32_t kLightHorizontal = 11;
inline constexpr std::int32_t kLightVertical = 12;
inline constexpr std::int32_t kLightDown = 13;
inline constexpr std::int32_t kLightUp = 14;
inline constexpr std::int32_t kGrid = 15;
inline constexpr std::int32_t kCrissCross = 16;
}  // namespace pattern

// Row by row from the top; bit 7 is the leftmost pixel, a set bit shows the fore colour.
using PatternMask = std::array<std::uint8_t, 8>;

// The mask of a pattern; nullopt for solid and for numbers that are no pattern (drawn solid).
std::optional<PatternMask> PatternMaskOf(std::int32_t pattern);

// The share of fore pixels in the pattern (1 for solid).
double PatternCoverage(std::int32_t pattern);

}  // namespace sim::render
