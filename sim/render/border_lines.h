#pragma once
// Excel's cell border styles (line style and weight) as the strokes its screen draws: a
// hairline dotted, thin 1 px, medium 2 px, thick 3 px, dashes by style, a double line as two
// 1 px lines with a 1 px gap.

#include <cstdint>
#include <optional>

#include "sim/render/scene.h"

namespace sim::render {

struct BorderLook {
  std::int32_t lineStyle = -4142;  // xlNone
  std::int32_t weight = 2;         // xlThin
  Rgb color = kBlack;
  bool Drawn() const { return lineStyle != -4142; }
  bool operator==(const BorderLook&) const = default;
};

struct BorderStroke {
  Stroke stroke;      // for a double line, each of its two lines
  bool twin = false;  // a double line
  double Thickness() const { return twin ? 3 : stroke.width; }
};

// nullopt for xlNone (and line styles that are none).
std::optional<BorderStroke> BorderStrokeOf(const BorderLook& border);

// Draws the border along one cell edge. The edge lies on the pixel line at `at` (a row for a
// horizontal edge, a column for a vertical one) from pixel `from` to pixel `to`, both included;
// thicker lines are centred on it and reach past the ends by half their thickness so that
// corners join.
void AddHorizontalBorder(Scene& scene, const BorderStroke& border, int at, int from, int to);
void AddVerticalBorder(Scene& scene, const BorderStroke& border, int at, int from, int to);

}  // namespace sim::render
