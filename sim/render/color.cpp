#include "sim/render/color.h"

#include <cmath>

namespace sim::render {

Rgb Blend(Rgb fore, Rgb back, double share) {
  const auto mix = [share](std::uint8_t f, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(f * share + b * (1 - share)));
  };
  return Rgb{mix(fore.r, back.r), mix(fore.g, back.g), mix(fore.b, back.b)};
}

}  // namespace sim::render
