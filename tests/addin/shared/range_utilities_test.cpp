// The range and shape utilities of mod00Main against the simulated Excel.

#include "addin/shared/mod00_main.h"
#include "tests/addin/addin_fixture.h"

namespace kiravel::testing {
namespace {

using nlohmann::json;
using RangePtr = std::shared_ptr<host::Range>;

class RangeUtilitiesTest : public AddinFixture {
 protected:
  AddinContext& Context() { return addin->Context(); }
  RangePtr R(const std::string& reference) { return App().Range(reference); }
  std::string Address(const RangePtr& range) { return range ? range->Address(false, false) : "(nothing)"; }
};

TEST_F(RangeUtilitiesTest, FormatCellAddressFollowsTheReferenceStyle) {
  Start(OneSheet({{"merge", {"B2:C3"}}}));
  struct Case {
    const char* reference;
    int32_t style;
    bool firstOfMerge;
    const char* expected;
  };
  for (const Case& c : {Case{"C5", xl::xlA1, false, "C5"}, Case{"B2:D4", xl::xlA1, false, "B2:D4"},
                        Case{"C5", xl::xlR1C1, false, "R5C3"}, Case{"B2:D4", xl::xlR1C1, false, "R2C2:R4C4"},
                        Case{"B2:C3", xl::xlA1, true, "B2"}, Case{"B2:C3", xl::xlA1, false, "B2:C3"},
                        Case{"B2:D4", xl::xlA1, true, "B2:D4"}}) {
    App().SetReferenceStyle(c.style);
    EXPECT_EQ(FormatCellAddress(Context(), *R(c.reference), c.firstOfMerge), c.expected) << c.reference;
  }
}

TEST_F(RangeUtilitiesTest, ExcelMajorVersionIsTheTextBeforeTheFirstPoint) {
  for (const char* version : {"9.0", "11.0"}) {
    Start({{"excel", {{"version", version}}}, {"workbooks", {{{"name", "Book1.xls"}}}}});
    EXPECT_EQ(ExcelMajorVersion(Context()), std::stoi(version));
  }
}

TEST_F(RangeUtilitiesTest, ExtentsReachTheFarEdgesOfTheLastCell) {
  Start(OneSheet({{"columnWidths", {{"C", 10}}}, {"rowHeights", {{"3", 30}}}}));
  EXPECT_FLOAT_EQ(RangeWidthToLastCell(*R("B2:C3")), 54 + 63.75f);
  EXPECT_FLOAT_EQ(RangeHeightToLastCell(*R("B2:C3")), 13.5f + 30);
}

TEST_F(RangeUtilitiesTest, MergedBlockMustLieWhollyInsideTheRange) {
  Start(OneSheet({{"merge", {"A1:B2"}}}));
  EXPECT_FALSE(IsMergeAreaWithin(Context(), *R("A1"), R("A1:A2")));
  EXPECT_TRUE(IsMergeAreaWithin(Context(), *R("A1"), R("A1:B2")));
  EXPECT_TRUE(IsMergeAreaWithin(Context(), *R("D4"), R("A1:B2"))) << "a cell that is not merged";
}

TEST_F(RangeUtilitiesTest, VisibleCellsOfLooksAtTheRowOfASingleCell) {
  Start(OneSheet({{"cells", {{"A1", 1}, {"F9", 1}}}, {"hiddenColumns", {"C"}}, {"hiddenRows", {5}}}));
  EXPECT_EQ(Address(VisibleCellsOf(Context(), R("C2"))), "C2") << "hidden column, visible row";
  EXPECT_EQ(Address(VisibleCellsOf(Context(), R("B5"))), "(nothing)");
  EXPECT_EQ(Address(VisibleCellsOf(Context(), R("B4:D6"))), "B4,D4,B6,D6");
  EXPECT_EQ(Address(VisibleCellsOf(Context(), R("C1:C3"))), "(nothing)");
  EXPECT_EQ(Address(VisibleCellsOf(Context(), nullptr)), "(nothing)");
}

TEST_F(RangeUtilitiesTest, ShapesWhollyInsideAreCollectedAndPartlyOverlappingOnesNoted) {
  // B2:C3 is the box 54..162 x 13.5..40.5 points.
  const json shapes = {
      {{"name", "Inside"}, {"type", "rectangle"}, {"left", 60}, {"top", 15}, {"width", 40}, {"height", 20}},
      {{"name", "Far"}, {"type", "oval"}, {"left", 400}, {"top", 400}, {"width", 10}, {"height", 10}},
      {{"name", "Sticks out"}, {"type", "rectangle"}, {"left", 100}, {"top", 20}, {"width", 100}, {"height", 10}}};
  Start(OneSheet({{"shapes", shapes}}));
  std::vector<std::shared_ptr<host::Shape>> collected;
  EXPECT_TRUE(CollectShapesInRange(Context(), *R("B2:C3"), collected, false));
  ASSERT_EQ(collected.size(), 1u);
  EXPECT_EQ(collected.front()->Name(), "Inside");
  EXPECT_FALSE(CollectShapesInRange(Context(), *R("B2:C3"), collected, true))
      << "it starts inside and sticks out only to the right";
  EXPECT_EQ(collected.size(), 1u);
  EXPECT_FALSE(CollectShapesInRange(Context(), *R("A10:B12"), collected, false));
  EXPECT_TRUE(collected.empty());
}

TEST_F(RangeUtilitiesTest, AShapeLargerThanTheRangeOverItsCellsIsAPartialOverlap) {
  const json big = {{"name", "Big"}, {"type", "rectangle"}, {"left", 0}, {"top", 0}, {"width", 300}, {"height", 100}};
  Start(OneSheet({{"shapes", json::array({big})}}));
  std::vector<std::shared_ptr<host::Shape>> collected;
  EXPECT_TRUE(CollectShapesInRange(Context(), *R("B2"), collected, true));
  EXPECT_TRUE(collected.empty());
}

}  // namespace
}  // namespace kiravel::testing
