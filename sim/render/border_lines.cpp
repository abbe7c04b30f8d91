#include "sim/render/border_lines.h"

#include "addin/core/xl_constants.h"

namespace sim::render {

namespace xl = kiravel::xl;

std::optional<BorderStroke> BorderStrokeOf(const BorderLook& border) {
  const double width = border.weight == xl::xlMedium ? 2 : border.weight == xl::xlThick ? 3 : 1;
  BorderStroke out;
  out.stroke.color = border.color;
  out.stroke.width = width;
  switch (border.lineStyle) {
    case xl::xlContinuous:
      out.stroke.dash = border.weight == xl::xlHairline ? Dash::kHair : Dash::kSolid;
      break;
    case xl::xlDash:
      out.stroke.dash = Dash::kDash;
      break;
    case xl::xlDot:
      out.stroke.dash = Dash::kDot;
      break;
    case xl::xlDashDot:
      out.stroke.dash = Dash::kDashDot;
      break;
    case xl::xlDashDotDot:
      out.stroke.dash = Dash::kDashDotDot;
      break;
    case xl::xlSlantDashDot:
      out.stroke.dash = Dash::kDashDot;
      out.stroke.width = 2;
      break;
    case xl::xlDouble:
      out.stroke.width = 1;
      out.twin = true;
      break;
    default:
      return std::nullopt;
  }
  return out;
}

namespace {

// The centre of a line of the given whole-pixel width lying on pixel line `at`.
double Centre(int at, double width) {
  const int w = static_cast<int>(width);
  return w % 2 == 1 ? at + 0.5 : static_cast<double>(at);
}

}  // namespace

void AddHorizontalBorder(Scene& scene, const BorderStroke& border, int at, int from, int to) {
  const double reach = static_cast<double>(static_cast<int>(border.Thickness()) - 1) / 2;
  const double x0 = from - reach, x1 = to + 1 + reach;
  if (border.twin) {
    scene.Add(Line{Point{x0, at - 0.5}, Point{x1, at - 0.5}, border.stroke});
    scene.Add(Line{Point{x0, at + 1.5}, Point{x1, at + 1.5}, border.stroke});
    return;
  }
  const double y = Centre(at, border.stroke.width);
  scene.Add(Line{Point{x0, y}, Point{x1, y}, border.stroke});
}

void AddVerticalBorder(Scene& scene, const BorderStroke& border, int at, int from, int to) {
  const double reach = static_cast<double>(static_cast<int>(border.Thickness()) - 1) / 2;
  const double y0 = from - reach, y1 = to + 1 + reach;
  if (border.twin) {
    scene.Add(Line{Point{at - 0.5, y0}, Point{at - 0.5, y1}, border.stroke});
    scene.Add(Line{Point{at + 1.5, y0}, Point{at + 1.5, y1}, border.stroke});
    return;
  }
  const double x = Centre(at, border.stroke.width);
  scene.Add(Line{Point{x, y0}, Point{x, y1}, border.stroke});
}

}  // namespace sim::render
