#pragma once
// Test-side readers of picture files: GIF, JPEG and PNG decoded by the libraries' own
// decoders, EMF read back record by record.

#include <cstdint>
#include <string>
#include <vector>

#include "sim/render/raster.h"
#include "sim/render/scene.h"

namespace kiravel::testing {

using Bytes = std::vector<std::uint8_t>;

// Throw std::runtime_error for bytes their library refuses.
sim::render::Raster DecodePng(const Bytes& bytes);
sim::render::Raster DecodeJpeg(const Bytes& bytes);
struct DecodedGif {
  sim::render::Raster pixels;
  int paletteSize = 0;  // entries of the colour table the picture uses
};
DecodedGif DecodeGif(const Bytes& bytes);
sim::render::Raster Decode(const Bytes& bytes);  // by the file's signature

struct EmfRecord {
  std::uint32_t type = 0;
  std::vector<std::uint8_t> body;  // the whole record, type and size included
  std::uint32_t U32(std::size_t offset) const;
  std::int32_t I32(std::size_t offset) const { return static_cast<std::int32_t>(U32(offset)); }
};
struct EmfFile {
  std::vector<EmfRecord> records;
  std::int32_t boundsLeft = 0, boundsTop = 0, boundsRight = 0, boundsBottom = 0;  // device units
  std::int32_t frameRight = 0, frameBottom = 0;                                   // 0.01 mm
  std::uint32_t headerBytes = 0, headerRecords = 0;
  // The texts of every EMR_EXTTEXTOUTW, decoded to UTF-8, and every font's face name.
  std::vector<std::string> Texts() const;
  std::vector<std::string> FaceNames() const;
  std::size_t Count(std::uint32_t type) const;
};
// Throws std::runtime_error when a record runs past the end or the header is not an EMF's.
EmfFile ReadEmf(const Bytes& bytes);

inline constexpr std::uint32_t kEmrHeader = 1, kEmrPolygon = 3, kEmrPolyline = 4, kEmrEof = 14,
                               kEmrRectangle = 43, kEmrEllipse = 42, kEmrLineTo = 54,
                               kEmrExtCreateFontIndirectW = 82, kEmrExtTextOutW = 84,
                               kEmrStretchDiBits = 81, kEmrCreateBrushIndirect = 39,
                               kEmrCreateDibPatternBrushPt = 94, kEmrExtCreatePen = 95;

// How many pixels of the box are darker than the threshold on every channel (ink of text).
int CountInk(const sim::render::Raster& r, int x0, int y0, int x1, int y1, int threshold = 128);

Bytes ReadFileBytes(const std::string& path);

// An empty white canvas of that size, for tests that draw onto it.
inline sim::render::Scene BlankScene(int width, int height) {
  sim::render::Scene scene;
  scene.width = width;
  scene.height = height;
  return scene;
}

}  // namespace kiravel::testing

namespace kiravel::testing {

// Plays an enhanced metafile back into pixels, as a viewer would show it: the records the
// simulation writes (rectangles, lines, polygons, polylines, ellipses, solid brushes, pens,
// fonts and EXTTEXTOUTW texts, clipping) drawn again through the renderer. A pattern brush is
// played as its first pixel's colour; dashed pens as one dash pattern.
sim::render::Raster PlayEmf(const Bytes& bytes);

}  // namespace kiravel::testing
