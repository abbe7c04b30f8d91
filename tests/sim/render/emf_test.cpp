// Metafiles read back record by record: header bounds and frame, record count and size, the
// records of fills, lines, shapes, fonts and texts.

#include <gtest/gtest.h>

#include "sim/render/encoders.h"
#include "sim/render/fill_patterns.h"
#include "sim/render/grid_picture.h"
#include "sim/render/painter.h"
#include "sim/render/picture_info.h"
#include "sim/render/render_error.h"
#include "tests/support/picture_readers.h"

namespace sim::render {
namespace {

using namespace kiravel::testing;

Scene Sample() {
  Scene s;
  s.width = 145;
  s.height = 37;
  s.Add(FillBox{Box{0, 0, 72, 18}, Pattern{1, Rgb{255, 0, 0}, kWhite}});
  s.Add(FillBox{Box{72, 0, 72, 18}, Pattern{pattern::kGray25, kBlack, kWhite}});
  s.Add(Line{Point{0, 18.5}, Point{145, 18.5}, Stroke{kBlack, 1, Dash::kDash}});
  s.Add(Path{{{1, 20}, {30, 20}, {15, 35}}, true, Rgb{0, 255, 0}, Stroke{}});
  s.Add(Ellipse{Box{80, 20, 30, 15}, Rgb{0, 0, 255}, std::nullopt});
  TextRun t;
  t.text = "売上 2004";
  t.box = Box{3, 19, 67, 17};
  t.font.bold = true;
  s.Add(t);
  return s;
}

TEST(EmfWriter, WritesAHeaderWithBoundsFrameSizeAndRecordCount) {
  const Bytes bytes = EncodeEmf(Sample());
  const EmfFile emf = ReadEmf(bytes);
  EXPECT_EQ(emf.boundsLeft, 0);
  EXPECT_EQ(emf.boundsTop, 0);
  EXPECT_EQ(emf.boundsRight, 144);
  EXPECT_EQ(emf.boundsBottom, 36);
  EXPECT_NEAR(emf.frameRight, 145 * 2540 / 96, 2);  // 0.01 mm at 96 dpi
  EXPECT_NEAR(emf.frameBottom, 37 * 2540 / 96, 2);
  EXPECT_EQ(emf.headerBytes, bytes.size());
  EXPECT_EQ(emf.headerRecords, emf.records.size());
  EXPECT_EQ(emf.records.back().type, kEmrEof);
  const auto info = InspectPicture(bytes);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->format, PictureFormat::kEmf);
  EXPECT_EQ(info->width, 145);
}

TEST(EmfWriter, WritesEveryItemAsItsRecords) {
  const EmfFile emf = ReadEmf(EncodeEmf(Sample()));
  EXPECT_EQ(emf.Count(kEmrRectangle), 3u);  // the background and the two fills
  EXPECT_EQ(emf.Count(kEmrCreateDibPatternBrushPt), 1u);
  EXPECT_EQ(emf.Count(kEmrLineTo), 1u);
  EXPECT_EQ(emf.Count(kEmrPolygon), 1u);
  EXPECT_EQ(emf.Count(kEmrEllipse), 1u);
  EXPECT_EQ(emf.Count(kEmrExtCreatePen), 2u);  // the dashed line and the triangle's outline
  EXPECT_EQ(emf.Texts(), std::vector<std::string>{"売上 2004"});
  EXPECT_EQ(emf.FaceNames(), std::vector<std::string>{"ＭＳ Ｐゴシック"});
}

TEST(EmfWriter, GivesTheTextItsBaselineInsideTheBoxAndBoldWeight) {
  const EmfFile emf = ReadEmf(EncodeEmf(Sample()));
  for (const EmfRecord& r : emf.records) {
    if (r.type == kEmrExtCreateFontIndirectW) {
      EXPECT_LT(r.I32(12), 0);         // lfHeight: a character height in pixels
      EXPECT_EQ(r.I32(12 + 16), 700);  // lfWeight
    }
    if (r.type == kEmrExtTextOutW) {
      EXPECT_GE(r.I32(36), 3);   // reference x
      EXPECT_GT(r.I32(40), 19);  // baseline y
      EXPECT_LE(r.I32(40), 36);
    }
  }
}

TEST(EmfWriter, RefusesAnEmptyCanvas) {
  Scene s;
  EXPECT_THROW(EncodeEmf(s), RenderError);
}

}  // namespace
}  // namespace sim::render

namespace sim::render {
namespace {

TEST(EmfWriter, PlaysBackAsThePaintedPictureShowsIt) {
  // A picture of cells written as records and played back: fills, patterns, borders and text
  // land where the raster painter puts them.
  GridLook g;
  g.Resize(2, 2);
  g.Cell(0, 0).fill = Pattern{1, Rgb{255, 0, 0}, kWhite};
  g.Cell(0, 1).fill = Pattern{-4125, kBlack, Rgb{255, 255, 0}};
  g.Cell(1, 0).bottom = BorderLook{1, -4138, Rgb{0, 0, 255}};
  g.Cell(1, 1).text = "1,234";
  g.Cell(1, 1).kind = CellValueKind::kNumber;
  const Scene scene = DrawGrid(g);
  const Raster played = kiravel::testing::PlayEmf(EncodeEmf(scene));
  const Raster painted = Paint(scene);
  ASSERT_EQ(played.width, painted.width);
  for (auto [x, y] : {std::pair{30, 9}, {100, 36}, {30, 35}, {72, 27}}) {
    EXPECT_EQ(played.At(x, y), painted.At(x, y)) << x << "," << y;
  }
  EXPECT_GT(kiravel::testing::CountInk(played, 100, 19, 143, 35), 10);
}

}  // namespace
}  // namespace sim::render
