// The simulation built for Windows has no cairo, Pango, libpng, giflib, libjpeg or libUEMF: it
// builds the same display lists, but painting and writing picture files raise a RenderError,
// and texts are measured by a fixed rule (a full-width character one em, any other half an em)
// where the Linux build asks Pango. Display lists, their sizes and the clipboard's descriptions
// are the same on both; the pictures themselves exist only on Linux.

#include <string>
#include <string_view>

#include "sim/render/encoders.h"
#include "sim/render/painter.h"
#include "sim/render/render_error.h"
#include "sim/render/text_layout.h"

namespace sim::render {

namespace {

[[noreturn]] void NoDrawing(const char* what) {
  throw RenderError(std::string(what) +
                    ": the simulation built for Windows draws no pictures (cairo and Pango are "
                    "on Linux only)");
}

}  // namespace

std::string StandInFamily(std::string_view windowsFontName) {
  return std::string(windowsFontName);
}

double TextAdvance(const Font& font, std::string_view text) {
  const double em = font.sizePoints * kPixelsPerPoint;
  double width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Half-width katakana (U+FF61-FF9F, EF BD A1 to EF BE 9F) are half an em too.
    const bool halfKana = length == 3 && lead == 0xEF && i + 1 < text.size() &&
                          (static_cast<unsigned char>(text[i + 1]) == 0xBD ||
                           static_cast<unsigned char>(text[i + 1]) == 0xBE);
    width += length == 1 || halfKana ? em / 2 : em;
    i += length;
  }
  return width;
}

TextLayout LayOutText(const TextRun&) { NoDrawing("laying out text"); }
Raster Paint(const Scene&) { NoDrawing("painting"); }
Bytes EncodePng(const Raster&) { NoDrawing("PNG"); }
Bytes EncodeGif(const Raster&) { NoDrawing("GIF"); }
Bytes EncodeJpeg(const Raster&, int) { NoDrawing("JPEG"); }
Bytes EncodeEmf(const Scene&) { NoDrawing("EMF"); }

}  // namespace sim::render
