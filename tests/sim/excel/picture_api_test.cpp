// The object model's pictures and charts: CopyPicture to the Windows clipboard, Paste of
// pictures onto sheets and charts, Charts.Add and Location, chart objects and chart areas,
// Chart.Export writing real files; the work-workbook members picture export needs.

#include <gtest/gtest.h>

#include "addin/core/host/host.h"
#include "addin/core/host_error.h"
#include "sim/common/scripted_person.h"
#include "sim/excel/fixture.h"
#include "sim/excel/sim_excel.h"
#include "sim/render/picture_info.h"
#include "sim/windows/sim_windows.h"
#include "tests/sim/excel/excel_test_support.h"
#include "tests/support/picture_readers.h"

namespace sim::excel {
namespace {

using testing::ErrorNumberOf;

namespace host = kiravel::host;
namespace xl = kiravel::xl;
namespace win = kiravel::win;
using nlohmann::json;

struct PictureApiTest : ::testing::Test {
  EventLog log;
  ScriptedPerson person;
  sim::windows::SimWindows windows{log, person};
  SimExcel excel{log, person, windows.desktop};
  std::shared_ptr<host::Application> app = excel.Application();

  void SetUp() override {
    excel.UseClipboard(windows.clipboard);
    excel.UsePictureServices(windows.workFiles);
    windows.files.AddFolder("C:\\Temp");
  }
  void Load(json sheets) {
    LoadFixture(excel.Model(), {{"workbooks", {{{"name", "Book1.xls"}, {"sheets", sheets}}}}});
  }
  std::shared_ptr<host::Worksheet> Sheet1() {
    return host::As<host::Worksheet>(app->ActiveWorkbook()->Sheets()->Item("Sheet1"));
  }
  std::shared_ptr<const render::Scene> Metafile() {
    return windows.clipboard.Picture(win::clipboard_format::kEnhMetafile);
  }
};

TEST_F(PictureApiTest, CopyPictureOfCellsPutsAMetafileOrABitmapOnTheClipboard) {
  Load({{{"name", "Sheet1"}, {"cells", {{"A1", "x"}}}}});
  app->Range("A1:B2")->CopyPicture(xl::xlScreen, xl::xlPicture);
  ASSERT_NE(Metafile(), nullptr);
  EXPECT_EQ(Metafile()->width, 145);
  EXPECT_EQ(Metafile()->height, 37);
  app->Range("A1:C1")->CopyPicture(xl::xlPrinter, xl::xlBitmap);
  EXPECT_EQ(Metafile(), nullptr);
  ASSERT_NE(windows.clipboard.Picture(win::clipboard_format::kBitmap), nullptr);
  EXPECT_EQ(windows.clipboard.Picture(win::clipboard_format::kBitmap)->width, 217);
  EXPECT_EQ(ErrorNumberOf([&] { app->Range("A1,C3")->CopyPicture(xl::xlScreen, xl::xlPicture); }), 1004);
  EXPECT_EQ(ErrorNumberOf([&] { app->Range("A1")->CopyPicture(3, xl::xlPicture); }), 1004);
  windows.clipboard.SetHeldByAnotherWindow(true);
  EXPECT_EQ(ErrorNumberOf([&] { app->Range("A1")->CopyPicture(xl::xlScreen, xl::xlPicture); }), 1004);
}

// Rows of 18 pixels: 1820 of them and the closing gridline make 32761 pixels, within the
// largest canvas; one more row passes it, and so does the whole sheet, which fails at once, without looking at its cells.
TEST_F(PictureApiTest, APictureLargerThanAnyCanvasFails) {
  Load({{{"name", "Sheet1"}, {"cells", {{"A1", "x"}}}, {"merge", {"B2:IV65536"}}}});
  app->Range("A1:A1820")->CopyPicture(xl::xlScreen, xl::xlPicture);
  ASSERT_NE(Metafile(), nullptr);
  EXPECT_EQ(Metafile()->height, 32761);
  for (const char* address : {"A1:A1821", "B2:IV65536", "A:A"}) {
    EXPECT_EQ(ErrorNumberOf([&] { app->Range(address)->CopyPicture(xl::xlScreen, xl::xlPicture); }),
              1004)
        << address;
  }
}

TEST_F(PictureApiTest, Excel2000CutsLargeMetafilesButNotBitmaps) {
  Load({{{"name", "Sheet1"}}});
  app->Range("A1:AC1")->CopyPicture(xl::xlScreen, xl::xlPicture);  // 29 columns: 2089 pixels
  EXPECT_EQ(Metafile()->width, 2089);
  excel.Model().settings.version = "9.0";
  app->Range("A1:AC1")->CopyPicture(xl::xlScreen, xl::xlPicture);
  EXPECT_EQ(Metafile()->width, 2048);
  app->Range("A1:AC1")->CopyPicture(xl::xlScreen, xl::xlBitmap);
  EXPECT_EQ(windows.clipboard.Picture(win::clipboard_format::kBitmap)->width, 2089);
}

TEST_F(PictureApiTest, PastingAPictureMakesASelectedPictureObjectOfItsSize) {
  Load({{{"name", "Sheet1"}}, {{"name", "Sheet2"}}});
  app->Range("A1:B2")->CopyPicture(xl::xlScreen, xl::xlPicture);
  Sheet1()->Paste();
  auto selection = host::As<host::DrawingSelection>(app->Selection());
  ASSERT_NE(selection, nullptr);
  EXPECT_EQ(selection->TypeName(), "Picture");
  auto picture = selection->ShapeRange()->Item(1);
  EXPECT_EQ(picture->Name(), "Picture 1");
  EXPECT_DOUBLE_EQ(picture->Width(), 145 * 0.75);
  EXPECT_DOUBLE_EQ(picture->Height(), 37 * 0.75);
  picture->Delete();
  EXPECT_EQ(Sheet1()->Shapes()->Count(), 0);
}

TEST_F(PictureApiTest, AChartAddedAndMovedOntoASheetHasAFrameAroundItsChartArea) {
  Load({{{"name", "Sheet1"}}});
  auto book = app->ActiveWorkbook();
  auto sheetChart = book->Charts()->Add();
  EXPECT_EQ(sheetChart->Name(), "グラフ1");
  EXPECT_EQ(app->ActiveSheet()->TypeName(), "Chart");
  auto chart = sheetChart->Location(xl::xlLocationAsObject, "Sheet1");
  EXPECT_EQ(book->Charts()->Count(), 0);
  EXPECT_EQ(app->ActiveSheet()->Name(), "Sheet1");
  auto frame = chart->ChartObjectParent();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Name(), "Chart 1");
  auto area = chart->ChartArea();
  EXPECT_DOUBLE_EQ(area->Left(), 4);
  EXPECT_DOUBLE_EQ(area->Top(), 4);
  frame->SetWidth(200 + 2 * area->Left());
  frame->SetHeight(100 + 2 * area->Top());
  EXPECT_DOUBLE_EQ(chart->ChartArea()->Width(), 200);
  EXPECT_DOUBLE_EQ(chart->ChartArea()->Height(), 100);
  frame->Border()->SetLineStyle(xl::xlNone);
  EXPECT_EQ(frame->Border()->LineStyle().AsNumber(), xl::xlNone);
  EXPECT_EQ(Sheet1()->ChartObjects("Chart 1")->Name(), "Chart 1");
  EXPECT_EQ(app->Selection()->TypeName(), "ChartObject");
}

TEST_F(PictureApiTest, APicturePastedOntoAChartIsExportedThroughTheGraphicFilters) {
  Load({{{"name", "Sheet1"},
         {"formats", {{{"range", "A1:B2"}, {"interior", {{"colorIndex", 3}, {"pattern", 1}}}}}}}});
  app->Range("A1:B2")->CopyPicture(xl::xlScreen, xl::xlPicture);
  auto chart = app->ActiveWorkbook()->Charts()->Add()->Location(xl::xlLocationAsObject, "Sheet1");
  chart->ChartObjectParent()->SetWidth(145 * 0.75 + 8);
  chart->ChartObjectParent()->SetHeight(37 * 0.75 + 8);
  chart->Paste();
  auto picture = host::As<host::DrawingSelection>(app->Selection());
  ASSERT_NE(picture, nullptr);
  for (const char* filter : {"PNG", "GIF", "JPG"}) {
    const std::string path = std::string("C:\\Temp\\chart.") + filter;
    EXPECT_TRUE(chart->Export(path, filter));
    const auto* file = windows.files.File(path);
    ASSERT_NE(file, nullptr) << filter;
    const render::Raster pixels = kiravel::testing::Decode(*file->data);
    EXPECT_EQ(pixels.width, 145) << filter;
    EXPECT_EQ(pixels.height, 37) << filter;
    const render::Rgb red = pixels.At(40, 10);
    EXPECT_GT(red.r, 200) << filter;
    EXPECT_LT(red.g, 60) << filter;
  }
  EXPECT_EQ(ErrorNumberOf([&] { chart->Export("C:\\Temp\\chart.bmp", "BMP"); }), 1004);
  EXPECT_EQ(ErrorNumberOf([&] { chart->Export("C:\\Missing\\chart.png", "PNG"); }), 1004);
}

TEST_F(PictureApiTest, ChartSheetsFromFixturesDrawTheirSeries) {
  Load(json::parse(R"([{"name": "Sheet1"},
                        {"name": "Chart1", "type": "chart",
                         "chart": {"type": "pie", "title": "売上", "categories": ["東", "西"],
                                   "series": [{"name": "2004", "values": [3, 1]}]}}])"));
  auto chart = host::As<host::Chart>(app->ActiveWorkbook()->Sheets()->Item("Chart1"));
  EXPECT_DOUBLE_EQ(chart->ChartArea()->Width(), 680);
  EXPECT_EQ(chart->ChartObjectParent(), nullptr);
  chart->Export("C:\\Temp\\pie.png", "PNG");
  const auto info = render::InspectPicture(*windows.files.File("C:\\Temp\\pie.png")->data);
  ASSERT_TRUE(info.has_value());
  EXPECT_EQ(info->width, 907);
  EXPECT_EQ(info->height, 640);
}

TEST_F(PictureApiTest, WorkWorkbooksAndSheetCopiesForMeasuring) {
  Load({{{"name", "Sheet1"}, {"cells", {{"A1", 1}, {"A2", 2}}}, {"rowHeights", {{"2", 30}}}}});
  auto source = app->ActiveWorkbook();
  auto work = app->Workbooks()->Add(xl::xlWBATWorksheet);
  EXPECT_EQ(work->Name(), "Book2");
  ASSERT_EQ(work->Sheets()->Count(), 1);
  auto first = work->Sheets()->Item(1);
  host::As<host::Worksheet>(source->Sheets()->Item("Sheet1"))->Copy(*first);
  EXPECT_EQ(work->Sheets()->Count(), 2);
  auto copy = host::As<host::Worksheet>(work->Sheets()->Item(1));
  EXPECT_EQ(copy->Name(), "Sheet1 (2)");
  EXPECT_EQ(app->ActiveSheet()->Name(), "Sheet1 (2)");
  EXPECT_EQ(copy->Range("A1")->Value().AsNumber(), 1);
  EXPECT_DOUBLE_EQ(copy->Range("A2")->Height(), 30);
  // A row put on top pushes the cells and their heights down.
  copy->Range("A1")->EntireRow()->Insert();
  EXPECT_EQ(copy->Range("A2")->Value().AsNumber(), 1);
  EXPECT_DOUBLE_EQ(copy->Range("A3")->Height(), 30);
  EXPECT_DOUBLE_EQ(copy->Range("A1")->Height(), 13.5);
  // Narrowing column A by 0.01 at a time: the width drops by one pixel at the seventh step.
  auto columnA = copy->Range("A1")->EntireColumn();
  const double kept = columnA->Width();
  int k = 0;
  do {
    ++k;
    columnA->SetColumnWidth(8.38 - k * 0.01);
  } while (columnA->Width() >= kept);
  EXPECT_EQ(k, 7);
  EXPECT_DOUBLE_EQ(kept - columnA->Width(), 0.75);
  work->Close(false);
  EXPECT_EQ(app->Workbooks()->Count(), 1);
  EXPECT_EQ(source->Name(), "Book1.xls");
}

TEST_F(PictureApiTest, InsertingRefusesToPushUsedCellsOffTheSheet) {
  Load({{{"name", "Sheet1"}, {"cells", {{"A65536", 1}}}}});
  EXPECT_EQ(ErrorNumberOf([&] { app->Range("A1")->EntireRow()->Insert(); }), 1004);
  EXPECT_EQ(ErrorNumberOf([&] { app->Range("IV1")->EntireColumn()->Insert(); }), 0);
}

TEST_F(PictureApiTest, FitsRowsAndColumnsToTheirTexts) {
  Load({{{"name", "Sheet1"},
         {"cells", {{"A1", "とても長い見出しの文字列"}, {"B1", "二行の\n文字列"}}}}});
  app->Range("A1")->EntireColumn()->AutoFit();
  EXPECT_NEAR(app->Range("A1")->ColumnWidth().AsNumber(), 24, 0.5);  // 12 full-width characters
  app->Range("B1")->SetWrapText(true);
  EXPECT_TRUE(app->Range("B1")->WrapText().AsBool());
  app->Range("A1")->EntireRow()->AutoFit();
  EXPECT_DOUBLE_EQ(app->Range("A1")->RowHeight().AsNumber(), 27);
}

TEST_F(PictureApiTest, CopiedShapesArePastedOntoAnotherSheetUnderTheirNames) {
  Load({{{"name", "Sheet1"},
         {"shapes",
          {{{"name", "Oval 1"}, {"type", "oval"}, {"width", 10}, {"height", 10}},
           {{"name", "Oval 2"}, {"type", "oval"}, {"left", 20}, {"width", 10}, {"height", 10}}}}},
        {{"name", "Sheet2"}}});
  Sheet1()->Shapes()->Range({"Oval 1", "Oval 2"})->Copy();
  auto sheet2 = host::As<host::Worksheet>(app->ActiveWorkbook()->Sheets()->Item("Sheet2"));
  sheet2->Activate();
  sheet2->Paste();
  EXPECT_EQ(sheet2->Shapes()->Count(), 2);
  EXPECT_EQ(app->Selection()->TypeName(), "DrawingObjects");
  auto group = host::As<host::DrawingSelection>(app->Selection())->ShapeRange()->Group();
  EXPECT_DOUBLE_EQ(group->Width(), 30);
}

TEST_F(PictureApiTest, TheChartToolbarIsHiddenAndCanBeDisabled) {
  Load({{{"name", "Sheet1"}}});
  auto bar = app->CommandBars()->Item("Chart");
  EXPECT_FALSE(bar->Visible());
  EXPECT_TRUE(bar->Enabled());
  bar->SetEnabled(false);
  EXPECT_FALSE(app->CommandBars()->Item("Chart")->Enabled());
  EXPECT_TRUE(app->CommandBars()->Item("Worksheet Menu Bar")->Visible());
}

TEST_F(PictureApiTest, TextBoxesKeepTheirTextFontAndAlignment) {
  Load({{{"name", "Sheet1"}}});
  auto box = Sheet1()->Shapes()->AddTextbox(1, 0, 0, 40, 18);
  box->SetText("12");
  box->Font()->SetName("ＭＳ ゴシック");
  box->Font()->SetBold(true);
  box->SetTextAlignment(xl::xlHAlignCenter, xl::xlVAlignBottom);
  EXPECT_EQ(box->Text(), "12");
  EXPECT_EQ(box->Font()->Name().AsText(), "ＭＳ ゴシック");
  EXPECT_TRUE(box->Font()->Bold().AsBool());
  EXPECT_EQ(app->ActiveWorkbook()->StyleFont("Normal")->Size().AsNumber(), 11);
  EXPECT_EQ(ErrorNumberOf([&] { Sheet1()->Shapes()->AddLine(0, 0, 10, 10)->SetText("x"); }), -2147024809);
}

}  // namespace
}  // namespace sim::excel
