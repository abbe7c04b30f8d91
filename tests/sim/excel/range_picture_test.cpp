// Pictures of cells as the simulated Excel draws them from its workbook: sizes from row heights
// and column widths, fills and borders from the cell formats, texts from Range.Text, merged
// areas, hidden lines and the drawing objects over the cells.

#include <gtest/gtest.h>

#include "sim/excel/grid/address.h"
#include "sim/excel/picture/range_picture.h"
#include "sim/render/painter.h"
#include "tests/sim/excel/excel_test_support.h"
#include "tests/support/picture_readers.h"

namespace sim::excel::testing {
namespace {

using kiravel::testing::CountInk;
using render::Rgb;

struct RangePictureTest : ExcelTest {
  render::Raster Picture(const std::string& range, RangePictureOptions options = {}) {
    SheetModel& sheet = *excel.Model().ActiveSheet();
    const Area area = ParseReference(range, RefStyle::A1).areas.front();
    return render::Paint(RangeScene(excel.Model(), sheet, area, options));
  }
};

TEST_F(RangePictureTest, TakesItsSizeFromTheRowsAndColumns) {
  LoadSheet(
      {{"columnWidths", {{"B", 12.5}}}, {"rowHeights", {{"2", 27}}}, {"hiddenColumns", {"C"}}});
  const render::Raster r = Picture("A1:D2");
  EXPECT_EQ(r.width, 72 + 105 + 0 + 72 + 1);  // round(8 x 12.5) + 5 = 105
  EXPECT_EQ(r.height, 18 + 36 + 1);
}

TEST_F(RangePictureTest, DrawsFillsBordersAndTextsOfTheCells) {
  LoadSheet(
      {{"cells", {{"A1", "見出し"}, {"B2", 1234}}},
       {"formats",
        {{{"range", "A1"},
          {"interior", {{"colorIndex", 6}, {"pattern", 1}}},
          {"font", {{"colorIndex", 3}}}},
         {{"range", "B2"},
          {"borders", {{"bottom", {{"lineStyle", 1}, {"weight", -4138}, {"colorIndex", 5}}}}}},
         {{"range", "B2"}, {"numberFormat", "#,##0"}}}}});
  const render::Raster r = Picture("A1:B2");
  EXPECT_EQ(r.At(60, 3), (Rgb{255, 255, 0}));  // yellow fill, text at the left
  EXPECT_EQ(r.At(100, 36), (Rgb{0, 0, 255}));  // medium blue bottom border of B2
  EXPECT_EQ(r.At(100, 35), (Rgb{0, 0, 255}));
  int red = 0;
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 72; ++x) red += r.At(x, y).r > 200 && r.At(x, y).g < 120;
  }
  EXPECT_GT(red, 10);                            // the red text
  EXPECT_GT(CountInk(r, 100, 19, 143, 35), 10);  // "1,234" at the right of B2
  EXPECT_EQ(CountInk(r, 73, 19, 100, 35), 0);
}

TEST_F(RangePictureTest, DrawsEachCellInItsOwnFontSizeAndStyle) {
  LoadSheet({{"cells", {{"A1", "あいう"}, {"A2", "あいう"}}},
             {"rowHeights", {{"1", 30}, {"2", 30}}},
             {"formats", {{{"range", "A2"}, {"font", {{"size", 20}, {"underline", 2}}}}}}});
  const render::Raster r = Picture("A1:A2");
  const auto inkRows = [&](int top) {
    int rows = 0;
    for (int y = top; y < top + 39; ++y) rows += CountInk(r, 1, y, 70, y + 1) > 0;
    return rows;
  };
  EXPECT_GT(inkRows(41), inkRows(1) + 8);  // 20 points against 11, and the underline
}

TEST_F(RangePictureTest, FollowsTheGridlineOptionAndTheAppearance) {
  LoadSheet(json::object());
  EXPECT_EQ(Picture("A1:B2").At(72, 9), (Rgb{192, 192, 192}));
  EXPECT_EQ(Picture("A1:B2", {PictureAppearance::kScreen, false, true}).At(72, 9), render::kWhite);
  EXPECT_EQ(Picture("A1:B2", {PictureAppearance::kPrinter, true, true}).At(72, 9), render::kBlack);
}

TEST_F(RangePictureTest, DrawsAMergedAreaAsOneCellWithItsFirstCellsFill) {
  LoadSheet({{"cells", {{"A1", "結合"}}},
             {"merge", {"A1:B1"}},
             {"formats", {{{"range", "A1"}, {"interior", {{"colorIndex", 4}, {"pattern", 1}}}}}}});
  const render::Raster r = Picture("A1:B2");
  EXPECT_EQ(r.At(72, 9), (Rgb{0, 255, 0}));
  EXPECT_EQ(r.At(140, 3), (Rgb{0, 255, 0}));
  EXPECT_GT(CountInk(r, 3, 1, 40, 18), 10);  // the text, at the left of the merged area
}

TEST_F(RangePictureTest, DrawsTheShapesOverTheCellsWhenAsked) {
  LoadSheet({{"shapes",
              {{{"name", "Oval 1"},
                {"type", "oval"},
                {"left", 60},
                {"top", 3},
                {"width", 30},
                {"height", 21}}}}});
  // The oval's outline crosses column B (54 pt = 72 px from the left).
  const render::Raster with = Picture("B1:C2");
  EXPECT_GT(CountInk(with, 0, 0, 60, 36), 10);
  const render::Raster without = Picture("B1:C2", {PictureAppearance::kScreen, false, false});
  EXPECT_EQ(CountInk(without, 0, 0, 60, 36), 0);
}

}  // namespace
}  // namespace sim::excel::testing
