#pragma once
// Colours as a picture carries them: 8-bit red, green and blue.

#include <cstdint>

namespace sim::render {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

// Excel's colour number (R + 256·G + 65536·B) as a colour, and back.
inline constexpr Rgb FromColorNumber(std::int32_t color) {
  return Rgb{static_cast<std::uint8_t>(color & 0xFF),
             static_cast<std::uint8_t>((color >> 8) & 0xFF),
             static_cast<std::uint8_t>((color >> 16) & 0xFF)};
}
inline constexpr std::int32_t ColorNumber(Rgb c) { return c.r + 256 * c.g + 65536 * c.b; }

// The colour seen where fore covers the given share (0..1) of each pixel over back.
Rgb Blend(Rgb fore, Rgb back, double share);

}  // namespace sim::render
