// What a workbook file holds besides cells and shapes: its defined names and the sheets'
// comments, read from a file openpyxl wrote and read again after the writer saved them.

#include <gtest/gtest.h>

#include <filesystem>

#include "sim/excel/model/excel_model.h"
#include "sim/xlsx/xlsx_export.h"
#include "sim/xlsx/xlsx_import.h"

namespace sim::xlsx {
namespace {

namespace fs = std::filesystem;
using excel::DefinedNameModel;

std::string NotesFixture() { return std::string(KIRAVEL_XLSX_FIXTURES) + "/notes.xlsx"; }

// The workbook opened from the file, and from the file the writer saves of it.
template <typename Check>
void OpenedAndSavedAgain(const Check& check) {
  excel::ExcelModel model;
  ImportOptions options;
  options.name = "Notes.xlsx";
  excel::WorkbookModel& opened = *ImportXlsx(model, NotesFixture(), options).workbook;
  SCOPED_TRACE("as openpyxl wrote it");
  check(opened);
  const std::string saved = (fs::temp_directory_path() / "kiravel-notes.xlsx").string();
  ExportXlsx(opened, saved);
  excel::ExcelModel again;
  options.name = "Again.xlsx";
  SCOPED_TRACE("as the writer saved it");
  check(*ImportXlsx(again, saved, options).workbook);
  fs::remove(saved);
}

TEST(XlsxNotes, DefinedNamesKeepTheirScopeAndRange) {
  OpenedAndSavedAgain([](const excel::WorkbookModel& book) {
    const std::vector<DefinedNameModel> expected{
        {"PriceList", "Prices!$B$1:$B$2", "", false},
        {"Local", "'Sheet 2'!$C$3", "Sheet 2", false}};
    EXPECT_EQ(book.definedNames, expected);
  });
}

TEST(XlsxNotes, ANameLocalToASheetThatIsGoneIsNotWritten) {
  excel::ExcelModel model;
  excel::WorkbookModel& book = *ImportXlsx(model, NotesFixture()).workbook;
  book.definedNames.push_back({"Hidden", "Prices!$A$1", "Prices", true});
  book.definedNames.push_back({"Orphan", "#REF!", "No such sheet", false});
  const std::string saved = (fs::temp_directory_path() / "kiravel-names.xlsx").string();
  ExportXlsx(book, saved);
  excel::ExcelModel again;
  ImportOptions options;
  options.name = "Again.xlsx";
  const auto& names = ImportXlsx(again, saved, options).workbook->definedNames;
  fs::remove(saved);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[2], (DefinedNameModel{"Hidden", "Prices!$A$1", "Prices", true}));
}

}  // namespace
}  // namespace sim::xlsx
