#include "tests/sim/excel/excel_test_support.h"

namespace sim::excel::testing {
namespace {

// The workbook of the scenario format's own example, with a second workbook and sheet kinds.
json ExampleScenario() {
  return json::parse(R"json({
    "excel": { "version": "10.0", "referenceStyle": "A1", "calculation": "manual",
               "copyObjectsWithCells": false, "editMode": false, "designMode": true },
    "workbooks": [
      { "name": "Book1.xls", "path": "C:\\Data", "saved": false, "displayDrawingObjects": "placeholders",
        "window": { "state": "maximized", "displayGridlines": false },
        "activeSheet": "Sheet1", "selectedSheets": ["Sheet1", "Graph1"],
        "sheets": [
          { "name": "Sheet1", "protected": true, "enableSelection": "unlocked",
            "cells": { "B2": "text", "B3": 12, "B4": "=B3*2", "B5": true, "B6": { "error": "#DIV/0!" },
                       "B7": { "text": "=not a formula" }, "B8": { "value": "001", "prefix": "'" },
                       "B9": { "formula": "=SUM(B3:B4)", "array": true }, "C1": 2.5 },
            "formats": [ { "range": "B2:C3", "interior": { "colorIndex": 3, "pattern": 1 },
                           "font": { "bold": true }, "numberFormat": "#,##0" } ],
            "merge": ["B2:C2"], "hiddenRows": [3, "5:6"], "hiddenColumns": ["D", "F:G"],
            "rowHeights": { "2": 27 }, "columnWidths": { "B": 12.5 },
            "selection": "B2:C3,E5", "activeCell": "E5", "lastCell": "H20",
            "shapes": [ { "name": "Oval 1", "type": "oval", "left": 10, "top": 20, "width": 40, "height": 30.5 },
                        { "name": "Freeform 2", "type": "freeform", "nodes": [[0, 0], [10, 5]], "visible": false } ] },
          { "name": "Graph1", "type": "chart", "shapes": [ { "name": "Rectangle 1", "type": "rectangle" } ] },
          { "name": "Sheet3", "selection": { "shapes": ["Line 1"] },
            "shapes": [ { "name": "Line 1", "type": "line" } ] }
        ] },
      { "name": "Other.xls", "active": true },
      { "name": "PERSONAL.XLS", "hidden": true }
    ]
  })json");
}

using FixtureTest = ExcelTest;

TEST_F(FixtureTest, AWorkbooksNamesAreThereForItsFormulas) {
  Load(json::parse(R"json({ "workbooks": [ { "name": "B.xls",
    "names": { "Rate": "=0.08", "Prices": "=Sheet1!$A$1:$A$2" },
    "sheets": [ { "name": "Sheet1", "cells": { "A1": 100, "A2": 50, "B1": "=SUM(Prices)*rate" } } ]
  } ] })json"));
  EXPECT_EQ(app->Range("B1")->Value(), kiravel::Variant(12));
  EXPECT_EQ(app->Range("B1")->Formula(), kiravel::Variant("=SUM(Prices)*rate"));
  app->Range("A2")->SetValue(kiravel::Variant(0));
  EXPECT_EQ(app->Range("B1")->Value(), kiravel::Variant(8));
}

TEST_F(FixtureTest, TheExampleLoadsIntoTheObjectModel) {
  Load(ExampleScenario());
  EXPECT_EQ(app->Version(), "10.0");
  EXPECT_EQ(app->Calculation(), xl::xlCalculationManual);
  EXPECT_FALSE(app->CopyObjectsWithCells());
  EXPECT_EQ(app->ActiveWorkbook()->Name(), "Other.xls");
  app->Workbooks()->Item("Book1.xls")->Activate();
  EXPECT_EQ(app->ActiveWindow()->SelectedSheets()->Count(), 2);
  EXPECT_EQ(host::As<host::Range>(app->Selection())->Address(false, false), "B2:C3,E5");
  EXPECT_EQ(app->ActiveCell()->Address(false, false), "E5");
  EXPECT_TRUE(app->Range("B2")->MergeCells().AsBool());
  EXPECT_EQ(app->Range("A3")->EntireRow()->Hidden(), kiravel::Variant(true));
  EXPECT_EQ(app->Range("G1")->EntireColumn()->Hidden(), kiravel::Variant(true));
  const SheetModel& sheet = *excel.Model().Workbooks()[0]->Sheets()[0];
  EXPECT_EQ(sheet.cells.Get({4, 2}).formula, "=B3*2");
  EXPECT_EQ(sheet.cells.Get({6, 2}).value, kiravel::Variant(kiravel::CellError::Div0));
  EXPECT_EQ(sheet.cells.Get({7, 2}).value, kiravel::Variant("=not a formula"));
  EXPECT_EQ(sheet.cells.Get({8, 2}).prefix, "'");
  EXPECT_TRUE(sheet.cells.Get({9, 2}).array);
  EXPECT_EQ(sheet.LastCell(), (CellPos{20, 8}));
  // Design mode came from the scenario.
  EXPECT_EQ(app->CommandBars()->FindControl(xl::kControlIdDesignMode)->State(), xl::msoButtonDown);
}

TEST_F(FixtureTest, DescribingAndLoadingAgainGivesTheSameState) {
  Load(ExampleScenario());
  const json workbooks = DescribeWorkbooks(excel.Model());
  const json settings = DescribeExcelSettings(excel.Model());
  // Formula cells and cells with a number format also say what they show.
  EXPECT_EQ(workbooks[0]["sheets"][0]["cells"]["B4"],
            (json{{"formula", "=B3*2"}, {"value", 24}, {"text", "24"}}));
  EXPECT_EQ(workbooks[0]["sheets"][0]["cells"]["B3"], (json{{"value", 12}, {"text", "12"}}));
  EXPECT_EQ(workbooks[0]["sheets"][0]["cells"]["C1"], 2.5);
  EXPECT_EQ(workbooks[0]["sheets"][0]["cells"]["B7"], (json{{"text", "=not a formula"}}));
  EXPECT_EQ(workbooks[0]["sheets"][0]["hiddenRows"], (json{3, "5:6"}));
  EXPECT_EQ(workbooks[0]["sheets"][0]["hiddenColumns"], (json{"D", "F:G"}));
  EXPECT_EQ(workbooks[0]["sheets"][0]["shapes"][1]["zOrderPosition"], 2);
  EXPECT_EQ(workbooks[0]["sheets"][1]["shapes"][0]["name"], "Rectangle 1");
  EXPECT_FALSE(workbooks[0]["sheets"][1].contains("cells"));
  EXPECT_EQ(workbooks[1]["active"], true);
  EXPECT_EQ(settings["calculation"], "manual");
  EXPECT_EQ(settings["statusBar"], false);

  ExcelModel again;
  json scenario{{"excel", settings}, {"workbooks", workbooks}};
  LoadFixture(again, scenario);
  EXPECT_EQ(DescribeWorkbooks(again), workbooks);
  EXPECT_EQ(DescribeExcelSettings(again), settings);
}

TEST_F(FixtureTest, ASelectionLongerThanAPersonCouldTypeLoadsBack) {
  std::string selection;
  for (int row = 1; row <= 200; row += 2) selection += (row > 1 ? std::string(",") : std::string()) + "B" + std::to_string(row);
  ASSERT_GT(selection.size(), 400u);
  LoadSheet({{"selection", selection}});
  EXPECT_EQ(host::As<host::Range>(app->Selection())->Areas()->Count(), 100);
  EXPECT_EQ(DescribeWorkbooks(excel.Model())[0]["sheets"][0]["selection"], selection);
}

TEST_F(FixtureTest, SelectionAndActiveCellAreReadInTheReferenceStyle) {
  Load({{"excel", {{"referenceStyle", "R1C1"}}},
        {"workbooks", {{{"name", "Book1.xls"},
                        {"sheets", {{{"name", "Sheet1"}, {"selection", "R2C2:R3C3,R5C5"}, {"activeCell", "R3C3"}}}}}}}});
  EXPECT_EQ(host::As<host::Range>(app->Selection())->Address(false, false), "B2:C3,E5");
  EXPECT_EQ(app->ActiveCell()->Address(), "$C$3");
  EXPECT_EQ(DescribeWorkbooks(excel.Model())[0]["sheets"][0]["selection"], "R2C2:R3C3,R5C5");
}

TEST_F(FixtureTest, FaultsNameTheirJsonPath) {
  struct Case {
    const char* fixture;
    const char* path;
  };
  const Case cases[] = {
      {R"({"workbooks":[{"name":"B.xls","sheets":[{"name":"S1"},{"name":"S2","cells":{"B7":{"error":"#OOPS"}}}]}]})",
       "workbooks[0].sheets[1].cells.B7.error"},
      {R"({"workbooks":[{"name":"B.xls","sheets":[{"name":"S1","cells":{"B0":1}}]}]})",
       "workbooks[0].sheets[0].cells.B0"},
      {R"({"workbooks":[{"sheets":[{"name":"S1"}]}]})", "workbooks[0].name"},
      {R"({"workbooks":[{"name":"B.xls","sheets":[{}]}]})", "workbooks[0].sheets[0].name"},
      {R"({"workbooks":[{"name":"B.xls","sheets":[{"name":"S1","type":"pivot"}]}]})",
       "workbooks[0].sheets[0].type"},
      {R"({"workbooks":[{"name":"B.xls","sheets":[{"name":"S1","colour":1}]}]})",
       "workbooks[0].sheets[0].colour"},
      {R"({"workbooks":[{"name":"B.xls","sheets":[{"name":"S1","merge":["A1:B2","B2:C3"]}]}]})",
       "workbooks[0].sheets[0].merge[1]"},
      {R"({"workbooks":[{"name":"B.xls","sheets":[{"name":"S1","selection":"A1:B2","activeCell":"D4"}]}]})",
       "workbooks[0].sheets[0].activeCell"},
      {R"({"workbooks":[{"name":"B.xls","sheets":[{"name":"S1","selection":{"shapes":["Oval 9"]}}]}]})",
       "workbooks[0].sheets[0].selection.shapes[0]"},
      {R"({"workbooks":[{"name":"B.xls","sheets":[{"name":"S1","columnWidths":{"B":300}}]}]})",
       "workbooks[0].sheets[0].columnWidths.B"},
      {R"({"workbooks":[{"name":"B.xls","sheets":[{"name":"S1","rowHeights":{"x":10}}]}]})",
       "workbooks[0].sheets[0].rowHeights.x"},
      {R"({"workbooks":[{"name":"B.xls","sheets":[{"name":"C1","type":"chart","cells":{"A1":1}}]}]})",
       "workbooks[0].sheets[0].cells"},
      {R"({"workbooks":[{"name":"B.xls","selectedSheets":["Sheet2"]}]})",
       "workbooks[0].selectedSheets"},
      {R"({"workbooks":[{"name":"B.xls"},{"name":"b.xls"}]})", "workbooks[1].name"},
      {R"({"workbooks":[{"name":"B.xls","hidden":true,"active":true}]})", "workbooks[0].active"},
      {R"({"excel":{"version":"12.0"}})", "excel.version"},
      {R"({"workbooks":[{"name":"B.xls","names":["Rate"]}]})", "workbooks[0].names"},
      {R"({"workbooks":[{"name":"B.xls","names":{"Rate":0.08}}]})", "workbooks[0].names.Rate"},
      {R"({"excel":{"calculation":"sometimes"}})", "excel.calculation"},
      {R"({"workbooks":[{"name":"B.xls","sheets":[{"name":"S1","formats":[{"range":"A1","numberFormat":"0;0;0;0;0"}]}]}]})",
       "workbooks[0].sheets[0].formats[0].numberFormat"},
  };
  for (const Case& c : cases) {
    ExcelModel model;
    try {
      LoadFixture(model, json::parse(c.fixture));
      ADD_FAILURE() << "accepted: " << c.fixture;
    } catch (const FixtureError& error) {
      EXPECT_EQ(error.Path(), c.path) << error.what();
    }
  }
}

}  // namespace
}  // namespace sim::excel::testing
