#pragma once
// A picture that cannot be drawn or encoded (a canvas too large, a library that failed).

#include <stdexcept>
#include <string>

namespace sim::render {

class RenderError : public std::runtime_error {
 public:
  explicit RenderError(const std::string& what) : std::runtime_error(what) {}
};

// Canvases are at most this many pixels a side (Excel's export filters refuse larger ones).
inline constexpr int kMaxCanvasPixels = 32767;

}  // namespace sim::render
