#pragma once
// Saving a workbook of the simulated Excel as .xlsx, with a SpreadsheetML writer of our own:
// every sheet's cells (numbers, texts as shared strings, Booleans, errors, formulas and array
// formulas with their calculated values), cell formats (fonts, fills, borders, alignment, number
// formats, protection), column widths, row heights, hidden rows and columns, merged areas, sheet
// protection, conditional formats, data validation, the selection, the drawing objects
// (drawing_writer.h), the comments (comments_writer.h) and the defined names. The package is
// written to a temporary file beside the target and renamed over it, so a failed save leaves no
// half-written file.

#include <string>
#include <vector>

#include "sim/excel/model/workbook_model.h"

namespace sim::xlsx {

// Raises XlsxError naming the file when it cannot be written. Answers what the file leaves out,
// one line per kind (drawing objects the writer does not write).
std::vector<std::string> ExportXlsx(const excel::WorkbookModel& workbook, const std::string& file);

}  // namespace sim::xlsx
