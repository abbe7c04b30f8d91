#pragma once
// Draws a display list into pixels with cairo (Pango for the text). Lines and fills are drawn
// without anti-aliasing, as GDI draws cells; text, ellipses and slanted lines are smoothed.

#include "sim/render/raster.h"
#include "sim/render/scene.h"

namespace sim::render {

// RenderError when the canvas is empty or larger than kMaxCanvasPixels a side.
Raster Paint(const Scene& scene);

}  // namespace sim::render
