// Drawing objects in files: the shapes the tools draw are saved as DrawingML and read back as
// they were, and a drawing LibreOffice wrote reads with its shapes.

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "sim/excel/fixture.h"
#include "sim/xlsx/xlsx_export.h"
#include "sim/xlsx/xlsx_import.h"

namespace sim::xlsx {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const json kShapes = json::parse(R"([
  { "name": "Line 1", "type": "line", "from": [54, 13.5], "to": [216, 40.5],
    "line": { "weight": 2.25, "dashStyle": 4, "color": "#FF0000" } },
  { "name": "Line 2", "type": "line", "from": [216, 13.5], "to": [54, 40.5], "placement": 3 },
  { "name": "Rectangle 3", "type": "rectangle", "left": 60, "top": 60, "width": 90, "height": 30,
    "text": "箱",
    "fill": { "visible": true, "color": "#FFFF00" }, "line": { "style": 2, "weight": 3 } },
  { "name": "Oval 4", "type": "oval", "left": 170, "top": 60, "width": 40, "height": 40, "visible": false },
  { "name": "Text Box 5", "type": "textbox", "left": 10, "top": 120, "width": 100, "height": 20,
    "line": { "visible": false }, "placement": 2, "text": "見出し\n<二行目> & 三" },
  { "name": "Freeform 6", "type": "freeform",
    "nodes": [[20, 150], [80, 150], [90, 160, "curve"], [90, 180, "curve"], [80, 190, "curve"], [20, 150]] },
  { "name": "Group 9", "type": "group", "members": [
    { "name": "Rectangle 7", "type": "rectangle", "left": 200, "top": 150, "width": 20, "height": 20 },
    { "name": "Oval 8", "type": "oval", "left": 230, "top": 160, "width": 30, "height": 20,
      "fill": { "visible": false } } ] }
])");

json SheetWithShapes() {
  return {{"workbooks",
           {{{"name", "Shapes.xlsx"},
             {"sheets",
              {{{"name", "Sheet1"},
                {"columnWidths", {{"B", 20}}},
                {"rowHeights", {{"3", 30}}},
                {"shapes", kShapes}}}}}}}};
}

json ShapesOf(const std::string& file) {
  excel::ExcelModel model;
  ImportXlsx(model, file);
  return excel::DescribeWorkbooks(model)[0]["sheets"][0]["shapes"];
}

TEST(XlsxDrawing, TheShapesToolsDrawReadBackAsTheyWere) {
  excel::ExcelModel model;
  excel::LoadFixture(model, SheetWithShapes());
  const std::string file = (fs::temp_directory_path() / "kiravel-shapes.xlsx").string();
  EXPECT_TRUE(ExportXlsx(*model.Workbooks()[0], file).empty());
  EXPECT_EQ(ShapesOf(file), excel::DescribeWorkbooks(model)[0]["sheets"][0]["shapes"]);
  fs::remove(file);
}

TEST(XlsxDrawing, TextKeepsItsLinesFontAndAlignment) {
  excel::ExcelModel model;
  excel::LoadFixture(model, SheetWithShapes());
  excel::SheetModel& sheet = *model.Workbooks()[0]->Sheets()[0];
  excel::ShapeText& text = sheet.shapes.Find("Text Box 5")->text;
  text.text = "a\r\n\nb";  // Windows' line break and an empty line
  text.font.name = "ＭＳ 明朝";
  text.font.size = 14.5;
  text.font.bold = true;
  text.horizontal = kiravel::xl::xlHAlignCenter;
  text.vertical = kiravel::xl::xlVAlignBottom;
  const std::string file = (fs::temp_directory_path() / "kiravel-text.xlsx").string();
  ExportXlsx(*model.Workbooks()[0], file);
  excel::ExcelModel again;
  const excel::WorkbookModel& book = *ImportXlsx(again, file).workbook;
  fs::remove(file);
  excel::ShapeText expected = text;
  expected.text = "a\n\nb";
  EXPECT_EQ(book.Sheets()[0]->shapes.Find("Text Box 5")->text, expected);
}

TEST(XlsxDrawing, ReadsTheDrawingLibreOfficeWrote) {
  // The shapes above saved by the writer and again by LibreOffice Calc (headless).
  json shapes = ShapesOf(std::string(KIRAVEL_XLSX_FIXTURES) + "/shapes-libreoffice.xlsx");
  std::map<std::string, json> byName;
  for (const json& shape : shapes) byName[shape["name"]] = shape;
  ASSERT_EQ(byName.size(), 7u) << shapes.dump(1);
  // LibreOffice places shapes anew from their anchor cells, whose widths it reckons with a font of
  // its own: positions come back near where they were, not at them.
  EXPECT_EQ(byName["Line 1"]["type"], "line");
  EXPECT_NEAR(byName["Line 1"]["to"][0].get<double>() - byName["Line 1"]["from"][0].get<double>(),
              162, 25);
  EXPECT_NEAR(byName["Line 1"]["to"][1].get<double>() - byName["Line 1"]["from"][1].get<double>(),
              27, 2);
  EXPECT_EQ(byName["Line 2"]["placement"], 3);
  EXPECT_EQ(byName["Line 1"]["line"]["color"], "#FF0000");
  EXPECT_EQ(byName["Rectangle 3"]["fill"]["color"], "#FFFF00");
  EXPECT_EQ(byName["Oval 4"]["visible"], false);
  EXPECT_EQ(byName["Freeform 6"]["type"], "freeform");
  EXPECT_EQ(byName["Freeform 6"]["nodes"].size(), 6u);
  EXPECT_EQ(byName["Group 9"]["members"].size(), 2u);
  EXPECT_NEAR(byName["Group 9"]["left"].get<double>(), 200, 40);
}

}  // namespace
}  // namespace sim::xlsx
