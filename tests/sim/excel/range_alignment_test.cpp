#include "tests/sim/excel/excel_test_support.h"

namespace sim::excel::testing {
namespace {

using kiravel::Variant;

struct RangeAlignmentTest : ExcelTest {
  void SetUp() override {
    LoadSheet({{"formats",
                {{{"range", "B2:C3"}, {"horizontalAlignment", xl::xlHAlignCenter}},
                 {{"range", "C3:D4"},
                  {"horizontalAlignment", xl::xlHAlignRight},
                  {"verticalAlignment", xl::xlVAlignTop}},
                 {{"range", "A10"}, {"interior", {{"colorIndex", 3}}}}}},
               {"columnWidths", {{"B", 12.5}, {"C", 12.5}}},
               {"hiddenColumns", {"E"}}});
  }
};

TEST_F(RangeAlignmentTest, LaterFormatsWinCellByCellAndDifferentCellsAreMixed) {
  struct Case {
    const char* range;
    Variant horizontal, vertical;
  };
  for (const Case& c : {Case{"B2", xl::xlHAlignCenter, xl::xlVAlignBottom},
                        Case{"C3", xl::xlHAlignRight, xl::xlVAlignTop},
                        Case{"D4", xl::xlHAlignRight, xl::xlVAlignTop},
                        Case{"A10", xl::xlHAlignGeneral, xl::xlVAlignBottom},
                        Case{"B2:C2", xl::xlHAlignCenter, xl::xlVAlignBottom},
                        Case{"C3:D4", xl::xlHAlignRight, xl::xlVAlignTop},
                        Case{"B2:C3", Variant::MakeMixed(), Variant::MakeMixed()},
                        Case{"B2,D4", Variant::MakeMixed(), Variant::MakeMixed()},
                        Case{"F1:G9", xl::xlHAlignGeneral, xl::xlVAlignBottom}}) {
    EXPECT_EQ(R(c.range)->HorizontalAlignment(), c.horizontal) << c.range;
    EXPECT_EQ(R(c.range)->VerticalAlignment(), c.vertical) << c.range;
  }
}

TEST_F(RangeAlignmentTest, ColumnWidthIsZeroWhenHiddenAndMixedAcrossDifferentColumns) {
  EXPECT_EQ(R("B7")->ColumnWidth(), Variant(12.5));
  EXPECT_EQ(R("B1:C9")->ColumnWidth(), Variant(12.5));
  EXPECT_EQ(R("D1")->ColumnWidth(), Variant(8.38));
  EXPECT_EQ(R("E1")->ColumnWidth(), Variant(0.0));
  EXPECT_TRUE(R("C1:D1")->ColumnWidth().IsMixed());
}

}  // namespace
}  // namespace sim::excel::testing
