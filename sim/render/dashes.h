#pragma once
// The on and off lengths of a dashed stroke, in pixels, as Excel's screen draws them: a thin
// line's dashes at their own size, a wider line's stretched by its width.

#include <vector>

#include "sim/render/scene.h"

namespace sim::render {

// Empty for a solid stroke.
std::vector<double> DashLengths(const Stroke& stroke);

}  // namespace sim::render
