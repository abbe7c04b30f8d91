#include "addin/tools/sheet2text/sheet_renderer.h"

#include <gtest/gtest.h>

#include "addin/core/host_error.h"
#include "snapshot_builder.h"

namespace kiravel::sheet2text {
namespace {

using testing::Cp932Widths;
using testing::Merge;
using testing::Selection;
using testing::WithLf;

struct SheetRendererTest : ::testing::Test {
  Cp932Widths w;

  std::string Render(const SheetSnapshot& snapshot, OutputType type) {
    return RenderSheetText(snapshot, type, w.widths);
  }
  std::string RenderLf(const SheetSnapshot& snapshot, OutputType type) {
    return WithLf(Render(snapshot, type));
  }
};

TEST_F(SheetRendererTest, EmptyCellB2InTheThreeOutputTypes) {
  const SheetSnapshot b2 = Selection(2, 2, 1, 1);
  // Byte for byte, CR LF after every line, the last one included.
  EXPECT_EQ(Render(b2, OutputType::HeadersFramed),
            "┌─┬────┐\r\n"
            "│  │   B    │\r\n"
            "├─┼────┤\r\n"
            "│ 2│        │\r\n"
            "└─┴────┘\r\n");
  EXPECT_EQ(RenderLf(b2, OutputType::HeadersOpen), R"(  │   B    │
─┼────┤
 2│        │
─┴────┘
)");
  EXPECT_EQ(RenderLf(b2, OutputType::CellsFramed), R"(┌────┐
│        │
└────┘
)");
}

TEST_F(SheetRendererTest, BoxSpanningColumnsSwallowsItsInnerBorder) {
  SheetSnapshot b2c3 = Selection(2, 2, 2, 2);
  Merge(b2c3, 1, 1, 1, 2);
  b2c3.Cell(1, 1).text = "AB";
  EXPECT_EQ(RenderLf(b2c3, OutputType::HeadersFramed), R"(┌─┬────┬────┐
│  │   B    │   C    │
├─┼────┴────┤
│ 2│AB                │
├─┼────┬────┤
│ 3│        │        │
└─┴────┴────┘
)");
  EXPECT_EQ(RenderLf(b2c3, OutputType::CellsFramed), R"(┌─────────┐
│AB                │
├────┬────┤
│        │        │
└────┴────┘
)");
}

TEST_F(SheetRendererTest, BoxSpanningRowsBlanksTheRuleLineAndAlignsToTheBottom) {
  SheetSnapshot b2c3 = Selection(2, 2, 2, 2);
  Merge(b2c3, 1, 1, 2, 1);
  b2c3.Cell(1, 1).text = "X";
  b2c3.Cell(1, 1).verticalAlignment = xl::xlVAlignBottom;
  EXPECT_EQ(RenderLf(b2c3, OutputType::HeadersFramed), R"(┌─┬────┬────┐
│  │   B    │   C    │
├─┼────┼────┤
│ 2│        │        │
├─┤        ├────┤
│ 3│X       │        │
└─┴────┴────┘
)");
}

TEST_F(SheetRendererTest, BoxSpanningRowsAndColumnsHasNoJunctionInside) {
  // B2:D4 with C3:D4 merged and centred both ways.
  SheetSnapshot grid = Selection(2, 2, 3, 3);
  Merge(grid, 2, 2, 2, 2);
  SnapshotCell& head = grid.Cell(2, 2);
  head.text = "中央";
  head.horizontalAlignment = xl::xlHAlignCenter;
  head.verticalAlignment = xl::xlVAlignCenter;
  EXPECT_EQ(RenderLf(grid, OutputType::HeadersOpen), R"(  │   B    │   C    │   D    │
─┼────┼────┼────┤
 2│        │        │        │
─┼────┼────┴────┤
 3│        │                  │
─┼────┤       中央       │
 4│        │                  │
─┴────┴─────────┘
)");
}

TEST_F(SheetRendererTest, FoldedTextMakesTheWholeGridRowTaller) {
  SheetSnapshot b2c2 = Selection(2, 2, 1, 2);
  b2c2.Cell(1, 1).text = "abcdefghi";  // nine half-width characters in width 8
  b2c2.Cell(1, 2).text = "1";
  EXPECT_EQ(RenderLf(b2c2, OutputType::HeadersOpen), R"(  │   B    │   C    │
─┼────┼────┤
  │abcdefgh│        │
 2│i       │       1│
─┴────┴────┘
)");
}

TEST_F(SheetRendererTest, MixedWidthTextFoldsIntoThreeLinesOfAtMostFourBytes) {
  SheetSnapshot b2 = Selection(2, 2, 1, 1);
  b2.columnWidths[0] = 4;
  b2.Cell(1, 1).text = "abc漢def";
  b2.Cell(1, 1).verticalAlignment = xl::xlVAlignTop;
  EXPECT_EQ(RenderLf(b2, OutputType::CellsFramed), R"(┌──┐
│abc │
│漢de│
│f   │
└──┘
)");
}

TEST_F(SheetRendererTest, TallMergedBoxGivesItsExtraLinesToItsFirstRow) {
  SheetSnapshot b2c3 = Selection(2, 2, 2, 2);
  Merge(b2c3, 1, 1, 2, 1);
  b2c3.Cell(1, 1).text = "1\n2\n3\n4\n5";  // room is 1 + 1 + 1 lines: row 2 takes two more
  b2c3.Cell(1, 1).verticalAlignment = xl::xlVAlignTop;
  b2c3.Cell(1, 2).text = "c";
  EXPECT_EQ(RenderLf(b2c3, OutputType::CellsFramed), R"(┌────┬────┐
│1       │        │
│2       │        │
│3       │c       │
│4       ├────┤
│5       │        │
└────┴────┘
)");
}

TEST_F(SheetRendererTest, ColumnHeadersFollowTheReferenceStyle) {
  SheetSnapshot y9 = Selection(9, 25, 1, 3);  // Y9:AA9
  EXPECT_EQ(WithLf(Render(y9, OutputType::HeadersOpen)).substr(0, 39),
            "  │   Y    │   Z    │   AA   │\n");
  y9.referenceStyle = xl::xlR1C1;
  EXPECT_EQ(WithLf(Render(y9, OutputType::HeadersOpen)).substr(0, 39),
            "  │   25   │   26   │   27   │\n");
}

TEST_F(SheetRendererTest, WidthsComeFromHeadersColumnWidthsAndRowNumbers) {
  SheetSnapshot wide = Selection(99, 2, 2, 2);  // rows 99 and 100: the header column is 4 wide
  wide.columnWidths = {3.9, 11.5};              // 3 -> 4 (even), 11 -> 12
  EXPECT_EQ(RenderLf(wide, OutputType::HeadersOpen), R"(    │ B  │     C      │
──┼──┼──────┤
  99│    │            │
──┼──┼──────┤
 100│    │            │
──┴──┴──────┘
)");
}

TEST_F(SheetRendererTest, HiddenRowsAndColumnsAreLeftOutAndMergedBoxesShrink) {
  // B2:D4 with B2:B4 merged (text X at the bottom), row 3 and column C hidden.
  SheetSnapshot grid = Selection(2, 2, 3, 3);
  Merge(grid, 1, 1, 3, 1);
  grid.Cell(1, 1).text = "X";
  grid.Cell(3, 3).text = "d4";
  grid.shape.rowShown[2] = false;
  grid.shape.columnShown[2] = false;
  EXPECT_EQ(RenderLf(grid, OutputType::HeadersFramed), R"(┌─┬────┬────┐
│  │   B    │   D    │
├─┼────┼────┤
│ 2│        │        │
├─┤        ├────┤
│ 4│X       │d4      │
└─┴────┴────┘
)");
}

TEST_F(SheetRendererTest, MergedAreaWithoutItsHeadPrintsAsOrdinaryCells) {
  // B2:B3 merged with row 2 hidden: row 3 is an ordinary empty cell.
  SheetSnapshot hiddenHead = Selection(2, 2, 2, 1);
  Merge(hiddenHead, 1, 1, 2, 1);
  hiddenHead.Cell(1, 1).text = "gone";
  hiddenHead.shape.rowShown[1] = false;
  // B3 alone, covered by B2:B3 whose head lies above the selection.
  SheetSnapshot headAbove = Selection(3, 2, 1, 1);
  headAbove.Cell(1, 1).mergeHead = false;
  headAbove.Cell(1, 1).mergeRows = 2;
  const std::string ordinary = R"(┌────┐
│        │
└────┘
)";
  EXPECT_EQ(RenderLf(hiddenHead, OutputType::CellsFramed), ordinary);
  EXPECT_EQ(RenderLf(headAbove, OutputType::CellsFramed), ordinary);
}

TEST_F(SheetRendererTest, MergedAreaBeyondTheSelectionIsSubscriptOutOfRange) {
  SheetSnapshot rows = Selection(2, 2, 2, 2);
  Merge(rows, 2, 2, 2, 1);  // C3:C4, one row beyond
  SheetSnapshot columns = Selection(2, 2, 2, 2);
  Merge(columns, 1, 2, 1, 3);  // C2:E2, one column beyond
  for (const SheetSnapshot* snapshot : {&rows, &columns}) {
    try {
      Render(*snapshot, OutputType::HeadersFramed);
      ADD_FAILURE() << "rendered a merged area beyond the selection";
    } catch (const HostError& error) {
      EXPECT_EQ(error.Number(), kErrSubscriptOutOfRange);
    }
  }
}

TEST_F(SheetRendererTest, ThreeHundredRowsWithAHundredHiddenRenderTwoHundred) {
  SheetSnapshot tall = Selection(1, 1, 300, 1);
  for (int32_t i = 1; i <= 300; ++i) tall.Cell(i, 1).text = std::to_string(i);
  for (int32_t i = 2; i <= 200; i += 2) tall.shape.rowShown[static_cast<std::size_t>(i)] = false;
  Merge(tall, 1, 1, 3, 1);  // A1:A3 crosses hidden row 2: two visible rows remain
  tall.Cell(1, 1).text = "top";
  ASSERT_TRUE(tall.shape.WithinLimits());
  ASSERT_TRUE(tall.shape.HasHiddenCells());

  const std::string text = RenderLf(tall, OutputType::HeadersOpen);
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  ASSERT_EQ(lines.size(), 2u * 201u);     // header and 200 rows, each with its rule line
  EXPECT_EQ(lines[0], "    │   A    │");  // the header column fits "300"
  EXPECT_EQ(lines[2], "   1│        │");
  EXPECT_EQ(lines[3], "──┤        │");  // the merged box covers the rule line
  EXPECT_EQ(lines[4], "   3│top     │");
  EXPECT_EQ(lines[6], "   5│       5│");
  EXPECT_EQ(lines[400], " 300│     300│");
}

TEST(SelectionShapeTest, OnlyVisibleRowsAndColumnsCountTowardsTheLimits) {
  struct Case {
    int32_t rows, columns, hiddenRows, hiddenColumns;
    bool within;
  };
  for (const Case& c :
       {Case{200, 20, 0, 0, true}, Case{201, 1, 0, 0, false}, Case{1, 21, 0, 0, false},
        Case{300, 1, 100, 0, true}, Case{300, 1, 99, 0, false}, Case{5, 21, 0, 1, true}}) {
    SelectionShape shape = testing::Selection(1, 1, c.rows, c.columns).shape;
    for (int32_t i = 1; i <= c.hiddenRows; ++i) shape.rowShown[static_cast<std::size_t>(i)] = false;
    for (int32_t j = 1; j <= c.hiddenColumns; ++j) {
      shape.columnShown[static_cast<std::size_t>(j)] = false;
    }
    EXPECT_EQ(shape.WithinLimits(), c.within) << c.rows << "x" << c.columns;
    EXPECT_EQ(shape.HasHiddenCells(), c.hiddenRows + c.hiddenColumns > 0);
  }
}

}  // namespace
}  // namespace kiravel::sheet2text
