#pragma once
// The structure of a workbook package, read from its relationships before the contents: which
// part is the workbook, its sheets (name and part, in tab order), its styles and shared strings,
// and what each sheet refers to. Every XML part is checked to be well-formed, and each part the
// workbook names must be there, so that a faulty file is refused naming the part to blame.

#include <cstdint>
#include <string>
#include <vector>

#include "sim/xlsx/imported_book.h"
#include "sim/xlsx/zip_package.h"

namespace sim::xlsx {

struct PackageMap {
  std::string workbookPart;           // xl/workbook.xml
  std::string stylesPart;             // "" when the workbook has none
  std::string sharedStringsPart;      // "" when the workbook has none
  std::vector<ImportedSheet> sheets;  // name, part, and what the sheet part itself says
};

// Reads the package's structure (and, from each sheet part, what the spreadsheet importer does not
// give: protection, the selection, the drawing it refers to). Raises XlsxError.
PackageMap MapPackage(const ZipPackage& package, std::set<std::string>& warnings);

// The part a relationship's target names, from the part that holds the relationship
// ("xl/workbook.xml" + "worksheets/sheet1.xml" = "xl/worksheets/sheet1.xml"; "/xl/x.xml" =
// "xl/x.xml").
std::string ResolveTarget(const std::string& fromPart, const std::string& target);

// The relationships part of a part ("xl/_rels/workbook.xml.rels").
std::string RelationshipsPartOf(const std::string& part);

// Every relationship of a part: id to the part it names (external targets left out).
std::vector<std::pair<std::string, std::string>> ReadRelationships(const ZipPackage& package,
                                                                   const std::string& part);

}  // namespace sim::xlsx
