// Cells drawn as Excel's screen draws them: sizes, gridlines, fills, borders, merged blocks and
// text that overflows into empty neighbours.

#include <gtest/gtest.h>

#include "addin/core/xl_constants.h"
#include "sim/render/grid_picture.h"
#include "sim/render/painter.h"
#include "tests/support/picture_readers.h"

namespace sim::render {
namespace {

namespace xl = kiravel::xl;
using kiravel::testing::CountInk;

constexpr Rgb kGrid{192, 192, 192};

GridLook Grid(int rows, int columns) {
  GridLook g;
  g.Resize(rows, columns);
  return g;
}

TEST(GridPicture, IsAsLargeAsItsCellsPlusTheClosingLine) {
  GridLook g = Grid(2, 3);
  g.columnPixels[1] = 0;  // hidden
  const Scene s = DrawGrid(g);
  EXPECT_EQ(s.width, 72 + 72 + 1);
  EXPECT_EQ(s.height, 18 + 18 + 1);
}

TEST(GridPicture, DrawsGridlinesOnlyWhenAsked) {
  GridLook g = Grid(2, 2);
  const Raster with = Paint(DrawGrid(g));
  EXPECT_EQ(with.At(72, 9), kGrid);
  EXPECT_EQ(with.At(30, 18), kGrid);
  EXPECT_EQ(with.At(0, 0), kGrid);
  EXPECT_EQ(with.At(144, 36), kGrid);
  EXPECT_EQ(with.At(30, 9), kWhite);
  g.gridlines = false;
  const Raster without = Paint(DrawGrid(g));
  EXPECT_EQ(without.At(72, 9), kWhite);
  EXPECT_EQ(without.At(30, 18), kWhite);
}

TEST(GridPicture, FilledCellsCoverTheirGridlines) {
  GridLook g = Grid(2, 2);
  g.Cell(0, 0).fill = Pattern{1, Rgb{255, 0, 0}, kWhite};
  g.Cell(0, 1).fill = Pattern{1, Rgb{255, 0, 0}, kWhite};
  const Raster r = Paint(DrawGrid(g));
  EXPECT_EQ(r.At(72, 9), (Rgb{255, 0, 0}));
  EXPECT_EQ(r.At(30, 9), (Rgb{255, 0, 0}));
  EXPECT_EQ(r.At(30, 27), kWhite);
}

struct BorderCase {
  std::int32_t lineStyle, weight;
  std::vector<int> inkRows;  // rows around the bottom edge of A1 (y = 18) that are black
  std::vector<int> clearRows;
};

class GridBorders : public ::testing::TestWithParam<BorderCase> {};

TEST_P(GridBorders, DrawEachStyleWithItsThickness) {
  GridLook g = Grid(2, 1);
  g.gridlines = false;
  g.Cell(0, 0).bottom = BorderLook{GetParam().lineStyle, GetParam().weight, kBlack};
  const Raster r = Paint(DrawGrid(g));
  for (int y : GetParam().inkRows) EXPECT_GT(CountInk(r, 0, y, 72, y + 1), 20) << "row " << y;
  for (int y : GetParam().clearRows) EXPECT_EQ(CountInk(r, 0, y, 72, y + 1), 0) << "row " << y;
}

INSTANTIATE_TEST_SUITE_P(
    Styles, GridBorders,
    ::testing::Values(BorderCase{xl::xlContinuous, xl::xlThin, {18}, {17, 19}},
                      BorderCase{xl::xlContinuous, xl::xlMedium, {17, 18}, {16, 19}},
                      BorderCase{xl::xlContinuous, xl::xlThick, {17, 18, 19}, {16, 20}},
                      BorderCase{xl::xlDouble, xl::xlThick, {17, 19}, {18, 16, 20}},
                      BorderCase{xl::xlDash, xl::xlThin, {18}, {17, 19}},
                      BorderCase{xl::xlDashDot, xl::xlMedium, {17, 18}, {16, 19}}));

TEST(GridPicture, DashedAndHairBordersLeaveGaps) {
  for (auto [style, weight] : {std::pair{xl::xlContinuous, xl::xlHairline},
                               {xl::xlDot, xl::xlThin},
                               {xl::xlDash, xl::xlThin}}) {
    GridLook g = Grid(2, 1);
    g.gridlines = false;
    g.Cell(0, 0).bottom = BorderLook{style, weight, kBlack};
    const Raster r = Paint(DrawGrid(g));
    const int ink = CountInk(r, 0, 18, 73, 19);
    EXPECT_GT(ink, 20) << style;
    EXPECT_LT(ink, 70) << style;
  }
}

TEST(GridPicture, MergedBlocksHaveNoInnerGridlines) {
  GridLook g = Grid(2, 2);
  g.merges.push_back(MergeLook{0, 0, 0, 1});
  const Raster r = Paint(DrawGrid(g));
  EXPECT_EQ(r.At(72, 9), kWhite);
  EXPECT_EQ(r.At(72, 27), kGrid);
}

TEST(GridPicture, TextOverflowsIntoEmptyNeighboursOnly) {
  const auto longText = [](GridLook& g, int row) {
    g.Cell(row, 0).text = "とても長い見出しの文字列です";
    g.Cell(row, 0).kind = CellValueKind::kText;
  };
  GridLook g = Grid(2, 3);
  g.gridlines = false;
  longText(g, 0);
  longText(g, 1);
  g.Cell(1, 1).text = "1";
  g.Cell(1, 1).kind = CellValueKind::kNumber;
  const Raster r = Paint(DrawGrid(g));
  EXPECT_GT(CountInk(r, 80, 0, 140, 18), 30);  // row 1: into the empty B1
  EXPECT_EQ(CountInk(r, 73, 18, 130, 36), 0);  // row 2: stopped by B2's number (drawn at its right)
  EXPECT_GT(CountInk(r, 130, 18, 144, 36), 0);
}

TEST(GridPicture, AlignsGeneralNumbersRightAndLogicalValuesInTheCentre) {
  GridLook g = Grid(2, 1);
  g.Cell(0, 0).text = "12";
  g.Cell(0, 0).kind = CellValueKind::kNumber;
  g.Cell(1, 0).text = "TRUE";
  g.Cell(1, 0).kind = CellValueKind::kLogical;
  const Raster r = Paint(DrawGrid(g));
  EXPECT_EQ(CountInk(r, 1, 1, 50, 18), 0);
  EXPECT_GT(CountInk(r, 50, 1, 71, 18), 5);
  EXPECT_EQ(CountInk(r, 1, 19, 15, 36), 0);
  EXPECT_EQ(CountInk(r, 58, 19, 71, 36), 0);
  EXPECT_GT(CountInk(r, 20, 19, 52, 36), 5);
}

TEST(GridPicture, ShowsOnlyItsShownColumnsButTakesTextComingFromOutside) {
  GridLook g = Grid(1, 3);
  g.gridlines = false;
  g.firstShownColumn = 1;
  g.Cell(0, 0).text = "左の列から流れ込む長い文字列";
  g.Cell(0, 0).kind = CellValueKind::kText;
  const Scene s = DrawGrid(g);
  EXPECT_EQ(s.width, 145);
  EXPECT_GT(CountInk(Paint(s), 0, 0, 60, 18), 20);
}

}  // namespace
}  // namespace sim::render
