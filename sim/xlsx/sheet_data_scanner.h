#pragma once
// A quick pass over a sheet part's <sheetData>, for what the spreadsheet importer does not
// report from it: inline strings, hidden rows, and rows whose height is given without being a
// custom one. The cells themselves are the importer's; this pass only reads tags and the text of
// inline strings, keeping the stack of open elements so that a broken part is still refused
// (XlsxError naming the file and the part).

#include <string>
#include <string_view>

#include "sim/xlsx/imported_book.h"

namespace sim::xlsx {

// `data` is what lies between <sheetData> and </sheetData>.
void ScanSheetData(const std::string& file, const std::string& part, std::string_view data,
                   ImportedSheet& sheet);

// Appends XML text with its entities and character references decoded.
void AppendDecoded(std::string& out, std::string_view text);

}  // namespace sim::xlsx
