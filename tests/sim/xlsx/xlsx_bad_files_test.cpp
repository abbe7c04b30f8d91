// Files that cannot be opened: each is refused with a message naming the file and the part at
// fault, and Excel is left as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <zip.h>

#include "sim/xlsx/xlsx_error.h"
#include "sim/xlsx/xlsx_export.h"
#include "sim/xlsx/xlsx_import.h"

namespace sim::xlsx {
namespace {

namespace fs = std::filesystem;

const std::string kFixture = std::string(KIRAVEL_XLSX_FIXTURES) + "/formats-libreoffice.xlsx";

std::string Scratch(const std::string& name) {
  return (fs::temp_directory_path() / ("kiravel-bad-" + name)).string();
}

// A copy of the fixture with one part replaced (empty text: removed).
std::string WithPart(const std::string& name, const std::string& part, const std::string* text) {
  const std::string file = Scratch(name);
  fs::copy_file(kFixture, file, fs::copy_options::overwrite_existing);
  int code = 0;
  zip_t* zip = zip_open(file.c_str(), 0, &code);
  const zip_int64_t index = zip_name_locate(zip, part.c_str(), 0);
  if (text) {
    zip_file_add(zip, part.c_str(), zip_source_buffer(zip, text->data(), text->size(), 0),
                 ZIP_FL_OVERWRITE);
  } else {
    zip_delete(zip, static_cast<zip_uint64_t>(index));
  }
  zip_close(zip);
  return file;
}

TEST(XlsxBadFiles, EachFaultNamesTheFileAndThePart) {
  const std::string malformed = "<worksheet><sheetData><row></sheetData></worksheet>";
  const std::string badFormula =
      "<worksheet "
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData><row r=\"3\">"
      "<c r=\"B3\"><f>SUM(A1:A2</f></c></row></sheetData></worksheet>";
  std::string hugeString =
      "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><si><t>" +
      std::string(40000, 'x') + "</t></si></sst>";
  const std::string truncated = Scratch("truncated.xlsx");
  {
    std::ifstream in(kFixture, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  }
  struct Case {
    std::string file;
    std::string part;
    std::string says;
  };
  const Case cases[] = {
      {truncated, "", "not a readable .xlsx package"},
      {WithPart("missing.xlsx", "xl/worksheets/sheet1.xml", nullptr), "xl/worksheets/sheet1.xml",
       "the part is missing"},
      {WithPart("malformed.xlsx", "xl/worksheets/sheet1.xml", &malformed),
       "xl/worksheets/sheet1.xml", "not well-formed XML"},
      {WithPart("formula.xlsx", "xl/worksheets/sheet1.xml", &badFormula),
       "xl/worksheets/sheet1.xml", "B3: the formula \"=SUM(A1:A2\" cannot be read"},
      {WithPart("strings.xlsx", "xl/sharedStrings.xml", &hugeString), "xl/sharedStrings.xml",
       "longer than the 32767 characters"},
  };
  for (const Case& c : cases) {
    excel::ExcelModel model;
    const size_t open = model.Workbooks().size();
    try {
      ImportXlsx(model, c.file);
      ADD_FAILURE() << c.file << " was opened";
    } catch (const XlsxError& error) {
      EXPECT_EQ(error.File(), c.file);
      EXPECT_EQ(error.Part(), c.part) << error.what();
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
    EXPECT_EQ(model.Workbooks().size(), open) << c.file;
    fs::remove(c.file);
  }
}

TEST(XlsxBadFiles, APartBeyondTheLimitIsNotRead) {
  excel::ExcelModel model;
  try {
    ImportOptions options;
    options.maxPartBytes = 1000;
    ImportXlsx(model, kFixture, options);
    ADD_FAILURE() << "opened";
  } catch (const XlsxError& error) {
    EXPECT_NE(std::string(error.what()).find("more than the 1000 read"), std::string::npos)
        << error.what();
  }
}

TEST(XlsxBadFiles, AFailedSaveLeavesTheOldFileAndNoOther) {
  excel::ExcelModel model;
  const ImportResult opened = ImportXlsx(model, kFixture);
  const fs::path folder = fs::temp_directory_path() / "kiravel-no-such-folder";
  EXPECT_THROW(ExportXlsx(*opened.workbook, (folder / "out.xlsx").string()), XlsxError);
  EXPECT_FALSE(fs::exists(folder));
  // A save over an existing file replaces it whole.
  const std::string target = Scratch("target.xlsx");
  std::ofstream(target) << "old";
  ExportXlsx(*opened.workbook, target);
  excel::ExcelModel again;
  EXPECT_NO_THROW(ImportXlsx(again, target));
  for (const auto& entry : fs::directory_iterator(fs::temp_directory_path())) {
    EXPECT_EQ(entry.path().string().find("target.xlsx.kiravel-"), std::string::npos)
        << entry.path();
  }
  fs::remove(target);
}

}  // namespace
}  // namespace sim::xlsx
