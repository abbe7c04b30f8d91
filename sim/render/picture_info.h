#pragma once
// What a picture file is, read from its first bytes: its format and its size in pixels
// (for an EMF, the size of its bounds in device units).

#include <optional>

#include "sim/render/encoders.h"

namespace sim::render {

struct PictureInfo {
  PictureFormat format;
  int width = 0;
  int height = 0;
};

// nullopt for bytes that are none of the four formats (or are cut short).
std::optional<PictureInfo> InspectPicture(const Bytes& bytes);

}  // namespace sim::render
