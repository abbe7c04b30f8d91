// Copy, move, sheet renaming and removal: Excel's reference behaviour.

#include "engine_fixture.h"

namespace sim::excel {
namespace {

using kiravel::CellError;
using kiravel::Variant;

TEST_F(EngineTest, CopyShiftsRelativeReferencesAndKeepsAbsoluteOnes) {
  Set("A1", "=B1");
  engine.CopyBlock(sheet1, {1, 1, 1, 1}, sheet1, Cell("C5"));
  EXPECT_EQ(Formula("C5"), "=D5");
  Set("A2", "=$B$1+B$1+$B1+Sheet2!B2");
  engine.CopyBlock(sheet1, {2, 1, 2, 1}, sheet1, Cell("C6"));
  EXPECT_EQ(Formula("C6"), "=$B$1+D$1+$B5+Sheet2!D6");
}

TEST_F(EngineTest, CopyPushingAReferenceOffTheGridGivesRef) {
  Set("B2", "=A1+1");
  engine.CopyBlock(sheet1, {2, 2, 2, 2}, sheet1, Cell("A1"));
  EXPECT_EQ(Formula("A1"), "=#REF!+1");
  EXPECT_EQ(Value("A1"), Variant(CellError::Ref));
}

TEST_F(EngineTest, PasteValuesOrFormulasOnly) {
  Set("A1", "5");
  Set("A2", "=A1*2");
  Set("A3", "'007");
  engine.CopyBlock(sheet1, {1, 1, 3, 1}, sheet1, Cell("B1"), PasteContent::Values);
  EXPECT_FALSE(engine.HasFormula(sheet1, Cell("B2")));
  EXPECT_EQ(Value("B2"), Variant(10));
  engine.CopyBlock(sheet1, {1, 1, 3, 1}, sheet1, Cell("C1"), PasteContent::Formulas);
  EXPECT_EQ(Formula("C2"), "=C1*2");
  EXPECT_EQ(engine.PrefixCharacter(sheet1, Cell("C3")), "'");
}

TEST_F(EngineTest, MovedCellsAreFollowedByTheFormulasThatReferToThem) {
  Set("A1", "1");
  Set("A2", "2");
  Set("A3", "=A1+A2");
  Set("E1", "=A2*10");
  Set("E2", "=SUM(A1:A3)");
  engine.MoveBlock(sheet1, {1, 1, 3, 1}, sheet1, Cell("C1"));
  EXPECT_EQ(Formula("E1"), "=C2*10");
  EXPECT_EQ(Value("E1"), Variant(20));
  EXPECT_EQ(Formula("E2"), "=SUM(C1:C3)");
  EXPECT_EQ(Formula("C3"), "=C1+C2");
  EXPECT_EQ(Value("C3"), Variant(3));
  EXPECT_EQ(Value("A2"), Variant());
}

TEST_F(EngineTest, MovedFormulaKeepsPointingAtCellsLeftBehind) {
  Set("A1", "7");
  Set("B1", "=A1");
  engine.MoveBlock(sheet1, {1, 2, 1, 2}, sheet1, Cell("D4"));
  EXPECT_EQ(Formula("D4"), "=A1");
  engine.MoveBlock(sheet1, {4, 4, 4, 4}, sheet2, Cell("A1"));
  EXPECT_EQ(Formula("A1", sheet2), "=Sheet1!A1");
  EXPECT_EQ(Value("A1", sheet2), Variant(7));
}

TEST_F(EngineTest, MoveOverReferencedCellsMakesThoseReferencesRef) {
  Set("A1", "1");
  Set("C1", "2");
  Set("E1", "=C1");
  engine.MoveBlock(sheet1, {1, 1, 1, 1}, sheet1, Cell("C1"));
  EXPECT_EQ(Formula("E1"), "=#REF!");
  EXPECT_EQ(Value("E1"), Variant(CellError::Ref));
}

TEST_F(EngineTest, MovingBetweenWorkbooksQualifiesReferences) {
  const SheetId book2 = engine.AddSheet("Book2", "Sheet1");
  Set("A1", "3");
  Set("B1", "=A1*2");
  Set("C1", "=B1");
  engine.MoveBlock(sheet1, {1, 2, 1, 2}, book2, Cell("B1"));
  EXPECT_EQ(engine.Formula(book2, Cell("B1")), "=[Book1]Sheet1!A1*2");
  EXPECT_EQ(Formula("C1"), "=[Book2]Sheet1!B1");
  EXPECT_EQ(Value("C1"), Variant(6));
  engine.RenameWorkbook("Book2", "Book2.xls");
  EXPECT_EQ(Formula("C1"), "=[Book2.xls]Sheet1!B1");
}

TEST_F(EngineTest, RenamingASheetRewritesReferencesToIt) {
  Set("A1", "=Sheet2!B2+1");
  engine.RenameSheet(sheet2, "TEMP0");
  EXPECT_EQ(Formula("A1"), "=TEMP0!B2+1");
  EXPECT_EQ(engine.FindInFormulas(sheet1, Area::WholeSheet(), "temp0!").size(), 1u);
  EXPECT_THROW(engine.RenameSheet(sheet2, "sheet1"), kiravel::HostError);
}

TEST_F(EngineTest, RemovingASheetLeavesRefInItsPlace) {
  Set("A1", "=Sheet2!B2+1");
  engine.RemoveSheet(sheet2);
  EXPECT_EQ(Formula("A1"), "=#REF!B2+1");
  EXPECT_EQ(Value("A1"), Variant(CellError::Ref));
}

// A range of sheets reads the removed sheet no more: in automatic mode at once, in manual mode
// at the next calculation.
TEST_F(EngineTest, RemovingASheetInsideARangeOfSheetsCalculatesWhatReadThroughIt) {
  for (const CalculationMode mode : {CalculationMode::Automatic, CalculationMode::Manual}) {
    CellEngine book;
    const SheetId first = book.AddSheet("Book1", "Sheet1");
    const SheetId middle = book.AddSheet("Book1", "Sheet2");
    const SheetId last = book.AddSheet("Book1", "Sheet3");
    book.SetNumber(first, Cell("A1"), 1);
    book.SetNumber(middle, Cell("A1"), 10);
    book.SetNumber(last, Cell("A1"), 100);
    book.SetFormula(last, Cell("B1"), "=SUM(Sheet1:Sheet3!A1)");
    book.SetFormula(first, Cell("B2"), "=Sheet3!B1*2");
    book.SetCalculationMode(mode);
    book.RemoveSheet(middle);
    const bool automatic = mode == CalculationMode::Automatic;
    EXPECT_EQ(book.Value(last, Cell("B1")), Variant(automatic ? 101 : 111));
    EXPECT_EQ(book.Value(first, Cell("B2")), Variant(automatic ? 202 : 222));
    book.Calculate();
    EXPECT_EQ(book.Value(first, Cell("B2")), Variant(202));
  }
}

// A block cleared at once: what reads it follows, and the used area shrinks to what is left.
TEST_F(EngineTest, ClearingABlockOfManyRowsAndColumnsKeepsReadersAndTheUsedAreaExact) {
  for (int row = 1; row <= 300; ++row) {
    for (int column = 1; column <= 40; ++column) engine.SetNumber(sheet1, {row, column}, 1);
  }
  Set("A1", "=SUM(Sheet1!A1:AN300)", sheet2);
  Set("B1", "=Sheet1!AN300", sheet2);
  engine.ClearBlock(sheet1, {100, 5, 250, 30});
  EXPECT_EQ(Value("A1", sheet2), Variant(300 * 40 - 151 * 26));
  engine.ClearBlock(sheet1, {1, 21, 300, 40});
  EXPECT_EQ(Value("A1", sheet2), Variant(300 * 20 - 151 * 16));
  EXPECT_EQ(Value("B1", sheet2), Variant(0));
  EXPECT_EQ(engine.UsedArea(sheet1), (Area{1, 1, 300, 20}));
  engine.ClearBlock(sheet1, {200, 1, kMaxRows, kMaxColumns});
  EXPECT_EQ(engine.UsedArea(sheet1), (Area{1, 1, 199, 20}));
  engine.ClearBlock(sheet1, Area::WholeSheet());
  EXPECT_EQ(engine.UsedArea(sheet1), std::nullopt);
  EXPECT_EQ(Value("A1", sheet2), Variant(0));
}

}  // namespace
}  // namespace sim::excel

namespace sim::excel {
namespace {

TEST_F(EngineTest, CopyToAnotherWorkbookKeepsNamingTheSourceSheets) {
  const SheetId book2 = engine.AddSheet("Book2", "Sheet1");
  Set("A1", "4", sheet2);
  Set("A1", "=Sheet2!A1+B1");
  engine.CopyBlock(sheet1, {1, 1, 1, 1}, book2, Cell("A1"));
  EXPECT_EQ(engine.Formula(book2, Cell("A1")), "=[Book1]Sheet2!A1+B1");
  EXPECT_EQ(engine.Value(book2, Cell("A1")), kiravel::Variant(4));
}

TEST_F(EngineTest, ArrayFormulasMoveAndCopyWhole) {
  Set("A1", "2");
  engine.SetArrayFormula(sheet1, {1, 2, 2, 2}, "=A1*3");
  engine.CopyBlock(sheet1, {1, 2, 2, 2}, sheet1, Cell("D1"));
  EXPECT_EQ(engine.ArrayArea(sheet1, Cell("D2")), (Area{1, 4, 2, 4}));
  EXPECT_EQ(Formula("D2"), "=C1*3");
  engine.MoveBlock(sheet1, {1, 2, 2, 2}, sheet1, Cell("F5"));
  EXPECT_EQ(engine.ArrayArea(sheet1, Cell("F5")), (Area{5, 6, 6, 6}));
  EXPECT_EQ(Formula("F6"), "=A1*3");
  EXPECT_EQ(Value("F6"), kiravel::Variant(6));
  EXPECT_THROW(engine.MoveBlock(sheet1, {5, 6, 5, 6}, sheet1, Cell("H1")), kiravel::HostError);
}

TEST_F(EngineTest, ManualModeKeepsValuesUntilCalculate) {
  engine.SetCalculationMode(CalculationMode::Manual);
  Set("A1", "1", sheet2);
  Set("A1", "=Sheet2!A1*2");
  Set("B1", "=A1+1");
  Set("A1", "5", sheet2);
  EXPECT_EQ(Value("B1"), kiravel::Variant(3));
  engine.MoveBlock(sheet1, {1, 1, 1, 2}, sheet1, Cell("A3"));
  EXPECT_EQ(Value("B3"), kiravel::Variant(11));  // moved formulas are calculated again
  engine.SetCalculationMode(CalculationMode::Automatic);
  Set("A1", "6", sheet2);
  EXPECT_EQ(Value("B3"), kiravel::Variant(13));
}

}  // namespace
}  // namespace sim::excel

namespace sim::excel {
namespace {

// The exchange of two blocks through a work workbook, as the range swap tool does it: the sheet
// is renamed TEMP0, both blocks pass through the other workbook, and "TEMP0!" is replaced away.
TEST_F(EngineTest, SwappingTwoBlocksThroughAnotherWorkbookKeepsReferencesOnTheirCells) {
  Set("A1", "1");
  Set("A2", "=A1*10");
  Set("C1", "5");
  Set("C2", "=C1+A1");
  Set("E1", "=A2+C2*100");
  const kiravel::Variant before = Value("E1");
  engine.RenameSheet(sheet1, "TEMP0");
  const SheetId work = engine.AddSheet("Book9", "Sheet1");
  const Area source{1, 1, 2, 1};
  const Area dest{1, 3, 2, 3};
  engine.MoveBlock(sheet1, source, work, source.TopLeft());
  engine.MoveBlock(sheet1, dest, sheet1, source.TopLeft());
  engine.MoveBlock(work, source, work, dest.TopLeft());
  engine.MoveBlock(work, dest, sheet1, dest.TopLeft());
  engine.RemoveSheet(work);
  engine.Replace(sheet1, {1, 1, 2, 5}, "TEMP0!", "");
  engine.RenameSheet(sheet1, "Sheet1");
  EXPECT_EQ(Formula("C2"), "=C1*10");
  EXPECT_EQ(Formula("A2"), "=A1+C1");
  EXPECT_EQ(Formula("E1"), "=C2+A2*100");
  EXPECT_EQ(Value("E1"), before);
}

}  // namespace
}  // namespace sim::excel
