#include "sim/xlsx/package_map.h"

#include <algorithm>
#include <cstdlib>

#include "sim/excel/grid/address.h"
#include "sim/xlsx/cell_rules_xml.h"
#include "sim/xlsx/sheet_data_scanner.h"
#include "sim/xlsx/xlsx_error.h"
#include "sim/xlsx/xml_reader.h"

namespace sim::xlsx {

namespace {

std::string TypeWord(const std::string& type) {
  const size_t slash = type.rfind('/');
  return slash == std::string::npos ? type : type.substr(slash + 1);
}

// A range list as SpreadsheetML writes it ("A1:B2 D4"); nullopt where it leaves Excel's grid.
std::optional<excel::AreaList> ReadSqref(std::string text) {
  std::ranges::replace(text, ' ', ',');
  try {
    return excel::ParseReference(text, excel::RefStyle::A1).areas;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// What the sheet part says beyond its cells: protection, the selection, its drawing, and the
// kinds of content the model does not take from a file.
void ReadSheetPart(const ZipPackage& package, ImportedSheet& sheet,
                   std::set<std::string>& warnings) {
  std::string drawingId;
  bool inSheetView = false;
  std::optional<std::pair<excel::AreaList, excel::ValidationRule>> rule;  // being read
  std::string* formula = nullptr;  // the rule's formula whose text is being read
  int conditionFormulas = 0;       // formulas of the condition being read so far
  bool conditionFormula = false;   // `formula` is a condition's (else a validation rule's)
  XmlVisitor visitor;
  visitor.start = [&](const XmlElement& element) {
    const std::string_view name = element.name;
    if (name == "col" && (element.View("hidden") == "1" || element.View("hidden") == "true")) {
      const int first = std::atoi(element.Attribute("min").c_str());
      const int last = std::min(std::atoi(element.Attribute("max").c_str()), excel::kMaxColumns);
      for (int column = std::max(first, 1); column <= last; ++column)
        sheet.hiddenColumns.insert(column);
    } else if (name == "sheetView") {
      inSheetView = true;
    } else if (name == "selection" && inSheetView) {
      if (element.Has("sqref")) sheet.selection = ReadSqref(element.Attribute("sqref"));
      if (element.Has("activeCell")) {
        if (auto cell = ReadSqref(element.Attribute("activeCell")); cell && cell->size() == 1) {
          sheet.activeCell = cell->front().TopLeft();
        }
      }
    } else if (name == "sheetProtection") {
      const std::string value = element.Attribute("sheet");
      sheet.protectedContents = value == "1" || value == "true";
    } else if (name == "drawing") {
      drawingId = element.Attribute("id");
    } else if (name == "conditionalFormatting") {
      sheet.conditionalFormats.push_back(
          {ReadSqref(element.Attribute("sqref")).value_or(excel::AreaList{}), {}});
    } else if (name == "cfRule" && !sheet.conditionalFormats.empty()) {
      auto condition = ConditionFromAttributes(element);
      if (!condition) {
        warnings.insert(
            "conditional formats other than cell-value and formula conditions are not read");
        return;
      }
      const size_t dxf = static_cast<size_t>(std::atoi(element.Attribute("dxfId").c_str()));
      sheet.conditionalFormats.back().conditions.emplace_back(
          std::move(*condition), element.Has("dxfId") ? dxf : SIZE_MAX);
      conditionFormulas = 0;
    } else if (name == "formula" && !sheet.conditionalFormats.empty() &&
               !sheet.conditionalFormats.back().conditions.empty() && conditionFormulas < 2) {
      excel::FormatConditionModel& condition =
          sheet.conditionalFormats.back().conditions.back().first;
      formula = conditionFormulas++ == 0 ? &condition.formula1 : &condition.formula2;
      *formula = "=";
      conditionFormula = true;
    } else if (name == "dataValidation") {
      rule.emplace(ReadSqref(element.Attribute("sqref")).value_or(excel::AreaList{}),
                   ValidationFromAttributes(element));
    } else if ((name == "formula1" || name == "formula2") && rule) {
      formula = name == "formula1" ? &rule->second.formula1 : &rule->second.formula2;
    } else if (name == "hyperlinks") {
      warnings.insert("hyperlinks are not modelled");
    }
  };
  visitor.characters = [&](std::string_view text) {
    if (formula) *formula += text;  // (entities already decoded)
  };
  visitor.end = [&](std::string_view name) {
    if (name == "sheetView") inSheetView = false;
    if (formula && conditionFormula && name == "formula") {
      formula = nullptr;
      conditionFormula = false;
    }
    if (formula && (name == "formula1" || name == "formula2")) {
      *formula = ValidationFormulaFromXml(*formula, rule->second.type);
      formula = nullptr;
    }
    if (name == "dataValidation" && rule) {
      if (!rule->first.empty()) sheet.validation.push_back(std::move(*rule));
      rule.reset();
    }
  };
  // Around <sheetData> the part is read element by element; inside it only its tags are scanned.
  const std::string text = package.Read(sheet.part);
  const size_t dataTag = text.find("<sheetData");
  const size_t dataOpened =
      dataTag == std::string::npos ? std::string::npos : text.find('>', dataTag);
  if (dataOpened == std::string::npos || text[dataOpened - 1] == '/') {
    ReadXml(package.File(), sheet.part, text, visitor);
  } else {
    const size_t dataClosed = text.find("</sheetData>", dataOpened);
    if (dataClosed == std::string::npos)
      throw XlsxError(package.File(), sheet.part,
                      "not well-formed XML: <sheetData> is never closed");
    ScanSheetData(package.File(), sheet.part,
                  std::string_view(text).substr(dataOpened + 1, dataClosed - dataOpened - 1),
                  sheet);
    ReadXml(
        package.File(), sheet.part,
        text.substr(0, dataTag) + text.substr(dataClosed + std::string_view("</sheetData>").size()),
        visitor);
  }
  if (drawingId.empty()) return;
  for (const auto& [id, target] : ReadRelationships(package, sheet.part)) {
    if (id == drawingId) sheet.drawingPart = target;
  }
  if (sheet.drawingPart.empty()) {
    throw XlsxError(package.File(), RelationshipsPartOf(sheet.part),
                    "names no drawing " + drawingId);
  }
  if (!package.Has(sheet.drawingPart))
    throw XlsxError(package.File(), sheet.drawingPart, "the part is missing");
}

}  // namespace

std::string RelationshipsPartOf(const std::string& part) {
  const size_t slash = part.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? part : part.substr(slash + 1);
  return folder + "_rels/" + name + ".rels";
}

std::string ResolveTarget(const std::string& fromPart, const std::string& target) {
  if (target.starts_with('/')) return target.substr(1);
  const size_t slash = fromPart.rfind('/');
  std::vector<std::string> pieces;
  std::string path = (slash == std::string::npos ? "" : fromPart.substr(0, slash + 1)) + target;
  size_t begin = 0;
  while (begin <= path.size()) {
    const size_t end = std::min(path.find('/', begin), path.size());
    const std::string piece = path.substr(begin, end - begin);
    if (piece == "..") {
      if (!pieces.empty()) pieces.pop_back();
    } else if (!piece.empty() && piece != ".") {
      pieces.push_back(piece);
    }
    begin = end + 1;
  }
  std::string resolved;
  for (const std::string& piece : pieces) resolved += (resolved.empty() ? "" : "/") + piece;
  return resolved;
}

std::vector<std::pair<std::string, std::string>> ReadRelationships(const ZipPackage& package,
                                                                   const std::string& part) {
  std::vector<std::pair<std::string, std::string>> relationships;
  const std::string rels = RelationshipsPartOf(part);
  if (!package.Has(rels)) return relationships;
  XmlVisitor visitor;
  visitor.start = [&](const XmlElement& element) {
    if (element.name != "Relationship" || element.Attribute("TargetMode") == "External") return;
    relationships.emplace_back(element.Attribute("Id"),
                               ResolveTarget(part, element.Attribute("Target")));
  };
  ReadXml(package.File(), rels, package.Read(rels), visitor);
  return relationships;
}

PackageMap MapPackage(const ZipPackage& package, std::set<std::string>& warnings) {
  const std::string& file = package.File();
  PackageMap map;
  if (!package.Has("[Content_Types].xml"))
    throw XlsxError(file, "[Content_Types].xml", "the part is missing");
  if (!package.Has("_rels/.rels")) throw XlsxError(file, "_rels/.rels", "the part is missing");
  XmlVisitor root;
  root.start = [&](const XmlElement& element) {
    if (element.name == "Relationship" && TypeWord(element.Attribute("Type")) == "officeDocument") {
      map.workbookPart = ResolveTarget("", element.Attribute("Target"));
    }
  };
  ReadXml(file, "_rels/.rels", package.Read("_rels/.rels"), root);
  if (map.workbookPart.empty()) throw XlsxError(file, "_rels/.rels", "names no workbook part");
  if (!package.Has(map.workbookPart))
    throw XlsxError(file, map.workbookPart, "the part is missing");

  std::vector<std::pair<std::string, std::string>> sheetIds;  // name, relationship id
  XmlVisitor workbook;
  workbook.start = [&](const XmlElement& element) {
    if (element.name == "sheet")
      sheetIds.emplace_back(element.Attribute("name"), element.Attribute("id"));
  };
  ReadXml(file, map.workbookPart, package.Read(map.workbookPart), workbook);
  if (sheetIds.empty()) throw XlsxError(file, map.workbookPart, "the workbook lists no sheet");

  struct Target {
    std::string id, part;
    bool chart = false;
  };
  std::vector<Target> targets;
  const std::string workbookRels = RelationshipsPartOf(map.workbookPart);
  XmlVisitor rels;
  rels.start = [&](const XmlElement& element) {
    if (element.name != "Relationship") return;
    const std::string type = TypeWord(element.Attribute("Type"));
    const std::string target = ResolveTarget(map.workbookPart, element.Attribute("Target"));
    if (type == "styles") map.stylesPart = target;
    if (type == "sharedStrings") map.sharedStringsPart = target;
    if (type == "worksheet" || type == "chartsheet")
      targets.push_back({element.Attribute("Id"), target, type == "chartsheet"});
    if (type == "chartsheet") warnings.insert("chart sheets are not read from files");
    if (type == "vbaProject") warnings.insert("macros are not modelled");
  };
  if (!package.Has(workbookRels)) throw XlsxError(file, workbookRels, "the part is missing");
  ReadXml(file, workbookRels, package.Read(workbookRels), rels);
  for (const std::string& part : {map.stylesPart, map.sharedStringsPart}) {
    if (!part.empty() && !package.Has(part)) throw XlsxError(file, part, "the part is missing");
  }

  for (const auto& [name, id] : sheetIds) {
    const std::string& sheetId = id;  // clang before 16 cannot capture a structured binding
    const auto target =
        std::ranges::find_if(targets, [&](const Target& entry) { return entry.id == sheetId; });
    if (target == targets.end())
      throw XlsxError(file, workbookRels, "names no part for sheet \"" + name + "\"");
    if (!package.Has(target->part)) throw XlsxError(file, target->part, "the part is missing");
    if (target->chart) continue;
    ImportedSheet sheet;
    sheet.name = name;
    sheet.part = target->part;
    ReadSheetPart(package, sheet, warnings);
    map.sheets.push_back(std::move(sheet));
  }
  // The parts read here (and the styles, read with the cells) are checked as they are read;
  // every other XML part is checked now.
  std::set<std::string> read{"_rels/.rels", map.workbookPart, workbookRels, map.stylesPart};
  for (const ImportedSheet& sheet : map.sheets) {
    read.insert(sheet.part);
    if (!sheet.drawingPart.empty()) read.insert(RelationshipsPartOf(sheet.part));
  }
  for (const std::string& part : package.Parts()) {
    if ((part.ends_with(".xml") || part.ends_with(".rels") || part.ends_with(".vml")) &&
        !read.contains(part)) {
      CheckXml(file, part, package.Read(part));
    }
  }
  return map;
}

}  // namespace sim::xlsx
