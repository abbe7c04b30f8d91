#include "sim/render/fill_patterns.h"

#include <bit>

namespace sim::render {

namespace {

constexpr PatternMask Repeat4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
  return PatternMask{a, b, c, d, a, b, c, d};
}

}  // namespace

std::optional<PatternMask> PatternMaskOf(std::int32_t p) {
  using namespace pattern;
  switch (p) {
    case kGray75:
      return Repeat4(0xDD, 0x77, 0xDD, 0x77);
    case kGray50:
      return Repeat4(0xAA, 0x55, 0xAA, 0x55);
    case kGray25:
      return Repeat4(0x88, 0x22, 0x88, 0x22);
    case kGray16:
      return Repeat4(0x88, 0x00, 0x22, 0x00);
    case kGray8:
      return PatternMask{0x88, 0x00, 0x00, 0x00, 0x22, 0x00, 0x00, 0x00};
    case kHorizontal:
      return Repeat4(0xFF, 0xFF, 0x00, 0x00);
    case kVertical:
      return Repeat4(0xCC, 0xCC, 0xCC, 0xCC);
    case kDown:
      return Repeat4(0xCC, 0x66, 0x33, 0x99);
    case kUp:
      return Repeat4(0x33, 0x66, 0xCC, 0x99);
    case kChecker:
      return Repeat4(0xCC, 0xCC, 0x33, 0x33);
    case kSemiGray75:
      return Repeat4(0xEE, 0xBB, 0xEE, 0xBB);
    case kLightHorizontal:
      return Repeat4(0xFF, 0x00, 0x00, 0x00);
    case kLightVertical:
      return Repeat4(0x88, 0x88, 0x88, 0x88);
    case kLightDown:
      return Repeat4(0x88, 0x44, 0x22, 0x11);
    case kLightUp:
      return Repeat4(0x11, 0x22, 0x44, 0x88);
    case kGrid:
      return Repeat4(0xFF, 0x88, 0x88, 0x88);
    case kCrissCross:
      return Repeat4(0x88, 0x55, 0x22, 0x55);
    default:
      return std::nullopt;
  }
}

double PatternCoverage(std::int32_t p) {
  const auto mask = PatternMaskOf(p);
  if (!mask) return 1;
  int bits = 0;
  for (std::uint8_t row : *mask) bits += std::popcount(row);
  return bits / 64.0;
}

}  // namespace sim::render
