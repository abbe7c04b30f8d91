#include "sim/render/dashes.h"

#include <algorithm>

namespace sim::render {

std::vector<double> DashLengths(const Stroke& stroke) {
  std::vector<double> lengths;
  switch (stroke.dash) {
    case Dash::kSolid:
      return lengths;
    case Dash::kHair:
      lengths = {1, 1};
      break;
    case Dash::kDot:
      lengths = {2, 2};
      break;
    case Dash::kDash:
      lengths = {6, 2};
      break;
    case Dash::kDashDot:
      lengths = {6, 2, 2, 2};
      break;
    case Dash::kDashDotDot:
      lengths = {6, 2, 2, 2, 2, 2};
      break;
  }
  const double scale = std::max(1.0, stroke.width);
  for (double& l : lengths) l *= scale;
  return lengths;
}

}  // namespace sim::render
