// UsedRange, the remembered last cell, SpecialCells and Range.Clear.

#include "tests/sim/excel/excel_test_support.h"

namespace sim::excel::testing {
namespace {

struct UsedRangeTest : ExcelTest {
  std::shared_ptr<host::Worksheet> Sheet() const { return host::As<host::Worksheet>(app->ActiveSheet()); }
  std::string LastCell() const {
    return Sheet()->Cells()->SpecialCells(xl::xlCellTypeLastCell)->Address(false, false);
  }
  std::string Used() const { return Sheet()->UsedRange()->Address(false, false); }
};

TEST_F(UsedRangeTest, ContentsAndFormatsMakeTheUsedRange) {
  struct Case {
    json sheet;
    const char* used;
  };
  const Case cases[] = {
      {json::object(), "A1"},
      {{{"cells", {{"C3", 1}, {"D5", "x"}}}}, "C3:D5"},
      {{{"cells", {{"B2", 1}}}, {"formats", {{{"range", "F9"}, {"interior", {{"colorIndex", 3}}}}}}}, "B2:F9"},
      {{{"cells", {{"B2", 1}}}, {"formats", {{{"range", "E4"}, {"borders", {{"top", {{"lineStyle", 1}}}}}}}}}, "B2:E4"},
      {{{"cells", {{"B2", 1}}}, {"rowHeights", {{"20", 30}}}}, "A2:B20"},
      {{{"cells", {{"B2", 1}}}, {"merge", {"D6:E7"}}}, "B2:E7"},
      // A format of whole columns is the column's, not its cells'.
      {{{"cells", {{"B2", 1}}}, {"formats", {{{"range", "H:H"}, {"interior", {{"colorIndex", 3}}}}}}}, "B2"},
  };
  for (const Case& c : cases) {
    while (!excel.Model().Workbooks().empty()) excel.Model().CloseWorkbook(*excel.Model().Workbooks().front());
    LoadSheet(c.sheet);
    EXPECT_EQ(Used(), c.used) << c.sheet.dump();
  }
}

TEST_F(UsedRangeTest, BlocksOfEqualRowsReachAsFarAsTheirRowsAndEdges) {
  // Rows formatted alike, as a block of many rows is, with a row that differs, a gap, edges
  // named at the cell before, and blocks that reach the sheet's last row and column.
  struct Case {
    const char* block;
    int edge;  // a border drawn on the block through Borders, or 0
    const char* other;  // a cell given a fill as well, or ""
    const char* used;
  };
  const Case cases[] = {
      {"B2:D3000", 0, "", "B2:D3000"},
      {"B2:D3000", 0, "F1500", "B2:F3000"},
      {"B2:D10,B12:D30", 0, "", "B2:D30"},
      {"C5:E900", xl::xlEdgeBottom, "", "C5:E900"},
      {"C5:E900", xl::xlInsideHorizontal, "", "C5:E900"},
      {"C5:E900", xl::xlEdgeRight, "", "C5:E900"},
      {"C5:E65536", xl::xlEdgeBottom, "", "C5:E65536"},
      {"B60000:IV65536", xl::xlEdgeRight, "A2", "2:65536"},
      {"3:4000", 0, "", "A3:A4000"},
      {"3:4000", xl::xlEdgeTop, "", "3:4000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.block) + " " + std::to_string(c.edge));
    while (!excel.Model().Workbooks().empty()) excel.Model().CloseWorkbook(*excel.Model().Workbooks().front());
    LoadSheet({{"formats", {{{"range", c.block}, {"font", {{"bold", true}}}}}}});
    if (c.edge != 0) R(c.block)->Borders(c.edge)->SetLineStyle(xl::xlContinuous);
    if (*c.other != '\0') R(c.other)->Interior()->SetColorIndex(3);
    EXPECT_EQ(Used(), c.used);
  }
}

TEST_F(UsedRangeTest, LastCellStaysWhereContentsWereUntilUsedRangeIsRead) {
  LoadSheet({{"cells", {{"B2", 1}, {"H20", 2}}}, {"formats", {{{"range", "D30"}, {"interior", {{"colorIndex", 6}}}}}}});
  EXPECT_EQ(LastCell(), "H30");
  Sheet()->Range("D30")->Clear();
  Sheet()->Range("H20")->Clear();
  EXPECT_EQ(LastCell(), "H30") << "clearing does not move the last cell";
  EXPECT_EQ(Used(), "B2");
  EXPECT_EQ(LastCell(), "B2") << "reading UsedRange recomputes it";
}

TEST_F(UsedRangeTest, StaleLastCellFromTheFixtureGoesOnRecomputing) {
  LoadSheet({{"cells", {{"A1", 1}, {"C4", 2}}}, {"lastCell", "IV65536"}});
  EXPECT_EQ(LastCell(), "IV65536");
  EXPECT_EQ(Used(), "A1:C4");
  EXPECT_EQ(LastCell(), "C4");
}

TEST_F(UsedRangeTest, ClearRemovesContentsFormatsAndMergesButKeepsTheRest) {
  LoadSheet({{"cells", {{"A1", 1}, {"B5", 2}, {"C2", 3}}},
             {"formats", {{{"range", "A1:D6"}, {"interior", {{"colorIndex", 3}}}}}},
             {"merge", {"B5:C6"}}});
  Sheet()->Range("5:65536")->Clear();
  EXPECT_TRUE(app->Range("B5")->MergeCells() == kiravel::Variant(false));
  EXPECT_EQ(Used(), "A1:D4");
  Sheet()->Range("C:IV")->Clear();
  EXPECT_EQ(Used(), "A1:B4");
  EXPECT_EQ(app->Range("A1:B4")->Interior()->ColorIndex(), kiravel::Variant(3));
  EXPECT_EQ(app->Range("C1")->Interior()->ColorIndex(), kiravel::Variant(xl::xlNone));
}

TEST_F(UsedRangeTest, SpecialCellsFindsConstantsAndFormulasByValueWithinTheUsedRange) {
  LoadSheet({{"cells",
              {{"A1", 1}, {"A2", "text"}, {"A3", true}, {"A4", {{"error", "#N/A"}}}, {"B1", "=A1*2"}, {"B2", "=A2"}}}});
  auto cells = Sheet()->Cells();
  EXPECT_EQ(cells->SpecialCells(xl::xlCellTypeConstants)->Address(false, false), "A1:A4");
  EXPECT_EQ(cells->SpecialCells(xl::xlCellTypeConstants, xl::xlTextValues + xl::xlErrors)->Address(false, false),
            "A2,A4");
  EXPECT_EQ(cells->SpecialCells(xl::xlCellTypeFormulas)->Address(false, false), "B1:B2");
  EXPECT_EQ(R("B1:C9")->SpecialCells(xl::xlCellTypeBlanks)->Address(false, false), "B3:B4");
  EXPECT_EQ(R("A2:A3")->SpecialCells(xl::xlCellTypeConstants)->Address(false, false), "A2:A3");
  // A single cell searches the whole sheet, as Excel does.
  EXPECT_EQ(R("D9")->SpecialCells(xl::xlCellTypeFormulas)->Address(false, false), "B1:B2");
}

TEST_F(UsedRangeTest, SpecialCellsWithoutMatchRaisesExcelsError) {
  LoadSheet({{"cells", {{"A1", 1}}}});
  EXPECT_EQ(ErrorNumberOf([&] { R("A1:B2")->SpecialCells(xl::xlCellTypeFormulas); }), 1004);
  EXPECT_EQ(ErrorDescriptionOf([&] { R("C3:D4")->SpecialCells(xl::xlCellTypeConstants); }), "該当するセルが見つかりません。");
  EXPECT_EQ(ErrorNumberOf([&] { R("A1:B2")->SpecialCells(xl::xlCellTypeAllValidation); }), 1004);
  EXPECT_EQ(ErrorNumberOf([&] { R("A1:B2")->SpecialCells(xl::xlCellTypeComments); }), 445);
}

TEST_F(UsedRangeTest, VisibleCellsLeaveOutHiddenRowsAndColumns) {
  LoadSheet({{"cells", {{"A1", 1}, {"E5", 1}}}, {"hiddenRows", {3}}, {"hiddenColumns", {"B"}}});
  EXPECT_EQ(R("A1:C4")->SpecialCells(xl::xlCellTypeVisible)->Address(false, false), "A1:A2,C1:C2,A4,C4");
  EXPECT_EQ(R("D1")->SpecialCells(xl::xlCellTypeVisible)->Address(false, false), "A1:A2,C1:E2,A4:A5,C4:E5");
  EXPECT_EQ(ErrorNumberOf([&] { R("B1:B4")->SpecialCells(xl::xlCellTypeVisible); }), 1004);
}

TEST_F(UsedRangeTest, CopyMarksTheCellsUntilCopyModeEnds) {
  LoadSheet({{"cells", {{"A1", 1}}}});
  R("B2:C3")->Copy();
  EXPECT_EQ(app->CutCopyMode(), xl::xlCopy);
  ASSERT_TRUE(excel.Model().copiedCells);
  EXPECT_EQ(excel.Model().copiedCells->areas, (AreaList{{2, 2, 3, 3}}));
  app->SetCutCopyMode(false);
  EXPECT_FALSE(excel.Model().copiedCells);
  EXPECT_EQ(ErrorNumberOf([&] { R("A1,B2")->Copy(); }), 1004);
}

}  // namespace
}  // namespace sim::excel::testing
