// What a workbook file holds besides cells and shapes: its defined names and the sheets'
// comments, read from a file openpyxl wrote and read again after the writer saved them.

#include <gtest/gtest.h>

#include <algorithm>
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

TEST(XlsxNotes, FormulasComputeWithTheFilesNames) {
  excel::ExcelModel model;
  ImportResult opened = ImportXlsx(model, NotesFixture());
  EXPECT_TRUE(std::ranges::none_of(opened.warnings, [](const std::string& warning) {
    return warning.find("names") != std::string::npos;
  }));
  excel::CellEngine& engine = model.Cells();
  const excel::SheetId prices = opened.workbook->FindSheet("Prices")->cells.Id();
  const excel::SheetId second = opened.workbook->FindSheet("Sheet 2")->cells.Id();
  engine.SetFormula(prices, {1, 4}, "=SUM(PriceList)");
  engine.SetFormula(prices, {2, 4}, "=Local");  // local to the other sheet
  engine.SetFormula(second, {1, 4}, "=local&COUNT(pricelist)");
  engine.SetNumber(prices, {2, 2}, 100);
  EXPECT_EQ(engine.Value(prices, {1, 4}), kiravel::Variant(220));
  EXPECT_EQ(engine.Value(prices, {2, 4}), kiravel::Variant(kiravel::CellError::Name));
  EXPECT_EQ(engine.Value(second, {1, 4}), kiravel::Variant("x2"));

  const std::string saved = (fs::temp_directory_path() / "kiravel-name-formulas.xlsx").string();
  ExportXlsx(*opened.workbook, saved);
  excel::ExcelModel again;
  ImportOptions options;
  options.name = "Again.xlsx";
  excel::WorkbookModel& book = *ImportXlsx(again, saved, options).workbook;
  fs::remove(saved);
  const excel::SheetId reopened = book.FindSheet("Prices")->cells.Id();
  EXPECT_EQ(again.Cells().Formula(reopened, {1, 4}), "=SUM(PriceList)");
  EXPECT_EQ(again.Cells().Value(reopened, {1, 4}), kiravel::Variant(220));
  again.Cells().SetNumber(reopened, {1, 2}, 0);
  EXPECT_EQ(again.Cells().Value(reopened, {1, 4}), kiravel::Variant(100));
}

struct ExpectedComment {
  const char* sheet;
  int row, column;
  const char* author;
  const char* text;
};

std::vector<const excel::ShapeRecord*> CommentsOn(const excel::SheetModel& sheet) {
  std::vector<const excel::ShapeRecord*> comments;
  for (const auto& shape : sheet.shapes.Items()) {
    if (shape->kind == excel::ShapeKind::Comment) comments.push_back(shape.get());
  }
  return comments;
}

TEST(XlsxNotes, CommentsKeepTheirCellAuthorTextAndBox) {
  const ExpectedComment expected[] = {{"Prices", 1, 1, "山田", "産地: 青森\n二行目"},
                                      {"Prices", 2, 2, "Tanaka", "Checked"},
                                      {"Sheet 2", 3, 3, "Suzuki", "on the second sheet"}};
  OpenedAndSavedAgain([&](const excel::WorkbookModel& book) {
    std::vector<const excel::ShapeRecord*> comments;
    for (const char* sheet : {"Prices", "Sheet 2"}) {
      for (const auto* comment : CommentsOn(*book.FindSheet(sheet))) comments.push_back(comment);
    }
    ASSERT_EQ(comments.size(), std::size(expected));
    for (size_t i = 0; i < comments.size(); ++i) {
      const excel::ShapeRecord& comment = *comments[i];
      SCOPED_TRACE(expected[i].text);
      EXPECT_EQ(comment.commentRow, expected[i].row);
      EXPECT_EQ(comment.commentColumn, expected[i].column);
      EXPECT_EQ(comment.author, expected[i].author);
      EXPECT_EQ(comment.text.text, expected[i].text);
      EXPECT_FALSE(comment.visible);
      // Excel's box for a note beside its cell (the file gives only its size: 144 x 79 pixels).
      const excel::SheetLayout& layout = book.FindSheet(expected[i].sheet)->layout;
      EXPECT_NEAR(comment.left, layout.ColumnLeft(expected[i].column + 1) + 11.25, 0.75);
      EXPECT_NEAR(comment.top, std::max(0.0, layout.RowTop(expected[i].row) - 7.5), 0.75);
      EXPECT_NEAR(comment.width, 108, 0.75);
      EXPECT_NEAR(comment.height, 59.25, 0.75);
    }
    EXPECT_EQ(comments[0]->name, "Comment 1");
  });
}

TEST(XlsxNotes, AShownCommentStaysShownWhereItWasMoved) {
  excel::ExcelModel model;
  excel::WorkbookModel& book = *ImportXlsx(model, NotesFixture()).workbook;
  excel::ShapeRecord& comment = *book.FindSheet("Prices")->shapes.Items()[0];
  comment.visible = true;
  comment.left = 300;
  comment.top = 45;
  comment.width = 150;
  comment.height = 30;
  comment.text.text = "<a & b>";
  const std::string saved = (fs::temp_directory_path() / "kiravel-comment.xlsx").string();
  ExportXlsx(book, saved);
  excel::ExcelModel again;
  ImportOptions options;
  options.name = "Again.xlsx";
  const excel::SheetModel& sheet = *ImportXlsx(again, saved, options).workbook->FindSheet("Prices");
  fs::remove(saved);
  const excel::ShapeRecord& read = *CommentsOn(sheet)[0];
  EXPECT_TRUE(read.visible);
  EXPECT_EQ(read.text.text, "<a & b>");
  EXPECT_NEAR(read.left, 300, 0.75);
  EXPECT_NEAR(read.top, 45, 0.75);
  EXPECT_NEAR(read.width, 150, 0.75);
  EXPECT_NEAR(read.height, 30, 0.75);
}

}  // namespace
}  // namespace sim::xlsx
