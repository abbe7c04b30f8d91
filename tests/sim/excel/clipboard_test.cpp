// Copy, cut and paste of cells through the host contract: references shifted by copies and
// followed by moves, paste types, copy mode and the refusals Excel gives.

#include "tests/sim/excel/excel_test_support.h"

namespace sim::excel::testing {
namespace {

using kiravel::CellError;
using kiravel::Variant;

struct ClipboardTest : ExcelTest {
  std::shared_ptr<host::Worksheet> Sheet() const { return host::As<host::Worksheet>(app->ActiveSheet()); }
};

TEST_F(ClipboardTest, CopiedFormulasShiftTheirRelativeReferences) {
  LoadSheet({{"cells", {{"A1", "=B1"}, {"A2", "=$B$1+B$2+$C3"}, {"B2", "=A1"}, {"D5", 7}, {"D6", 1}}}});
  R("A1")->Copy(*R("C5"));
  EXPECT_EQ(R("C5")->Formula(), "=D5");
  EXPECT_EQ(R("C5")->Value(), Variant(7));
  R("A2")->Copy(*R("C6"));
  EXPECT_EQ(R("C6")->Formula(), "=$B$1+D$2+$C7");
  R("B2")->Copy(*R("A1"));
  EXPECT_EQ(R("A1")->Formula(), "=#REF!") << "a reference pushed off the grid";
  EXPECT_EQ(R("A1")->Value(), Variant(CellError::Ref));

  // Through the clipboard: Copy, then PasteSpecial or Worksheet.Paste.
  R("D5:D6")->Copy();
  EXPECT_EQ(app->CutCopyMode(), xl::xlCopy);
  R("F1:F4")->PasteSpecial(xl::xlPasteAll);
  EXPECT_EQ(R("F3")->Value(), Variant(7)) << "a destination twice the block's size takes it twice";
  EXPECT_EQ(app->Selection() ? host::As<host::Range>(app->Selection())->Address() : "", "$F$1:$F$4")
      << "what was pasted is selected";
  Sheet()->Paste(R("G1"));
  EXPECT_EQ(R("G2")->Value(), Variant(1));
  EXPECT_EQ(app->ActiveCell()->Address(), "$G$1");
  EXPECT_EQ(app->CutCopyMode(), xl::xlCopy) << "pasting copied cells keeps copy mode";
}

TEST_F(ClipboardTest, CopyTakesTheClipboardOverAndTheTranscriptNamesTheCells) {
  LoadSheet({{"cells", {{"A1", 1}}}});
  int takenOver = 0;
  bool clipboardFree = true;
  excel.Model().onCellsToClipboard = [&] {
    ++takenOver;
    return clipboardFree;
  };
  R("A1:B2")->Copy();
  EXPECT_EQ(takenOver, 1);
  EXPECT_EQ(DescribeCopiedCells(excel.Model()), (json{{"cells", "[Book1.xls]Sheet1!$A$1:$B$2"}}));
  app->SetCutCopyMode(false);
  EXPECT_EQ(DescribeCopiedCells(excel.Model()), nullptr);
  clipboardFree = false;
  EXPECT_EQ(ErrorDescriptionOf([&] { R("A1")->Cut(); }), "Range クラスの Cut メソッドが失敗しました。");
  EXPECT_EQ(app->CutCopyMode(), 0);
  R("A1")->Copy(*R("C1"));
  EXPECT_EQ(takenOver, 2) << "a copy to a destination leaves the clipboard alone";
}

TEST_F(ClipboardTest, CutCellsMoveAndReferencesToThemFollow) {
  LoadSheet({{"cells", {{"A1", 1}, {"A2", 2}, {"A3", "=A1+A2"}, {"E1", "=A2*10"}, {"E2", "=SUM(A1:A3)"}}}});
  R("A1:A3")->Cut(*R("C1:C3"));
  EXPECT_EQ(R("E1")->Formula(), "=C2*10");
  EXPECT_EQ(R("E1")->Value(), Variant(20));
  EXPECT_EQ(R("E2")->Formula(), "=SUM(C1:C3)");
  EXPECT_EQ(R("C3")->Formula(), "=C1+C2") << "formulas inside the block follow it too";
  EXPECT_TRUE(R("A2")->Value().IsEmpty());

  // Cut to the clipboard, then paste: the same move, and copy mode ends.
  R("C1:C3")->Cut();
  EXPECT_EQ(app->CutCopyMode(), xl::xlCut);
  EXPECT_EQ(ErrorNumberOf([&] { R("H1")->PasteSpecial(xl::xlPasteValues); }), 1004);
  R("G1")->Select();
  Sheet()->Paste();
  EXPECT_EQ(R("E1")->Formula(), "=G2*10");
  EXPECT_EQ(app->CutCopyMode(), 0);
  EXPECT_EQ(ErrorNumberOf([&] { Sheet()->Paste(); }), 1004) << "nothing left to paste";
}

TEST_F(ClipboardTest, PasteTypesTakeFormulasValuesOrFormats) {
  LoadSheet({{"cells", {{"A1", 1000}, {"B1", "=A1*2"}}},
             {"formats", {{{"range", "A1:B1"}, {"numberFormat", "#,##0"}}}}});
  R("A1:B1")->Copy();
  R("A3")->PasteSpecial(xl::xlPasteFormulas);
  EXPECT_EQ(R("B3")->Formula(), "=A3*2");
  EXPECT_EQ(R("B3")->Text(), "2000") << "formats stay behind";
  R("A4")->PasteSpecial(xl::xlPasteValues);
  EXPECT_EQ(R("B4")->Formula(), "2000");
  EXPECT_EQ(R("B4")->HasFormula(), Variant(false));
  R("D4")->PasteSpecial(xl::xlPasteFormats);
  R("D4")->SetValue(5000);
  EXPECT_EQ(R("D4")->Text(), "5,000");
  EXPECT_TRUE(R("E4")->Value().IsEmpty());
  R("A5")->PasteSpecial(xl::xlPasteAll);
  EXPECT_EQ(R("B5")->Text(), "2,000");
  EXPECT_EQ(ErrorNumberOf([&] { R("A6")->PasteSpecial(-4142); }), kiravel::kErrNotImplemented);
}

TEST_F(ClipboardTest, CellFormatsAreCopiedWithAllOrFormatsAndMovedByCut) {
  LoadSheet({{"cells", {{"A1", 1}}},
             {"formats", {{{"range", "A1"}, {"interior", {{"colorIndex", 6}, {"pattern", 1}}},
                           {"borders", {{"bottom", {{"lineStyle", 1}}}}}}}}});
  auto color = [&](const char* cell) { return R(cell)->Interior()->ColorIndex(); };
  auto bottom = [&](const char* cell) { return R(cell)->Borders(xl::xlEdgeBottom)->LineStyle(); };
  R("A1")->Copy();
  R("C1")->PasteSpecial(xl::xlPasteValues);
  EXPECT_EQ(color("C1"), Variant(xl::xlNone));
  R("C2")->PasteSpecial(xl::xlPasteFormats);
  EXPECT_EQ(color("C2"), Variant(6));
  EXPECT_EQ(bottom("C2"), Variant(xl::xlContinuous));
  EXPECT_TRUE(R("C2")->Value().IsEmpty());
  R("A1")->Copy(*R("E1:E2"));
  EXPECT_EQ(color("E2"), Variant(6));
  R("A1")->Cut(*R("G5"));
  EXPECT_EQ(color("G5"), Variant(6));
  EXPECT_EQ(bottom("G5"), Variant(xl::xlContinuous));
  EXPECT_EQ(color("A1"), Variant(xl::xlNone)) << "a cut leaves the cell unformatted";
  EXPECT_EQ(bottom("A1"), Variant(xl::xlNone));
}

TEST_F(ClipboardTest, WholeRowsAndColumnsBringTheirHeightsAndWidths) {
  LoadSheet({{"cells", {{"B2", 5}}}, {"rowHeights", {{"2", 30}}}, {"columnWidths", {{"B", 20}}}});
  R("B2")->EntireRow()->Copy();
  R("A7")->EntireRow()->PasteSpecial(xl::xlPasteAll);
  EXPECT_EQ(R("A7")->Height(), 30);
  EXPECT_EQ(R("B7")->Value(), Variant(5));
  R("B2")->EntireColumn()->Copy();
  R("E1")->EntireColumn()->PasteSpecial(xl::xlPasteFormats);
  EXPECT_EQ(R("E1")->ColumnWidth(), Variant(20));
  EXPECT_TRUE(R("E2")->Value().IsEmpty());
}

TEST_F(ClipboardTest, CopiesBetweenWorkbooksNameTheSourceWorkbook) {
  Load({{"workbooks",
         {{{"name", "Book1.xls"},
           {"sheets", {{{"name", "Sheet1"}, {"cells", {{"A1", "=Data!$B$1+Data!A2"}}}}, {{"name", "Data"}, {"cells", {{"B1", 4}}}}}}},
          {{"name", "Book2.xls"}}}}});
  R("[Book1.xls]Sheet1!A1")->Copy(*R("[Book2.xls]Sheet1!C3"));
  const auto copy = R("[Book2.xls]Sheet1!C3");
  EXPECT_EQ(copy->Formula(), "=[Book1.xls]Data!$B$1+[Book1.xls]Data!C4");
  EXPECT_EQ(copy->Value(), Variant(4));
}

TEST_F(ClipboardTest, MergedCellsRefusePartialMovesAndComeAlongWhole) {
  LoadSheet({{"cells", {{"A1", 1}}}, {"merge", {"A1:B2"}}});
  EXPECT_EQ(ErrorDescriptionOf([&] { R("A1:A2")->Cut(); }), "結合されたセルの一部を変更することはできません。");
  EXPECT_EQ(ErrorNumberOf([&] { R("C1")->Copy(*R("B2")); }), 1004);
  R("A1:B2")->Cut(*R("D4"));
  EXPECT_EQ(R("D4")->MergeArea()->Address(), "$D$4:$E$5");
  EXPECT_EQ(R("A1")->MergeCells(), Variant(false));
  EXPECT_EQ(R("D4")->Value(), Variant(1));
  EXPECT_EQ(ErrorNumberOf([&] { R("A1:B1")->Cut(*R("C1:C5")); }), 1004) << "a destination of another shape";
  EXPECT_EQ(ErrorNumberOf([&] { R("A1:A2")->Copy(*R("A65536")); }), 1004) << "a block that leaves the grid";
}

}  // namespace
}  // namespace sim::excel::testing
