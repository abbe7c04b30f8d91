#pragma once
// Pixels: 24-bit RGB, row by row from the top.

#include <cstdint>
#include <vector>

#include "sim/render/color.h"

namespace sim::render {

struct Raster {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width * height * 3

  Raster() = default;
  Raster(int w, int h, Rgb fill = kWhite);
  Rgb At(int x, int y) const;
  void Set(int x, int y, Rgb c);
};

}  // namespace sim::render
