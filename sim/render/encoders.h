#pragma once
// Picture files from pixels or from a display list: PNG (libpng), GIF with a 256-colour
// palette as Excel's GIF filter writes it (giflib), JPEG (libjpeg-turbo), and enhanced
// metafiles (libUEMF). All at 96 dpi.

#include <cstdint>
#include <string>
#include <vector>

#include "sim/render/raster.h"
#include "sim/render/scene.h"

namespace sim::render {

using Bytes = std::vector<std::uint8_t>;

enum class PictureFormat { kGif, kJpeg, kPng, kEmf };

Bytes EncodePng(const Raster& raster);
// Exact colours when the picture has at most 256; else its 256 most frequent colours, the
// others mapped to the nearest of them.
Bytes EncodeGif(const Raster& raster);
Bytes EncodeJpeg(const Raster& raster, int quality = 90);
// The display list as EMF records: header with bounds and frame, pens, brushes, fonts, text,
// lines, polygons, ellipses, fills, pictures and clipping.
Bytes EncodeEmf(const Scene& scene);

// The scene in the format: painted for the raster formats, written as records for EMF.
Bytes EncodePicture(const Scene& scene, PictureFormat format);

// "GIF", "JPG", "PNG", "EMF" (Excel's filter names and the add-in's format codes).
std::string FormatCode(PictureFormat format);

}  // namespace sim::render
