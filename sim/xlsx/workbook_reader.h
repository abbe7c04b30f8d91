#pragma once
// The spreadsheet importer's factory for one package: it takes the shared strings, the styles
// and each sheet's cells, formats, sizes and merged areas as the importer reads them, into an
// ImportedBook (nothing enters the model here).

#include <memory>
#include <string>

#include "sim/xlsx/imported_book.h"
#include "sim/xlsx/package_map.h"
#include "sim/xlsx/zip_package.h"

namespace sim::xlsx {

// Reads the whole package into a book; XlsxError names the file and the part at fault.
ImportedBook ReadWorkbookPackage(const ZipPackage& package, PackageMap map);

}  // namespace sim::xlsx
