#pragma once
// A sheet's comments: the comments part (each comment's cell, author and text) and the legacy
// VML drawing that shows them (each note's box and whether it is shown), as comment shapes.

#include <string>
#include <vector>

#include "sim/excel/model/sheet_layout.h"
#include "sim/excel/model/shape_record.h"
#include "sim/xlsx/zip_package.h"

namespace sim::xlsx {

// The comments of the sheet part, in the order the comments part lists them; a comment that the
// VML drawing does not place gets Excel's box beside its cell, hidden. Raises XlsxError when a
// part is missing or not well-formed.
std::vector<excel::ShapeRecord> ReadComments(const ZipPackage& package,
                                             const std::string& sheetPart,
                                             const excel::SheetLayout& layout);

}  // namespace sim::xlsx
