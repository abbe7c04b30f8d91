// Opening .xlsx files made by openpyxl and LibreOffice: contents, formats, layout and view, and
// the same again after the workbook is saved by the writer and opened once more.

#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "sim/excel/fixture.h"
#include "sim/xlsx/xlsx_error.h"
#include "sim/xlsx/xlsx_export.h"
#include "sim/xlsx/xlsx_import.h"

namespace sim::xlsx {
namespace {

std::string Fixture(const std::string& name) {
  return std::string(KIRAVEL_XLSX_FIXTURES) + "/" + name;
}

nlohmann::json Opened(const std::string& file) {
  excel::ExcelModel model;
  ImportOptions options;
  options.name = "Book.xlsx";
  ImportXlsx(model, file, options);
  return excel::DescribeWorkbooks(model)[0];
}

// What the openpyxl fixture's first sheet was made with (tests/fixtures/xlsx/make_openpyxl.py).
void ExpectFormatsBook(nlohmann::json book) {
  nlohmann::json data = book["sheets"][0];
  nlohmann::json cells = data["cells"];
  EXPECT_EQ(cells["A1"], "名前");
  EXPECT_EQ(cells["B2"], 12);
  EXPECT_EQ(cells["B4"]["formula"], "=SUM(B2:B3)");
  EXPECT_EQ(cells["B4"]["value"], 42.5);
  EXPECT_EQ(cells["E2"]["date"], 45296);
  EXPECT_EQ(cells["E3"]["text"], "1,234,567");
  EXPECT_EQ(cells["F2:F3"]["formula"], "=B2:B3*10");
  EXPECT_EQ(cells["F2:F3"]["array"], true);
  EXPECT_EQ(data["merge"], nlohmann::json::parse(R"(["A6:C7"])"));
  EXPECT_EQ(data["hiddenRows"], nlohmann::json::parse("[9]"));
  EXPECT_EQ(data["hiddenColumns"], nlohmann::json::parse(R"(["H"])"));
  EXPECT_EQ(data["rowHeights"], nlohmann::json::parse(R"({"2": 27})"));
  EXPECT_EQ(data["protected"], true);
  std::map<std::string, nlohmann::json> formats;
  for (const auto& entry : data["formats"]) formats[entry["range"]] = entry;
  // (LibreOffice puts fonts of its own in place of Calibri and Arial.)
  EXPECT_EQ(formats["A1"]["font"]["bold"], true);
  EXPECT_EQ(formats["A1"]["font"]["colorIndex"], 3);
  EXPECT_EQ(formats["B1"]["font"]["italic"], true);
  EXPECT_EQ(formats["B1"]["font"]["size"], 14);
  EXPECT_EQ(formats["A2"]["interior"], nlohmann::json::parse(R"({"colorIndex": 6, "pattern": 1})"));
  EXPECT_EQ(formats["B2"]["borders"]["bottom"]["lineStyle"], -4119);
  EXPECT_EQ(formats["B2"]["borders"]["right"]["weight"], -4138);
  EXPECT_EQ(formats["C2"]["horizontalAlignment"], -4108);
  EXPECT_EQ(formats["C2"]["wrapText"], true);
  EXPECT_EQ(formats["C3"]["orientation"], 45);
  EXPECT_EQ(formats["C3"]["indentLevel"], 2);
  EXPECT_EQ(formats["A3"]["locked"], false);
  EXPECT_EQ(book["sheets"][1]["cells"]["A1"]["value"], 43.5);  // =Data!B4+1
}

TEST(XlsxImport, ReadsWhatOpenpyxlWrote) {
  nlohmann::json book = Opened(Fixture("formats.xlsx"));
  ExpectFormatsBook(book);
  EXPECT_EQ(book["sheets"][0]["formats"][1]["font"]["name"], "Arial");
  EXPECT_EQ(book["sheets"][0]["selection"], "B2:C3");
  EXPECT_EQ(book["sheets"][0]["activeCell"], "B3");
}

TEST(XlsxImport, ReadsWhatLibreOfficeWrote) {
  // The same workbook saved again by LibreOffice Calc (headless).
  ExpectFormatsBook(Opened(Fixture("formats-libreoffice.xlsx")));
}

TEST(XlsxImport, WhatTheWriterSavesReadsBackTheSame) {
  for (const char* name : {"formats.xlsx", "formats-libreoffice.xlsx"}) {
    excel::ExcelModel model;
    ImportOptions options;
    options.name = "Book.xlsx";
    const ImportResult opened = ImportXlsx(model, Fixture(name), options);
    const std::string saved =
        (std::filesystem::temp_directory_path() / "kiravel-roundtrip.xlsx").string();
    ExportXlsx(*opened.workbook, saved);
    EXPECT_EQ(Opened(saved), excel::DescribeWorkbooks(model)[0]) << name;
    std::filesystem::remove(saved);
  }
}

TEST(XlsxImport, ValidationAndConditionalFormatsReadBackAsTheyWere) {
  const nlohmann::json scenario = nlohmann::json::parse(R"({ "workbooks": [ { "name": "Rules.xlsx",
    "sheets": [ { "name": "Sheet1", "validation": [
      { "range": "B2:B9", "type": 1, "operator": 1, "formula1": "1", "formula2": "10",
        "alertStyle": 2, "errorTitle": "範囲", "errorMessage": "1 から 10 まで", "imeMode": 2 },
      { "range": "C2:C9,E2", "type": 3, "formula1": "はい,いいえ", "inCellDropdown": false,
        "showInput": true, "inputTitle": "選択", "inputMessage": "\"はい\" か \"いいえ\"" },
      { "range": "D2", "type": 3, "formula1": "=$G$1:$G$3" },
      { "range": "F2", "type": 7, "formula1": "=LEN(F2)<5", "ignoreBlank": false, "showError": false } ],
    "conditionalFormats": [
      { "range": "B2:B9", "conditions": [
        { "type": 1, "operator": 1, "formula1": "=10", "formula2": "=20",
          "font": { "bold": true, "colorIndex": 3 }, "interior": { "colorIndex": 6 } },
        { "type": 1, "operator": 6, "formula1": "=0", "borders": { "top": { "lineStyle": 1 } } },
        { "type": 2, "formula1": "=MOD(ROW(),2)=0", "font": { "italic": true, "strikethrough": true } } ] },
      { "range": "D2:D4,F6", "conditions": [
        { "type": 1, "operator": 3, "formula1": "=\"済\"", "interior": { "colorIndex": 4, "pattern": 1 } } ] } ]
    } ] } ] })");
  excel::ExcelModel model;
  excel::LoadFixture(model, scenario);
  const std::string saved =
      (std::filesystem::temp_directory_path() / "kiravel-rules.xlsx").string();
  ExportXlsx(*model.Workbooks()[0], saved);
  nlohmann::json described = excel::DescribeWorkbooks(model)[0]["sheets"][0];
  ASSERT_EQ(described["validation"].size(), 4u);
  ASSERT_EQ(described["conditionalFormats"].size(), 2u);
  nlohmann::json opened = Opened(saved)["sheets"][0];
  EXPECT_EQ(opened["validation"], described["validation"]);
  EXPECT_EQ(opened["conditionalFormats"], described["conditionalFormats"]);
  std::filesystem::remove(saved);
}

}  // namespace
}  // namespace sim::xlsx
