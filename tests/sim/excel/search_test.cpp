// Searching cells through the host contract: SpecialCells by calculated value, Find and Replace
// in formulas, and the cells that depend on a range.

#include "tests/sim/excel/excel_test_support.h"

namespace sim::excel::testing {
namespace {

using kiravel::Variant;

struct SearchTest : ExcelTest {
  std::shared_ptr<host::Worksheet> Sheet() const { return host::As<host::Worksheet>(app->ActiveSheet()); }
  std::string Special(int32_t type, int32_t value) const {
    return Sheet()->Cells()->SpecialCells(type, value)->Address(false, false);
  }
};

TEST_F(SearchTest, SpecialCellsFiltersFormulasByTheValueTheyGive) {
  LoadSheet({{"cells", {{"A1", 1}, {"A2", "=1/0"}, {"A3", "=A1>0"}, {"A4", "=\"t\"&A1"}, {"A5", "=A1*2"},
                        {"B1", {{"error", "#N/A"}}}, {"B2", "x"}}}});
  EXPECT_EQ(Special(xl::xlCellTypeFormulas, xl::xlErrors), "A2");
  EXPECT_EQ(Special(xl::xlCellTypeFormulas, xl::xlLogical), "A3");
  EXPECT_EQ(Special(xl::xlCellTypeFormulas, xl::xlTextValues + xl::xlNumbers), "A4:A5");
  EXPECT_EQ(Special(xl::xlCellTypeConstants, xl::xlErrors), "B1");
  EXPECT_EQ(Special(xl::xlCellTypeConstants, xl::xlNumbers + xl::xlTextValues), "A1,B2");
  // The values follow recalculation.
  R("A1")->SetValue(0);
  EXPECT_EQ(Special(xl::xlCellTypeFormulas, xl::xlLogical), "A3");
  R("A2")->SetFormula("=1/A1+A1");
  R("A1")->SetValue(2);
  EXPECT_EQ(ErrorNumberOf([&] { Special(xl::xlCellTypeFormulas, xl::xlErrors); }), 1004);
}

TEST_F(SearchTest, FindLooksInFormulasFromAfterTheFirstCell) {
  LoadSheets({{{"name", "Sheet1"},
               {"cells", {{"A1", "=temp0!A1"}, {"B2", "=Temp0!B1*2"}, {"C3", "TEMP0!"}, {"D4", "=A1"}}}},
              {{"name", "TEMP0"}}});
  const auto cells = Sheet()->Cells();
  const auto found = cells->Find("TEMP0!");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->Address(false, false), "B2") << "the search starts after A1";
  EXPECT_EQ(Sheet()->Range("B2:C3")->Find("temp0!")->Address(false, false), "C3");
  EXPECT_EQ(Sheet()->Range("A1:A2")->Find("TEMP0!")->Address(false, false), "A1") << "coming round to it";
  EXPECT_EQ(cells->Find("TEMP1!"), nullptr);
  EXPECT_EQ(ErrorNumberOf([&] { cells->Find("x", xl::xlValues); }), kiravel::kErrNotImplemented);
}

TEST_F(SearchTest, ReplaceRewritesFormulasAndEntersThemAgain) {
  LoadSheets({{{"name", "Sheet1"},
               {"cells", {{"A1", 5}, {"B1", "=TEMP0!A1*2"}, {"B2", "=ＴＥＭＰ0!A1"}, {"B3", "temp0!"}}}},
              {{"name", "TEMP0"}, {"cells", {{"A1", 1}}}},
              {{"name", "ＴＥＭＰ0"}}});
  EXPECT_EQ(R("B1")->Value(), Variant(2));
  EXPECT_TRUE(Sheet()->Range("B1:B3")->Replace("TEMP0!", ""));
  EXPECT_EQ(R("B1")->Formula(), "=A1*2");
  EXPECT_EQ(R("B1")->Value(), Variant(10));
  EXPECT_EQ(R("B2")->Formula(), "=ＴＥＭＰ0!A1") << "full-width letters are other letters";
  EXPECT_TRUE(R("B3")->Value().IsEmpty()) << "a constant is replaced in too";
  EXPECT_EQ(ErrorNumberOf([&] { R("B1")->Replace("A", "B", xl::xlWhole); }), kiravel::kErrNotImplemented);
}

TEST_F(SearchTest, DependentsAndDirectDependents) {
  LoadSheet({{"cells", {{"A1", 1}, {"B1", "=A1+1"}, {"C1", "=B1*2"}, {"D1", "=SUM(A1:A3)"}, {"E5", 9}}}});
  EXPECT_EQ(R("A1")->DirectDependents()->Address(false, false), "B1,D1");
  EXPECT_EQ(R("A1")->Dependents()->Address(false, false), "B1:D1");
  EXPECT_EQ(R("A2")->Dependents()->Address(false, false), "D1");
  EXPECT_EQ(ErrorDescriptionOf([&] { R("E5")->Dependents(); }), "該当するセルが見つかりません。");
}

}  // namespace
}  // namespace sim::excel::testing
