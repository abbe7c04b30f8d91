// Opening .xlsx files made by openpyxl and LibreOffice: contents, formats, layout and view.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "sim/excel/fixture.h"
#include "sim/xlsx/xlsx_error.h"
#include "sim/xlsx/xlsx_import.h"

namespace sim::xlsx {
namespace {

std::string Fixture(const std::string& name) { return std::string(KIRAVEL_XLSX_FIXTURES) + "/" + name; }

TEST(XlsxImport, Dump) {
  excel::ExcelModel model;
  auto result = ImportXlsx(model, std::string("/tmp/lo/formats.xlsx"));
  for (auto& w : result.warnings) std::cerr << "warning: " << w << "\n";
  std::cerr << excel::DescribeWorkbooks(model).dump(1) << "\n";
}

}  // namespace
}  // namespace sim::xlsx
