#include "sim/excel/model/palette.h"

#include <cstddef>
#include <limits>

namespace sim::excel {

namespace {

constexpr int32_t Rgb(uint32_t rrggbb) {
  const uint32_t red = (rrggbb >> 16) & 0xFF;
  const uint32_t green = (rrggbb >> 8) & 0xFF;
  const uint32_t blue = rrggbb & 0xFF;
  return static_cast<int32_t>(red + 256 * green + 65536 * blue);
}

constexpr Palette MakeDefault() {
  constexpr uint32_t kColors[56] = {
      0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,
      0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,
      0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,
      0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,
      0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,
      0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,
      0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333};
  Palette palette{};
  for (int i = 0; i < 56; ++i) palette[static_cast<std::size_t>(i)] = Rgb(kColors[i]);
  return palette;
}

int64_t Distance(int32_t a, int32_t b) {
  int64_t sum = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int64_t d = ((a >> shift) & 0xFF) - ((b >> shift) & 0xFF);
    sum += d * d;
  }
  return sum;
}

}  // namespace

const Palette& DefaultPalette() {
  static constexpr Palette kDefault = MakeDefault();
  return kDefault;
}

int32_t NearestColorIndex(const Palette& palette, int32_t color) {
  int32_t best = 1;
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const int64_t d = Distance(palette[i], color);
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<int32_t>(i) + 1;
    }
  }
  return best;
}

}  // namespace sim::excel
