// Defined names in formulas: what they compute, which of two names of the same spelling a
// formula means, and recalculation through them.

#include "engine_fixture.h"

namespace sim::excel {
namespace {

using kiravel::CellError;
using kiravel::Variant;

class NamesTest : public EngineTest {
 protected:
  void SetUp() override {
    Set("A1", "1");
    Set("A2", "2");
    Set("A3", "3");
    Set("B1", "10");
    Set("B2", "20");
    Set("B3", "30");
    Set("C1", "7", sheet2);
  }
  void Define(std::vector<NameDefinitionText> names) { engine.SetNames("Book1", names); }
};

TEST_F(NamesTest, FormulasComputeWithWhatTheirNamesReferTo) {
  Define({{"Table", "Sheet1!$A$1:$B$3", std::nullopt},
          {"Rate", "=0.08", std::nullopt},
          {"Other", "Sheet2!$C$1", std::nullopt},
          {"Total", "SUM(Sheet1!$B$1:$B$3)", std::nullopt},
          {"Doubled", "Total*2", std::nullopt},
          {"Loop", "Loop+1", std::nullopt},
          {"Below", "Sheet1!A2", std::nullopt}});  // relative: the cell below the formula's
  Set("E3", "5");
  struct Case {
    const char* formula;
    Variant value;
  };
  const Case cases[] = {
      {"=SUM(Table)", Variant(66)},
      {"=INDEX(table,3,2)", Variant(30)},
      {"=VLOOKUP(2,TABLE,2,FALSE)", Variant(20)},
      {"=B1*rate", Variant(0.8)},
      {"=Other+1", Variant(8)},
      {"=Doubled", Variant(120)},
      {"=Below*2", Variant(10)},
      {"=Loop", Variant(CellError::Name)},
      {"=Missing*2", Variant(CellError::Name)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula);
    Set("E2", c.formula);
    EXPECT_EQ(Value("E2"), c.value);
    EXPECT_EQ(Formula("E2"), c.formula);
  }
  EXPECT_EQ(engine.FormulaR1C1(sheet1, Cell("E2")), "=Missing*2");
  EXPECT_EQ(engine.Evaluate(sheet1, "Rate*100"), Variant(8));
}

TEST_F(NamesTest, ANameLocalToTheFormulasSheetWinsOverTheWorkbooks) {
  Define({{"Pick", "Sheet1!$A$3", std::nullopt}, {"PICK", "Sheet2!$C$1", sheet2}});
  Set("E1", "=Pick");
  Set("E1", "=pick", sheet2);
  EXPECT_EQ(Value("E1"), Variant(3));
  EXPECT_EQ(Value("E1", sheet2), Variant(7));
  // Another workbook has names of its own.
  const SheetId other = engine.AddSheet("Book2", "Sheet1");
  engine.SetFormula(other, Cell("A1"), "=Pick");
  EXPECT_EQ(engine.Value(other, Cell("A1")), Variant(CellError::Name));
}

TEST_F(NamesTest, FormulasReadingThroughANameFollowItsCells) {
  Define({{"Table", "Sheet1!$A$1:$B$3", std::nullopt}, {"Other", "Sheet2!$C$1", std::nullopt}});
  Set("E1", "=SUM(Table)+Other");
  Set("E2", "=E1*2");
  Set("B2", "100");
  EXPECT_EQ(Value("E1"), Variant(153));
  Set("C1", "0", sheet2);
  EXPECT_EQ(Value("E2"), Variant(292));
  engine.RenameSheet(sheet2, "Renamed");  // a name holds the sheet itself
  EXPECT_EQ(Value("E1"), Variant(146));
  engine.RemoveSheet(sheet2);
  EXPECT_EQ(Value("E1"), Variant(CellError::Ref));
}

TEST_F(NamesTest, DefiningNamesRecompilesTheFormulasUsingThem) {
  Set("E1", "=Rate*B1");
  Set("E2", "=E1+1");
  EXPECT_EQ(Value("E2"), Variant(CellError::Name));
  Define({{"Rate", "0.5", std::nullopt}});
  EXPECT_EQ(Value("E2"), Variant(6));
  Define({{"Rate", "Sheet1!$A$2", std::nullopt}});
  EXPECT_EQ(Value("E2"), Variant(21));
  Set("A2", "3");
  EXPECT_EQ(Value("E2"), Variant(31));
  Define({});
  EXPECT_EQ(Value("E2"), Variant(CellError::Name));
}

}  // namespace
}  // namespace sim::excel
