#include <gif_lib.h>

#include <algorithm>
#include <map>
#include <string>

#include "sim/render/encoders.h"
#include "sim/render/render_error.h"

namespace sim::render {

namespace {

constexpr int kPaletteSize = 256;

int AppendGifBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* out = static_cast<Bytes*>(gif->UserData);
  out->insert(out->end(), data, data + length);
  return length;
}

std::vector<GifByteType> MedianCut(const Raster& raster, ColorMapObject* map) {
  const std::size_t count = static_cast<std::size_t>(raster.width) * raster.height;
  std::vector<GifByteType> red(count), green(count), blue(count), indexes(count);
  for (std::size_t i = 0; i < count; ++i) {
    red[i] = raster.rgb[i * 3];
    green[i] = raster.rgb[i * 3 + 1];
    blue[i] = raster.rgb[i * 3 + 2];
  }
  int size = kPaletteSize;
  if (GifQuantizeBuffer(static_cast<unsigned>(raster.width), static_cast<unsigned>(raster.height),
                        &size, red.data(), green.data(), blue.data(), indexes.data(),
                        map->Colors) == GIF_ERROR) {
    throw RenderError("giflib could not reduce the picture to 256 colours");
  }
  return indexes;
}

std::uint32_t KeyOf(const Raster& raster, std::size_t i) {
  return (std::uint32_t{raster.rgb[i * 3]} << 16) | (std::uint32_t{raster.rgb[i * 3 + 1]} << 8) |
         raster.rgb[i * 3 + 2];
}

int Distance(std::uint32_t a, std::uint32_t b) {
  const int dr = static_cast<int>((a >> 16) & 0xFF) - static_cast<int>((b >> 16) & 0xFF);
  const int dg = static_cast<int>((a >> 8) & 0xFF) - static_cast<int>((b >> 8) & 0xFF);
  const int db = static_cast<int>(a & 0xFF) - static_cast<int>(b & 0xFF);
  return dr * dr + dg * dg + db * db;
}

// The picture as palette indexes. A picture of at most 256 colours keeps them all. A picture
// whose 256 most frequent colours cover nearly all of it (cells and shapes: fills, lines and the
// background, with smoothed edges of text and curves) keeps those exactly and gives every other
// colour the nearest of them; any other (a pasted photograph) gets a median cut.
std::vector<GifByteType> IndexColours(const Raster& raster, ColorMapObject* map) {
  const std::size_t count = static_cast<std::size_t>(raster.width) * raster.height;
  std::map<std::uint32_t, std::size_t> frequency;
  for (std::size_t i = 0; i < count; ++i) ++frequency[KeyOf(raster, i)];
  std::vector<std::pair<std::size_t, std::uint32_t>> byUse;
  for (const auto& [key, uses] : frequency) byUse.emplace_back(uses, key);
  std::sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  if (byUse.size() > kPaletteSize) {
    std::size_t covered = 0;
    for (std::size_t n = 0; n < kPaletteSize; ++n) covered += byUse[n].first;
    if (covered * 10 < count * 9) return MedianCut(raster, map);
    byUse.resize(kPaletteSize);
  }
  std::map<std::uint32_t, int> index;
  for (std::size_t n = 0; n < byUse.size(); ++n) {
    const std::uint32_t key = byUse[n].second;
    index[key] = static_cast<int>(n);
    map->Colors[n] =
        GifColorType{static_cast<GifByteType>(key >> 16), static_cast<GifByteType>(key >> 8),
                     static_cast<GifByteType>(key)};
  }
  for (const auto& [key, uses] : frequency) {
    if (index.contains(key)) continue;
    int best = 0;
    int bestDistance = Distance(key, byUse[0].second);
    for (std::size_t n = 1; n < byUse.size(); ++n) {
      const int d = Distance(key, byUse[n].second);
      if (d < bestDistance) {
        bestDistance = d;
        best = static_cast<int>(n);
      }
    }
    index[key] = best;
  }
  std::vector<GifByteType> indexes(count);
  for (std::size_t i = 0; i < count; ++i)
    indexes[i] = static_cast<GifByteType>(index[KeyOf(raster, i)]);
  return indexes;
}

}  // namespace

Bytes EncodeGif(const Raster& raster) {
  Bytes out;
  int error = 0;
  GifFileType* gif = EGifOpen(&out, AppendGifBytes, &error);
  if (gif == nullptr)
    throw RenderError("giflib could not start a file: " + std::string(GifErrorString(error)));
  ColorMapObject* map = GifMakeMapObject(kPaletteSize, nullptr);
  std::vector<GifByteType> indexes = IndexColours(raster, map);
  bool ok = EGifPutScreenDesc(gif, raster.width, raster.height, 8, 0, map) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, raster.width, raster.height, false, nullptr) == GIF_OK;
  for (int y = 0; ok && y < raster.height; ++y) {
    ok = EGifPutLine(gif, indexes.data() + static_cast<std::size_t>(y) * raster.width,
                     raster.width) == GIF_OK;
  }
  GifFreeMapObject(map);
  const int closed = EGifCloseFile(gif, &error);
  if (!ok || closed != GIF_OK) throw RenderError("giflib failed to write the picture");
  return out;
}

}  // namespace sim::render
