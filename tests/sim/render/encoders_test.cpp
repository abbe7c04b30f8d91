// Every writer's file opens in the library's own reader with the picture's size and colours.

#include <gtest/gtest.h>

#include "sim/render/encoders.h"
#include "sim/render/painter.h"
#include "sim/render/picture_info.h"
#include "tests/support/picture_readers.h"

namespace sim::render {
namespace {

using kiravel::testing::Decode;
using kiravel::testing::DecodedGif;
using kiravel::testing::DecodeGif;

// Four quarters in four colours, 37 x 23 (odd sizes catch row padding and stride faults).
Raster Quarters() {
  Raster r(37, 23);
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      r.Set(x, y,
            x < 18 ? (y < 11 ? Rgb{255, 0, 0} : Rgb{0, 0, 255})
                   : (y < 11 ? Rgb{0, 128, 0} : Rgb{255, 255, 255}));
    }
  }
  return r;
}

int Distance(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

struct EncoderCase {
  PictureFormat format;
  int tolerance;  // summed channel difference a sampled pixel may have (JPEG is lossy)
};

class RasterEncoders : public ::testing::TestWithParam<EncoderCase> {};

TEST_P(RasterEncoders, DecodeToTheSameSizeAndColours) {
  const Raster source = Quarters();
  Bytes file;
  switch (GetParam().format) {
    case PictureFormat::kPng:
      file = EncodePng(source);
      break;
    case PictureFormat::kGif:
      file = EncodeGif(source);
      break;
    case PictureFormat::kJpeg:
      file = EncodeJpeg(source);
      break;
    case PictureFormat::kEmf:
      FAIL();
  }
  const Raster decoded = Decode(file);
  ASSERT_EQ(decoded.width, 37);
  ASSERT_EQ(decoded.height, 23);
  for (auto [x, y] : {std::pair{2, 2}, {30, 3}, {4, 20}, {33, 20}, {9, 5}}) {
    EXPECT_LE(Distance(decoded.At(x, y), source.At(x, y)), GetParam().tolerance) << x << "," << y;
  }
  const auto info = InspectPicture(file);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->format, GetParam().format);
  EXPECT_EQ(info->width, 37);
  EXPECT_EQ(info->height, 23);
}

INSTANTIATE_TEST_SUITE_P(Formats, RasterEncoders,
                         ::testing::Values(EncoderCase{PictureFormat::kPng, 0},
                                           EncoderCase{PictureFormat::kGif, 0},
                                           EncoderCase{PictureFormat::kJpeg, 24}));

TEST(GifEncoder, WritesA256ColourPaletteAndReducesRicherPictures) {
  // Few colours: each kept exactly, in a table of 256 entries.
  const DecodedGif few = DecodeGif(EncodeGif(Quarters()));
  EXPECT_EQ(few.paletteSize, 256);
  EXPECT_EQ(few.pixels.At(30, 3), (Rgb{0, 128, 0}));

  // A gradient of 4096 colours comes out close to the original.
  Raster rich(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x)
      rich.Set(x, y, Rgb{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 4), 128});
  }
  const DecodedGif reduced = DecodeGif(EncodeGif(rich));
  EXPECT_EQ(reduced.paletteSize, 256);
  for (auto [x, y] : {std::pair{0, 0}, {63, 63}, {20, 40}}) {
    EXPECT_LE(Distance(reduced.pixels.At(x, y), rich.At(x, y)), 40) << x << "," << y;
  }
}

TEST(GifEncoder, KeepsTheFrequentColoursOfDrawingsExact) {
  // Smoothed edges of many coloured ovals give more than 256 colours; the background and the
  // fills stay exactly what they were.
  Scene s;
  s.width = 200;
  s.height = 200;
  for (int i = 0; i < 40; ++i) {
    s.Add(
        Ellipse{Box{static_cast<double>(i * 4), static_cast<double>(i * 4), 30, 20},
                Rgb{static_cast<std::uint8_t>(i * 6), 128, static_cast<std::uint8_t>(255 - i * 6)},
                Stroke{}});
  }
  const Raster painted = Paint(s);
  const DecodedGif gif = DecodeGif(EncodeGif(painted));
  EXPECT_EQ(gif.pixels.At(199, 0), kWhite);
  EXPECT_EQ(gif.pixels.At(171, 166), painted.At(171, 166));  // inside the last oval
}

TEST(PictureInfo, RefusesWhatIsNoPicture) {
  EXPECT_FALSE(InspectPicture(Bytes{'h', 'e', 'l', 'l', 'o'}).has_value());
  EXPECT_FALSE(InspectPicture(Bytes{}).has_value());
  Bytes cut = EncodePng(Quarters());
  cut.resize(12);
  EXPECT_FALSE(InspectPicture(cut).has_value());
}

}  // namespace
}  // namespace sim::render
