#pragma once
// Opening a .xlsx workbook in the simulated Excel: its sheets with their cells (values, shared
// strings, formulas, shared and array formulas), cell formats, column widths, row heights,
// hidden rows and columns, merged areas, protection, conditional formats, data validation,
// selection and drawing objects. What the model cannot hold is reported once per kind as a
// warning (docs/xlsx.md).

#include <cstdint>
#include <string>
#include <vector>

#include "sim/excel/model/excel_model.h"

namespace sim::xlsx {

struct ImportOptions {
  std::string name;  // the workbook's name in Excel; the file's name when empty
  std::string path;  // Workbook.Path
  bool hidden = false;
  // A part larger than this once inflated is refused (a zip bomb, a shared-strings table beyond
  // any workbook Excel 2003 could hold).
  uint64_t maxPartBytes = uint64_t{512} << 20;
};

struct ImportResult {
  excel::WorkbookModel* workbook = nullptr;
  std::vector<std::string> warnings;  // what was not modelled, one line per kind
};

// Raises XlsxError (the file and the part at fault) and leaves the model as it was.
ImportResult ImportXlsx(excel::ExcelModel& model, const std::string& file,
                        const ImportOptions& options = {});

}  // namespace sim::xlsx
