// SpecialCells, Find and Replace in formulas, dependents, used cells.

#include "engine_fixture.h"

namespace sim::excel {
namespace {

using kiravel::CellError;
using kiravel::Variant;

class SearchTest : public EngineTest {
 protected:
  void SetUp() override {
    Set("A1", "1");
    Set("A2", "text");
    Set("A3", "TRUE");
    Set("A4", "#N/A");
    Set("B1", "=1/0");
    Set("B2", "=A1*2");
    Set("B3", "=\"x\"&A2");
    Set("B4", "=A1>0");
  }
  std::vector<CellPos> Cells(std::initializer_list<const char*> names) {
    std::vector<CellPos> cells;
    for (const char* name : names) cells.push_back(Cell(name));
    return cells;
  }
};

TEST_F(SearchTest, SpecialCellsFiltersFormulasAndConstantsByValue) {
  const Area all = Area::WholeSheet();
  EXPECT_EQ(engine.SpecialCells(sheet1, all, SpecialKind::Formulas, kSpecialErrors), Cells({"B1"}));
  EXPECT_EQ(engine.SpecialCells(sheet1, all, SpecialKind::Formulas, kSpecialNumbers), Cells({"B2"}));
  EXPECT_EQ(engine.SpecialCells(sheet1, all, SpecialKind::Formulas, kSpecialTexts | kSpecialLogical),
            Cells({"B3", "B4"}));
  EXPECT_EQ(engine.SpecialCells(sheet1, all, SpecialKind::Constants), Cells({"A1", "A2", "A3", "A4"}));
  EXPECT_EQ(engine.SpecialCells(sheet1, all, SpecialKind::Constants, kSpecialErrors), Cells({"A4"}));
  EXPECT_TRUE(engine.SpecialCells(sheet1, {1, 1, 4, 1}, SpecialKind::Formulas).empty());
}

TEST_F(SearchTest, FindLooksInFormulaTextWithoutCase) {
  EXPECT_EQ(engine.FindInFormulas(sheet1, Area::WholeSheet(), "a1"), Cells({"B2", "B4"}));
  EXPECT_EQ(engine.FindInFormulas(sheet1, Area::WholeSheet(), "TEX"), Cells({"A2"}));
}

TEST_F(SearchTest, ReplaceRewritesFormulasAndEntersThemAgain) {
  const SheetId temp = engine.AddSheet("Book1", "TEMP0");
  Set("C1", "=TEMP0!A1+temp0!B1");
  Set("A1", "5", temp);
  EXPECT_EQ(engine.Replace(sheet1, Area::WholeSheet(), "Temp0!", ""), 1);
  EXPECT_EQ(Formula("C1"), "=A1+B1");
  EXPECT_EQ(Value("C1"), Variant(CellError::Div0));
  Set("D1", "ＡBC");
  EXPECT_EQ(engine.Replace(sheet1, {1, 4, 1, 4}, "a", "x"), 0);  // full-width Ａ is another letter
  EXPECT_EQ(engine.Replace(sheet1, {1, 4, 1, 4}, "ａ", "x"), 1);
  EXPECT_EQ(Value("D1"), Variant("xBC"));
  EXPECT_THROW(engine.Replace(sheet1, {2, 2, 2, 2}, "*2", "*"), kiravel::HostError);
}

TEST_F(SearchTest, DependentsDirectAndThroughOtherFormulas) {
  Set("C2", "=B2+1");
  Set("D2", "=C2+1");
  EXPECT_EQ(engine.DirectDependents(sheet1, {1, 1, 1, 1}), Cells({"B2", "B4"}));
  EXPECT_EQ(engine.Dependents(sheet1, {1, 1, 1, 1}), Cells({"B2", "C2", "D2", "B4"}));
}

TEST_F(SearchTest, UsedCellsAndTheirArea) {
  std::vector<CellPos> used;
  engine.ForEachUsedCell(sheet1, [&](CellPos cell) { used.push_back(cell); });
  EXPECT_EQ(used.size(), 8u);
  EXPECT_EQ(engine.UsedArea(sheet1), (Area{1, 1, 4, 2}));
  EXPECT_FALSE(engine.UsedArea(sheet2).has_value());
}

}  // namespace
}  // namespace sim::excel
