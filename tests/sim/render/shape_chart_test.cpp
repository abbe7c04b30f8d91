// Drawing objects and charts in the scene.

#include <gtest/gtest.h>

#include "sim/render/chart_picture.h"
#include "sim/render/painter.h"
#include "sim/render/shape_picture.h"
#include "tests/support/picture_readers.h"

namespace sim::render {
namespace {

using kiravel::testing::BlankScene;
using kiravel::testing::CountInk;

TEST(ShapePicture, FillsOvalsInsideTheirBoxOnly) {
  Scene s = BlankScene(60, 40);
  ShapeLook oval;
  oval.kind = ShapeKind::kOval;
  oval.box = Box{0, 0, 60, 40};
  oval.fill = Rgb{0, 255, 0};
  oval.line = Stroke{};
  DrawShape(s, oval);
  const Raster r = Paint(s);
  EXPECT_EQ(r.At(30, 20), (Rgb{0, 255, 0}));
  EXPECT_EQ(r.At(1, 1), kWhite);
  EXPECT_EQ(r.At(58, 38), kWhite);
}

TEST(ShapePicture, DrawsLinesCornerToCornerAndFlippedOnesTheOtherWay) {
  for (bool flipped : {false, true}) {
    Scene s = BlankScene(40, 40);
    ShapeLook line;
    line.kind = ShapeKind::kLine;
    line.box = Box{0, 0, 40, 40};
    line.line = Stroke{kBlack, 2};
    line.flipped = flipped;
    DrawShape(s, line);
    const Raster r = Paint(s);
    EXPECT_EQ(CountInk(r, 0, 0, 8, 8) > 0, !flipped);
    EXPECT_EQ(CountInk(r, 0, 32, 8, 40) > 0, flipped);
  }
}

TEST(ShapePicture, GroupsDrawTheirMembersAndTextBoxesTheirText) {
  ShapeLook box;
  box.kind = ShapeKind::kTextBox;
  box.box = Box{0, 0, 80, 30};
  box.fill = kWhite;
  box.line = Stroke{};
  box.text = "注記";
  ShapeLook rect;
  rect.kind = ShapeKind::kRectangle;
  rect.box = Box{90, 0, 20, 20};
  rect.fill = Rgb{255, 0, 0};
  ShapeLook group;
  group.kind = ShapeKind::kGroup;
  group.members = {box, rect};
  Scene s = BlankScene(120, 40);
  DrawShape(s, group);
  const Raster r = Paint(s);
  EXPECT_GT(CountInk(r, 3, 3, 60, 27), 10);
  EXPECT_EQ(r.At(100, 10), (Rgb{255, 0, 0}));
  EXPECT_EQ((BoundsOf({box, rect})), (Box{0, 0, 110, 30}));
}

ChartLook Sales(ChartKind kind) {
  ChartLook c;
  c.width = 360;
  c.height = 240;
  c.kind = kind;
  c.title = "売上";
  c.categories = {"東", "西", "南"};
  c.series = {SeriesLook{"2004", {10, 20, 30}, std::nullopt}};
  return c;
}

TEST(ChartPicture, DrawsColumnsInTheSeriesColourRisingWithTheirValues) {
  const Raster r = Paint(DrawChart(Sales(ChartKind::kColumn)));
  ASSERT_EQ(r.width, 360);
  const Rgb fill = SeriesFillColor(0);
  // Count the column pixels of each third of the plot: they grow from left to right.
  std::vector<int> counts(3, 0);
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      if (r.At(x, y) == fill) ++counts[std::min(2, x * 3 / 300)];
    }
  }
  EXPECT_GT(counts[0], 0);
  EXPECT_GT(counts[1], counts[0]);
  EXPECT_GT(counts[2], counts[1]);
  EXPECT_EQ(r.At(0, 100), kBlack);              // the chart area's border
  EXPECT_GT(CountInk(r, 100, 0, 260, 40), 10);  // the title
}

TEST(ChartPicture, DrawsPieSlicesAndBarsAndLines) {
  const Raster pie = Paint(DrawChart(Sales(ChartKind::kPie)));
  int slices = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    bool found = false;
    for (int y = 0; y < pie.height && !found; y += 2) {
      for (int x = 0; x < pie.width && !found; x += 2) found = pie.At(x, y) == SeriesFillColor(i);
    }
    slices += found;
  }
  EXPECT_EQ(slices, 3);
  const Raster bar = Paint(DrawChart(Sales(ChartKind::kBar)));
  EXPECT_GT(CountInk(bar, 0, 0, 360, 240, 255), 0);
  const Raster line = Paint(DrawChart(Sales(ChartKind::kLine)));
  int lineColour = 0;
  for (int y = 0; y < line.height; ++y) {
    for (int x = 0; x < line.width; ++x) lineColour += line.At(x, y) == SeriesLineColor(0);
  }
  EXPECT_GT(lineColour, 50);
}

TEST(ChartPicture, AnEmptyChartShowsOnlyWhatWasPastedOnIt) {
  ChartLook c;
  c.width = 100;
  c.height = 50;
  c.areaBorder.reset();
  ShapeLook pasted;
  pasted.kind = ShapeKind::kRectangle;
  pasted.box = Box{10, 10, 20, 20};
  pasted.fill = Rgb{0, 0, 255};
  c.overlays.push_back(pasted);
  const Raster r = Paint(DrawChart(c));
  EXPECT_EQ(r.At(20, 20), (Rgb{0, 0, 255}));
  EXPECT_EQ(r.At(0, 0), kWhite);
  EXPECT_EQ(CountInk(r, 40, 0, 100, 50, 250), 0);
}

}  // namespace
}  // namespace sim::render
