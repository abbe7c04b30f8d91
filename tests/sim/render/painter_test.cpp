// The raster painter: fills, patterns, crisp and dashed lines, clipping, text and pictures.

#include <gtest/gtest.h>

#include "sim/render/fill_patterns.h"
#include "sim/render/painter.h"
#include "sim/render/render_error.h"
#include "tests/support/picture_readers.h"

namespace sim::render {
namespace {

using kiravel::testing::BlankScene;
using kiravel::testing::CountInk;

TEST(Painter, FillsSolidAndPatternedBoxesToTheirPixels) {
  Scene s = BlankScene(40, 20);
  s.Add(FillBox{Box{0, 0, 10, 10}, Pattern{1, Rgb{255, 0, 0}, kWhite}});
  s.Add(FillBox{Box{16, 0, 16, 16}, Pattern{pattern::kGray50, kBlack, Rgb{255, 255, 0}}});
  const Raster r = Paint(s);
  EXPECT_EQ(r.At(0, 0), (Rgb{255, 0, 0}));
  EXPECT_EQ(r.At(9, 9), (Rgb{255, 0, 0}));
  EXPECT_EQ(r.At(10, 9), kWhite);  // no anti-aliased seam past the box
  // A 50 % grey alternates fore and back pixel by pixel, aligned to the canvas.
  EXPECT_EQ(r.At(16, 0), kBlack);
  EXPECT_EQ(r.At(17, 0), (Rgb{255, 255, 0}));
  EXPECT_EQ(r.At(16, 1), (Rgb{255, 255, 0}));
  EXPECT_EQ(r.At(32, 0), kWhite);
}

TEST(Painter, DrawsOnePixelLinesOnTheirPixelRowAndDashesWithGaps) {
  Scene s = BlankScene(40, 20);
  s.Add(Line{Point{0, 5.5}, Point{40, 5.5}, Stroke{kBlack, 1, Dash::kSolid}});
  s.Add(Line{Point{0, 10}, Point{40, 10}, Stroke{kBlack, 2, Dash::kSolid}});
  s.Add(Line{Point{0, 15.5}, Point{40, 15.5}, Stroke{kBlack, 1, Dash::kDash}});
  const Raster r = Paint(s);
  EXPECT_EQ(r.At(20, 5), kBlack);
  EXPECT_EQ(r.At(20, 4), kWhite);
  EXPECT_EQ(r.At(20, 6), kWhite);
  EXPECT_EQ(r.At(20, 9), kBlack);  // a 2 px line on the boundary takes the rows either side
  EXPECT_EQ(r.At(20, 10), kBlack);
  EXPECT_EQ(r.At(20, 11), kWhite);
  int on = 0;
  for (int x = 0; x < 40; ++x) on += r.At(x, 15) == kBlack;
  EXPECT_GT(on, 20);
  EXPECT_LT(on, 40);
}

TEST(Painter, DrawsTextInItsColourInsideItsClipOnly) {
  Scene s = BlankScene(120, 30);
  TextRun t;
  t.text = "画像変換テスト";
  t.box = Box{2, 2, 200, 24};  // wider than the canvas
  t.clip = Box{0, 0, 50, 30};
  t.font.color = Rgb{0, 0, 255};
  s.Add(t);
  const Raster r = Paint(s);
  int blue = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 50; ++x) blue += r.At(x, y).b > 200 && r.At(x, y).r < 100;
  }
  EXPECT_GT(blue, 20);
  EXPECT_EQ(CountInk(r, 50, 0, 120, 30, 250), 0);
}

TEST(Painter, ClipsItemsBetweenPushAndPop) {
  Scene s = BlankScene(20, 20);
  s.Add(PushClip{Box{0, 0, 10, 20}});
  s.Add(FillBox{Box{0, 0, 20, 10}, Pattern{1, kBlack, kBlack}});
  s.Add(PopClip{});
  s.Add(FillBox{Box{0, 10, 20, 10}, Pattern{1, kBlack, kBlack}});
  const Raster r = Paint(s);
  EXPECT_EQ(r.At(5, 5), kBlack);
  EXPECT_EQ(r.At(15, 5), kWhite);
  EXPECT_EQ(r.At(15, 15), kBlack);
}

TEST(Painter, ScalesPicturesIntoTheirBox) {
  auto pixels = std::make_shared<Raster>(2, 1);
  pixels->Set(0, 0, Rgb{255, 0, 0});
  pixels->Set(1, 0, Rgb{0, 0, 255});
  Scene s = BlankScene(20, 10);
  s.Add(Image{Box{0, 0, 20, 10}, pixels});
  const Raster r = Paint(s);
  EXPECT_EQ(r.At(3, 5), (Rgb{255, 0, 0}));
  EXPECT_EQ(r.At(16, 5), (Rgb{0, 0, 255}));
}

TEST(Painter, RefusesCanvasesItCannotMake) {
  EXPECT_THROW(Paint(BlankScene(0, 10)), RenderError);
  EXPECT_THROW(Paint(BlankScene(10, kMaxCanvasPixels + 1)), RenderError);
}

}  // namespace
}  // namespace sim::render
