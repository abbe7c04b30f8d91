// The members the report, swap and find tools use to change sheets: fonts, alignment, sizes and
// fitting, merging, array values, End, new sheets and workbooks, sheet copies, pictures on the
// clipboard; and the two behaviours every tool relies on: Select takes in whole merged cells,
// and every change a person could save clears Saved.

#include "sim/windows/sim_clipboard.h"
#include "sim/windows/sim_text_codec.h"
#include "tests/sim/excel/excel_test_support.h"

namespace sim::excel::testing {
namespace {

using kiravel::Variant;

TEST_F(ExcelTest, FontsKeepNameSizeAndLookCellByCellAndReadMixedWhenTheyDiffer) {
  LoadSheet(
      {{"formats",
        {{{"range", "A1"}, {"font", {{"name", "ＭＳ 明朝"}, {"size", 14}, {"italic", true}}}}}}});
  EXPECT_EQ(R("A1")->Font()->Name(), Variant("ＭＳ 明朝"));
  EXPECT_EQ(R("A2")->Font()->Name(), Variant("ＭＳ Ｐゴシック"));
  EXPECT_EQ(R("A2")->Font()->Size(), Variant(11));
  EXPECT_TRUE(R("A1:A2")->Font()->Italic().IsMixed());
  R("1:2")->Font()->SetBold(true);
  R("B1")->Font()->SetColor(192 + 256 * 192 + 65536 * 192);
  R("B1")->Font()->SetUnderline(xl::xlUnderlineStyleSingle);
  EXPECT_EQ(R("A1:IV2")->Font()->Bold(), Variant(true));
  EXPECT_EQ(R("B1")->Font()->ColorIndex(), Variant(15));
  EXPECT_EQ(ErrorNumberOf([&] { R("B1")->Font()->SetUnderline(7); }), 1004);
  const json formats = DescribeWorkbooks(excel.Model())[0]["sheets"][0]["formats"];
  EXPECT_NE(formats.dump().find("\"underline\":2"), std::string::npos) << formats.dump();
  EXPECT_NE(formats.dump().find("\"size\":14"), std::string::npos);
}

TEST_F(ExcelTest, ColumnsAndRowsFitTheirTextsAndSizesGoInWholePixels) {
  LoadSheet({{"cells", {{"A1", "abcdefghijklmnopqrst"}, {"B1", 1}, {"A2", "一二三"}, {"C3", "x"}}},
             {"merge", {"C3:D3"}},
             {"rowHeights", {{"5", 30}}}});
  const auto sheet = host::As<host::Worksheet>(app->ActiveSheet());
  sheet->Columns()->AutoFit();
  EXPECT_GE(R("A1")->Width(), 20 * 8 * 0.75) << "20 letters of 8 pixels";
  EXPECT_EQ(R("C:C")->ColumnWidth(), Variant(8.38)) << "merged cells are left out";
  R("E:E")->SetColumnWidth(10.123);
  EXPECT_EQ(R("E:E")->ColumnWidth(), Variant(10.13));
  R("B1")->SetWrapText(true);
  R("B:B")->SetColumnWidth(5);  // 40 pixels for the text: "abc ", "def ", "ghi"
  R("B1")->SetValue("abc def ghi");
  sheet->Rows()->AutoFit();
  EXPECT_EQ(R("1:1")->RowHeight(), Variant(13.5 * 3)) << "three wrapped lines";
  EXPECT_EQ(R("5:5")->RowHeight(), Variant(13.5))
      << "an empty row goes back to the standard height";
  EXPECT_EQ(ErrorNumberOf([&] { R("A1")->AutoFit(); }), 1004) << "only rows or columns fit";
  R("7:7")->SetRowHeight(10.1);
  EXPECT_EQ(R("7:7")->RowHeight(), Variant(9.75));
}

TEST_F(ExcelTest, AlignmentMergingArrayValuesAndEnd) {
  LoadSheet({{"cells", {{"A1", 1}, {"B1", 2}, {"A5", 3}}}});
  R("A1:B1")->Merge();
  EXPECT_TRUE(R("B1")->Value().IsEmpty()) << "only the top-left cell's contents stay";
  EXPECT_EQ(R("A1:B1")->MergeCells(), Variant(true));
  R("A1")->UnMerge();
  EXPECT_EQ(R("A1:B1")->MergeCells(), Variant(false));
  app->Cells()->SetVerticalAlignment(xl::xlTop);
  R("A1")->SetHorizontalAlignment(xl::xlCenter);
  EXPECT_EQ(R("Z99")->VerticalAlignment(), Variant(xl::xlTop));
  EXPECT_EQ(R("A1")->HorizontalAlignment(), Variant(xl::xlCenter));
  EXPECT_EQ(ErrorNumberOf([&] { R("A1")->SetHorizontalAlignment(99); }), 1004);
  R("C1:D2")->SetValues({{1, "'=x"}, {"=C1*2"}});
  EXPECT_EQ(R("D1")->Value(), Variant("=x"));
  EXPECT_EQ(R("D1")->PrefixCharacter(), "'");
  EXPECT_EQ(R("C2")->Value(), Variant(2));
  EXPECT_EQ(R("D2")->Value(), Variant(kiravel::CellError::NA)) << "beyond the array";
  EXPECT_EQ(R("A65536")->End(xl::xlUp)->Address(false, false), "A5");
  EXPECT_EQ(R("A5")->End(xl::xlUp)->Address(false, false), "A1");
  EXPECT_EQ(R("C1")->End(xl::xlDown)->Address(false, false), "C2");
  EXPECT_EQ(R("C1")->End(xl::xlToRight)->Address(false, false), "D1")
      << "C1 and D1 filled: the end of the run";
  EXPECT_EQ(R("A1")->End(xl::xlToRight)->Address(false, false), "C1")
      << "B1 emptied by the merge: the next filled";
  EXPECT_EQ(R("F1")->End(xl::xlToRight)->Address(false, false), "IV1");
}

TEST_F(ExcelTest, NewSheetsGoBeforeTheActiveOneAndNewWorkbooksInFront) {
  LoadSheets({{{"name", "Sheet1"}}, {{"name", "Data"}, {"cells", {{"A1", "=Sheet1!A1"}}}}});
  const auto book = app->ActiveWorkbook();
  const auto added = book->Worksheets()->Add();
  EXPECT_EQ(added->Name(), "Sheet3");
  EXPECT_EQ(added->Index(), 1);
  EXPECT_EQ(app->ActiveSheet()->Name(), "Sheet3");
  book->Worksheets()->Item("Sheet1")->Delete();
  EXPECT_EQ(R("Data!A1")->Formula(), "=#REF!A1");
  const auto created = app->Workbooks()->Add(xl::xlWBATWorksheet);
  EXPECT_EQ(created->Name(), "Book2");
  EXPECT_EQ(created->Worksheets()->Count(), 1);
  EXPECT_EQ(app->ActiveWorkbook()->Name(), "Book2");
  EXPECT_EQ(ErrorNumberOf([&] { app->Workbooks()->Add(-4109); }), 1004);
  EXPECT_EQ(ErrorNumberOf([&] { created->Worksheets()->Item(1)->Delete(); }), 1004)
      << "the last sheet stays";
  created->Close(false);
  EXPECT_EQ(app->ActiveWorkbook()->Name(), "Book1.xls");
  // A copy before another workbook's sheet keeps its formulas pointing at its own cells.
  const auto other = app->Workbooks()->Add(xl::xlWBATWorksheet);
  const auto data = host::As<host::Worksheet>(book->Worksheets()->Item("Data"));
  data->Range("B1")->SetFormula("=A1+1");
  data->Copy(*other->Worksheets()->Item(1));
  const auto copy = host::As<host::Worksheet>(app->ActiveSheet());
  EXPECT_EQ(copy->Name(), "Data");
  EXPECT_EQ(copy->Parent()->Name(), other->Name());
  copy->Range("A1")->SetValue(41);
  EXPECT_EQ(copy->Range("B1")->Value(), Variant(42));
}

TEST_F(ExcelTest, SelectTakesInEveryMergedCellItCutsThrough) {
  LoadSheet({{"merge", {"C3:D4", "E4:F6"}}, {"cells", {{"A1", 1}}}});
  R("A1:C3")->Select();
  EXPECT_EQ(host::As<host::Range>(app->Selection())->Address(false, false), "A1:D4");
  R("D4,H8")->Select();
  EXPECT_EQ(host::As<host::Range>(app->Selection())->Address(false, false), "C3:D4,H8");
  R("D3:E4")->Select();
  EXPECT_EQ(host::As<host::Range>(app->Selection())->Address(false, false), "C3:F6")
      << "a block taken in reaches further";
  EXPECT_EQ(app->ActiveCell()->Address(false, false), "C3");
}

TEST_F(ExcelTest, EveryChangeAPersonCouldSaveClearsSaved) {
  struct Case {
    const char* name;
    std::function<void(host::Application&)> change;
  };
  const Case changes[] = {
      {"value", [](host::Application& a) { a.Range("A1")->SetValue(1); }},
      {"fill", [](host::Application& a) { a.Range("A1")->Interior()->SetColorIndex(3); }},
      {"font", [](host::Application& a) { a.Range("A1")->Font()->SetBold(true); }},
      {"border",
       [](host::Application& a) { a.Range("A1")->Borders(xl::xlEdgeTop)->SetLineStyle(1); }},
      {"clear", [](host::Application& a) { a.Range("A1")->Clear(); }},
      {"row height", [](host::Application& a) { a.Range("2:2")->SetRowHeight(20); }},
      {"hidden column", [](host::Application& a) { a.Range("C:C")->SetHidden(true); }},
      {"merge", [](host::Application& a) { a.Range("A1:B1")->Merge(); }},
      {"sheet name", [](host::Application& a) { a.ActiveSheet()->SetName("Renamed"); }},
      {"new sheet", [](host::Application& a) { a.ActiveWorkbook()->Worksheets()->Add(); }},
      {"palette", [](host::Application& a) { a.ActiveWorkbook()->SetColors(3, 0); }},
      {"cut", [](host::Application& a) { a.Range("A1")->Cut(*a.Range("B5")); }},
  };
  for (const Case& c : changes) {
    ExcelModel& model = excel.Model();
    while (!model.Workbooks().empty()) model.CloseWorkbook(*model.Workbooks().front());
    LoadSheet(json::object());
    EXPECT_TRUE(app->ActiveWorkbook()->Saved()) << c.name;
    c.change(*app);
    EXPECT_FALSE(app->ActiveWorkbook()->Saved()) << c.name;
  }
  // Looking and selecting change nothing.
  ExcelModel& model = excel.Model();
  while (!model.Workbooks().empty()) model.CloseWorkbook(*model.Workbooks().front());
  LoadSheet({{"cells", {{"A1", 1}}}});
  R("A1:B2")->Select();
  R("A1")->Value();
  host::As<host::Worksheet>(app->ActiveSheet())->UsedRange();
  R("A1")->Copy();
  EXPECT_TRUE(app->ActiveWorkbook()->Saved());
}

TEST_F(ExcelTest, CopyPictureLeavesAnEnhancedMetafileOfTheCellsOnTheClipboard) {
  sim::windows::SimTextCodec codec;
  sim::windows::SimMetafiles metafiles;
  sim::windows::SimClipboard clipboard{codec, &metafiles};
  excel.UseClipboard(clipboard);
  LoadSheet({{"cells", {{"A1", 1}}}, {"columnWidths", {{"B", 20}}}});
  R("A1:B2")->CopyPicture(xl::xlScreen, xl::xlPicture);
  ASSERT_NE(clipboard.Picture(), nullptr);
  EXPECT_EQ(clipboard.Picture()->widthPoints, R("A1:B2")->Width());
  EXPECT_EQ(clipboard.Picture()->heightPoints, 27);
  EXPECT_EQ(clipboard.Picture()->description, "[Book1.xls]Sheet1!$A$1:$B$2 as shown on the screen");
  EXPECT_TRUE(clipboard.IsClipboardFormatAvailable(kiravel::win::clipboard_format::kEnhMetafile));
  EXPECT_EQ(clipboard.GetClipboardData(kiravel::win::clipboard_format::kEnhMetafile), 0u)
      << "the clipboard is closed";
  clipboard.OpenClipboard(0);
  const auto onClipboard = clipboard.GetClipboardData(kiravel::win::clipboard_format::kEnhMetafile);
  const auto copy = metafiles.CopyEnhMetaFileA(onClipboard, nullptr);
  clipboard.CloseClipboard();
  const auto picture = metafiles.OleCreatePictureIndirect(copy, true);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->WidthPoints(), R("A1:B2")->Width());
  EXPECT_EQ(metafiles.Alive(), 1u) << "the clipboard's own; the copy belongs to the picture";
  EXPECT_FALSE(metafiles.DeleteEnhMetaFile(copy));
  R("A1")->Copy();  // Excel takes the clipboard over
  EXPECT_EQ(metafiles.Alive(), 0u);
  EXPECT_EQ(clipboard.Picture(), nullptr);
  R("A1")->CopyPicture(xl::xlScreen, xl::xlBitmap);  // a bitmap in place of the metafile
  EXPECT_TRUE(clipboard.IsClipboardFormatAvailable(kiravel::win::clipboard_format::kBitmap));
  EXPECT_EQ(clipboard.Picture(), nullptr);
  clipboard.SetHeldByAnotherWindow(true);
  EXPECT_EQ(ErrorNumberOf([&] { R("A1")->CopyPicture(xl::xlPrinter, xl::xlPicture); }), 1004);
}

}  // namespace
}  // namespace sim::excel::testing
