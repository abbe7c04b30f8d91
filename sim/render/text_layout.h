#pragma once
// Text set in the Japanese font that stands in for the Windows fonts (IPA P Gothic for
// MS PGothic, ...), laid out by Pango at 96 dpi. The raster painter and the metafile writer
// both place text by this one layout, line by line.

#include <string>
#include <string_view>
#include <vector>

#include "sim/render/scene.h"

namespace sim::render {

// The installed family that draws a Windows font name: the IPA fonts for the Japanese Gothic
// and Mincho faces (proportional for the "P" ones), IPA P Gothic for every other name.
std::string StandInFamily(std::string_view windowsFontName);

inline constexpr double kPixelsPerPoint = 96.0 / 72.0;

struct TextLine {
  std::string text;
  double x = 0;                  // left end of the line
  double baseline = 0;           // y of the baseline
  double width = 0;              // advance of the whole line
  std::vector<double> advances;  // one per UTF-16 code unit, summing to width
};

struct TextLayout {
  double pixelSize = 0;  // the font's em size in pixels, after shrinking
  double ascent = 0;
  double descent = 0;
  std::vector<TextLine> lines;
};

// Lays the run out in its box (text boxes inset by indentPixels on the aligned side).
TextLayout LayOutText(const TextRun& run);

// The advance of a one-line text in the font, in pixels.
double TextAdvance(const Font& font, std::string_view text);

}  // namespace sim::render
