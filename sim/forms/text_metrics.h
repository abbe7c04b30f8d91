#pragma once
// The headless dialog font: half-width characters 4.5 points wide, the others 9, lines 11.25
// points high (MS UI Gothic 9 at 96 dpi, rounded to whole pixels). Lines break at line feeds
// and, with a wrap width, before the character that would cross it.

#include <string>

#include "addin/shared/forms/dialog_toolkit.h"

namespace sim::forms {

inline constexpr double kHalfWidthPoints = 4.5;
inline constexpr double kFullWidthPoints = 9.0;
inline constexpr double kLineHeightPoints = 11.25;

kiravel::forms::TextExtent MeasureDialogText(const std::string& text, double wrapWidth);

}  // namespace sim::forms
