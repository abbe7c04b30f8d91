#include "sim/xlsx/xlsx_export.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <charconv>
#include <map>
#include <set>
#include <unordered_map>

#include "sim/excel/grid/address.h"
#include "sim/excel/model/sheet_layout.h"
#include "sim/xlsx/cell_rules_xml.h"
#include "sim/xlsx/comments_writer.h"
#include "sim/xlsx/defined_names.h"
#include "sim/xlsx/drawing_writer.h"
#include "sim/xlsx/style_vocabulary.h"
#include "sim/xlsx/xml_text.h"
#include "sim/xlsx/zip_writer.h"

namespace sim::xlsx {

namespace {

using excel::CellPos;
using excel::LineFormat;
namespace xl = kiravel::xl;

constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelNs =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelNs =
    "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

std::string Number(double value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

void AppendCellName(std::string& out, CellPos pos) {
  static const std::vector<std::string> kLetters = [] {
    std::vector<std::string> letters(excel::kMaxColumns + 2);
    for (int column = 1; column <= excel::kMaxColumns + 1; ++column)
      letters[static_cast<size_t>(column)] = excel::ColumnLetters(column);
    return letters;
  }();
  out += kLetters[static_cast<size_t>(pos.column)];
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, pos.row).ptr;
  out.append(digits, end);
}

std::string CellName(CellPos pos) {
  std::string name;
  AppendCellName(name, pos);
  return name;
}

std::string AreaName(const excel::Area& area) {
  return area.CellCount() == 1 ? CellName(area.TopLeft())
                               : CellName(area.TopLeft()) + ":" + CellName(area.BottomRight());
}

// One cell xf as written: the format apart from its edges, the four sides it draws, and whether
// its value is a date shown by a General format (written with the date format Excel shows).
struct XfKey {
  excel::FormatId format;
  std::array<int32_t, 12> sides;
  bool dateInGeneral;
  auto operator<=>(const XfKey&) const = default;
};

std::array<int32_t, 12> PackSides(const LineFormat& left, const LineFormat& right,
                                  const LineFormat& top, const LineFormat& bottom) {
  std::array<int32_t, 12> packed{};
  size_t i = 0;
  for (const LineFormat* line : {&left, &right, &top, &bottom}) {
    packed[i++] = line->lineStyle;
    packed[i++] = line->IsNone() ? 0 : line->weight;
    packed[i++] = line->IsNone() ? 0 : line->colorIndex;
  }
  return packed;
}

LineFormat UnpackSide(const std::array<int32_t, 12>& packed, size_t side) {
  LineFormat line;
  line.lineStyle = packed[side * 3];
  if (!line.IsNone()) {
    line.weight = packed[side * 3 + 1];
    line.colorIndex = packed[side * 3 + 2];
  }
  return line;
}

// The styles part, built from the xfs the sheets use.
class StylesWriter {
 public:
  explicit StylesWriter(const excel::Palette& palette) : palette_(palette) {
    Intern(fonts_, FontXml(excel::FontFormat{}));
    Intern(fills_, "<fill><patternFill patternType=\"none\"/></fill>");
    Intern(fills_, "<fill><patternFill patternType=\"gray125\"/></fill>");
    Intern(borders_, "<border><left/><right/><top/><bottom/><diagonal/></border>");
    xfs_.push_back("<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>");
  }

  // The xf index for a format of the sheet's table.
  size_t Xf(const excel::FormatTable& table, const XfKey& key) {
    // Neighbouring cells mostly share their xf.
    if (last_ && last_->first.first == &table && last_->first.second == key) return last_->second;
    const auto found = known_.find({&table, key});
    if (found != known_.end()) {
      last_ = &*found;
      return found->second;
    }
    const excel::CellFormat& format = table[key.format];
    std::string xf =
        "<xf numFmtId=\"" +
        std::to_string(NumberFormatId(key.dateInGeneral ? "yyyy/m/d" : format.numberFormat)) +
        "\" fontId=\"" + std::to_string(Intern(fonts_, FontXml(format.font))) + "\" fillId=\"" +
        std::to_string(Intern(fills_, FillXml(format.interior))) + "\" borderId=\"" +
        std::to_string(Intern(borders_, BorderXml(key.sides, format))) + "\" xfId=\"0\"";
    const std::string alignment = AlignmentXml(format.alignment);
    const bool protection = !format.locked || format.formulaHidden;
    if (alignment.empty() && !protection) {
      xf += "/>";
    } else {
      xf += ">" + alignment;
      if (protection) {
        xf += std::string("<protection locked=\"") + (format.locked ? "1" : "0") + "\" hidden=\"" +
              (format.formulaHidden ? "1" : "0") + "\"/>";
      }
      xf += "</xf>";
    }
    // Equal formats of different sheets share one xf.
    const size_t index = Intern(xfIndexes_, xf, &xfs_);
    last_ = &*known_.emplace(std::pair{&table, key}, index).first;
    return index;
  }

  // The index of the differential format a condition shows.
  size_t Dxf(const excel::FormatConditionModel& condition) {
    return Intern(
        dxfs_, ConditionLookXml({condition.font, condition.interior, condition.borders}, palette_));
  }

  std::string Part() const {
    std::string out = kXmlHead;
    out += std::string("<styleSheet xmlns=\"") + kMainNs + "\">";
    if (!numberFormats_.empty()) {
      out += "<numFmts count=\"" + std::to_string(numberFormats_.size()) + "\">";
      for (const auto& [code, id] : numberFormats_) {
        out += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"" + Escaped(code) +
               "\"/>";
      }
      out += "</numFmts>";
    }
    AppendList(out, "fonts", fonts_.order);
    AppendList(out, "fills", fills_.order);
    AppendList(out, "borders", borders_.order);
    out +=
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
        "borderId=\"0\"/></cellStyleXfs>";
    AppendList(out, "cellXfs", xfs_);
    out +=
        "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" "
        "builtinId=\"0\"/></cellStyles>";
    if (!dxfs_.order.empty()) AppendList(out, "dxfs", dxfs_.order);
    out += "</styleSheet>";
    return out;
  }

 private:
  struct Interned {
    std::map<std::string, size_t> index;
    std::vector<std::string> order;
  };

  static size_t Intern(Interned& table, const std::string& xml,
                       std::vector<std::string>* order = nullptr) {
    auto& list = order ? *order : table.order;
    const auto [at, added] = table.index.emplace(xml, list.size());
    if (added) list.push_back(xml);
    return at->second;
  }

  static void AppendList(std::string& out, const char* name,
                         const std::vector<std::string>& items) {
    out += std::string("<") + name + " count=\"" + std::to_string(items.size()) + "\">";
    for (const std::string& item : items) out += item;
    out += std::string("</") + name + ">";
  }

  std::string ColorXml(const char* element, int32_t colorIndex) const {
    if (colorIndex < 1 || colorIndex > 56) return std::string("<") + element + " auto=\"1\"/>";
    return std::string("<") + element + " rgb=\"" +
           ArgbText(palette_[static_cast<size_t>(colorIndex - 1)]) + "\"/>";
  }

  std::string FontXml(const excel::FontFormat& font) const {
    std::string xml = "<font>";
    if (font.bold) xml += "<b/>";
    if (font.italic) xml += "<i/>";
    if (font.strikethrough) xml += "<strike/>";
    if (font.underline == xl::xlUnderlineStyleSingle) xml += "<u/>";
    if (font.underline == xl::xlUnderlineStyleDouble) xml += "<u val=\"double\"/>";
    if (font.underline == xl::xlUnderlineStyleSingleAccounting)
      xml += "<u val=\"singleAccounting\"/>";
    if (font.underline == xl::xlUnderlineStyleDoubleAccounting)
      xml += "<u val=\"doubleAccounting\"/>";
    xml += "<sz val=\"" + Number(font.size) + "\"/>";
    if (font.colorIndex != xl::xlAutomatic) xml += ColorXml("color", font.colorIndex);
    xml += "<name val=\"" + Escaped(font.name) + "\"/><charset val=\"128\"/></font>";
    return xml;
  }

  std::string FillXml(const excel::InteriorFormat& interior) const {
    if (interior.pattern == xl::xlNone) return "<fill><patternFill patternType=\"none\"/></fill>";
    if (interior.pattern == xl::xlSolid) {
      return "<fill><patternFill patternType=\"solid\">" +
             ColorXml("fgColor", interior.colorIndex) +
             "<bgColor indexed=\"64\"/></patternFill></fill>";
    }
    return "<fill><patternFill patternType=\"" + std::string(PatternWord(interior.pattern)) +
           "\">" + ColorXml("fgColor", interior.patternColorIndex) +
           ColorXml("bgColor", interior.colorIndex) + "</patternFill></fill>";
  }

  std::string SideXml(const char* element, const LineFormat& line) const {
    if (line.IsNone()) return std::string("<") + element + "/>";
    std::string xml =
        std::string("<") + element + " style=\"" + std::string(BorderStyleWord(line)) + "\">";
    xml += ColorXml("color", line.colorIndex);
    return xml + "</" + element + ">";
  }

  std::string BorderXml(const std::array<int32_t, 12>& sides,
                        const excel::CellFormat& format) const {
    const bool up = !format.diagonalUp.IsNone();
    const bool down = !format.diagonalDown.IsNone();
    std::string xml = "<border";
    if (up) xml += " diagonalUp=\"1\"";
    if (down) xml += " diagonalDown=\"1\"";
    xml += ">" + SideXml("left", UnpackSide(sides, 0)) + SideXml("right", UnpackSide(sides, 1)) +
           SideXml("top", UnpackSide(sides, 2)) + SideXml("bottom", UnpackSide(sides, 3)) +
           SideXml("diagonal", up ? format.diagonalUp : format.diagonalDown) + "</border>";
    return xml;
  }

  static std::string AlignmentXml(const excel::AlignmentFormat& alignment) {
    std::string attributes;
    if (auto word = HorizontalWord(alignment.horizontal); !word.empty())
      attributes += " horizontal=\"" + std::string(word) + "\"";
    if (auto word = VerticalWord(alignment.vertical); !word.empty())
      attributes += " vertical=\"" + std::string(word) + "\"";
    if (alignment.wrapText) attributes += " wrapText=\"1\"";
    if (alignment.shrinkToFit) attributes += " shrinkToFit=\"1\"";
    if (alignment.indentLevel > 0)
      attributes += " indent=\"" + std::to_string(alignment.indentLevel) + "\"";
    int rotation = 0;
    const int32_t orientation = alignment.orientation;
    if (orientation == kOrientationVertical) {
      rotation = 255;
    } else if (orientation == kOrientationUpward) {
      rotation = 90;
    } else if (orientation == kOrientationDownward) {
      rotation = 180;
    } else if (orientation >= -90 && orientation <= 90) {
      rotation = orientation >= 0 ? orientation : 90 - orientation;
    }
    if (rotation != 0) attributes += " textRotation=\"" + std::to_string(rotation) + "\"";
    return attributes.empty() ? "" : "<alignment" + attributes + "/>";
  }

  size_t NumberFormatId(const std::string& code) {
    if (code == "General") return 0;
    const auto [at, added] = numberFormats_.emplace(code, 164 + numberFormats_.size());
    return at->second;
  }

  const excel::Palette& palette_;
  Interned fonts_, fills_, borders_, dxfs_;
  Interned xfIndexes_;
  std::vector<std::string> xfs_;
  std::map<std::string, size_t> numberFormats_;
  std::map<std::pair<const excel::FormatTable*, XfKey>, size_t> known_;
  const std::pair<const std::pair<const excel::FormatTable*, XfKey>, size_t>* last_ = nullptr;
};

class SharedStringsWriter {
 public:
  size_t Index(const std::string& text) {
    const auto [at, added] = index_.emplace(text, order_.size());
    if (added) order_.push_back(&at->first);
    ++uses_;
    return at->second;
  }
  std::string Part() const {
    std::string out = kXmlHead;
    out += std::string("<sst xmlns=\"") + kMainNs + "\" count=\"" + std::to_string(uses_) +
           "\" uniqueCount=\"" + std::to_string(order_.size()) + "\">";
    for (const std::string* text : order_) {
      out += "<si><t xml:space=\"preserve\">";
      AppendEscaped(out, *text);
      out += "</t></si>";
    }
    return out + "</sst>";
  }

 private:
  std::unordered_map<std::string, size_t> index_;
  std::vector<const std::string*> order_;
  size_t uses_ = 0;
};

std::string ErrorText(kiravel::CellError error) { return kiravel::CellErrorText(error); }

// The cell's value as a <c> element's type and contents.
void AppendValue(std::string& out, const kiravel::Variant& value, bool formula,
                 SharedStringsWriter& strings, std::string& type) {
  if (value.IsNumber() || value.IsDate()) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value.AsNumber()).ptr;
    out += "<v>";
    out.append(text, end);
    out += "</v>";
  } else if (value.IsText()) {
    if (formula) {
      type = "str";
      out += "<v>";
      AppendEscaped(out, value.AsText());
      out += "</v>";
    } else {
      type = "s";
      out += "<v>";
      out += std::to_string(strings.Index(value.AsText()));
      out += "</v>";
    }
  } else if (value.IsBool()) {
    type = "b";
    out += value.AsBool() ? "<v>1</v>" : "<v>0</v>";
  } else if (value.IsError()) {
    type = "e";
    out += "<v>" + Escaped(ErrorText(value.AsError())) + "</v>";
  }
}

std::string SheetPart(const excel::SheetModel& sheet, bool active, bool drawing,
                      StylesWriter& styles, SharedStringsWriter& strings) {
  const excel::CellFormats& formats = sheet.cellFormats;
  const excel::FormatTable& table = formats.Table();
  const excel::CellEngine& engine = sheet.cells.Engine();
  const excel::SheetId id = sheet.cells.Id();

  // The cells to write: those holding something, those with a format or an edge of their own,
  // and those whose right or bottom side an edge of the next cell draws.
  // Marked by row (a bit a column), so that they come out in order without sorting.
  std::vector<std::bitset<excel::kMaxColumns + 1>> cells;
  std::vector<bool> rowsUsed;
  auto mark = [&](int row, int column) {
    if (row > excel::kMaxRows || column > excel::kMaxColumns) return;
    if (static_cast<size_t>(row) >= cells.size()) {
      cells.resize(static_cast<size_t>(row) + 1);
      rowsUsed.resize(static_cast<size_t>(row) + 1);
    }
    cells[static_cast<size_t>(row)].set(static_cast<size_t>(column));
    rowsUsed[static_cast<size_t>(row)] = true;
  };
  auto markRow = [&](int row) {
    if (row > excel::kMaxRows) return;
    if (static_cast<size_t>(row) >= cells.size()) {
      cells.resize(static_cast<size_t>(row) + 1);
      rowsUsed.resize(static_cast<size_t>(row) + 1);
    }
    rowsUsed[static_cast<size_t>(row)] = true;
  };
  engine.ForEachUsedCell(id, [&](CellPos pos) { mark(pos.row, pos.column); });
  formats.ForEachRow([&](int row, std::optional<excel::FormatId> format,
                         const excel::CellFormats::RowCells& rowCells) {
    if (format) markRow(row);
    rowCells.ForEach([&](int column, excel::CellFormats::Slot) {
      mark(row, column);
      if (column > 1) mark(row, column - 1);
      if (row > 1) mark(row - 1, column);
    });
  });
  for (const auto& entry : sheet.layout.CustomRowHeights()) markRow(entry.first);
  for (int row : sheet.layout.HiddenRows()) markRow(row);
  auto cellXf = [&](CellPos pos, bool date) {
    using excel::CellSide;
    const excel::CellFormat& shown = formats.At(pos);
    // Each edge is written once, as a side of the cell it was set through, so that it reads back
    // the same way.
    auto own = [](const excel::EdgeFormat& edge, bool farSide) {
      return edge.setFromFarSide == farSide ? edge.line : LineFormat{};
    };
    const excel::CellFormat& right = formats.At({pos.row, pos.column + 1});
    const excel::CellFormat& below = formats.At({pos.row + 1, pos.column});
    XfKey key{formats.IdAt(pos),
              PackSides(own(shown.leftEdge, false), own(right.leftEdge, true),
                        own(shown.topEdge, false), own(below.topEdge, true)),
              date && shown.numberFormat == "General"};
    return styles.Xf(table, key);
  };
  auto lineXf = [&](excel::FormatId format) {
    const excel::CellFormat& shown = table[format];
    return styles.Xf(table,
                     {format, PackSides(shown.leftEdge.line, {}, shown.topEdge.line, {}), false});
  };

  std::string out = kXmlHead;
  out += std::string("<worksheet xmlns=\"") + kMainNs + "\" xmlns:r=\"" + kRelNs + "\">";
  out += "<sheetViews><sheetView workbookViewId=\"0\"";
  if (active) out += " tabSelected=\"1\"";
  std::string sqref;
  for (const excel::Area& area : sheet.selection.cells)
    sqref += (sqref.empty() ? "" : " ") + AreaName(area);
  out += "><selection activeCell=\"" + CellName(sheet.selection.activeCell) + "\" sqref=\"" +
         sqref + "\"/>";
  out += "</sheetView></sheetViews>";
  out += "<sheetFormatPr defaultColWidth=\"9\" defaultRowHeight=\"13.5\"/>";

  // Columns: custom widths, hidden columns and column formats, one <col> each.
  std::string cols;
  for (int column = 1; column <= excel::kMaxColumns; ++column) {
    const auto width = sheet.layout.CustomColumnWidths().find(column);
    const bool hidden = sheet.layout.IsColumnHidden(column);
    const auto format = formats.ColumnFormat(column);
    if (width == sheet.layout.CustomColumnWidths().end() && !hidden && !format) continue;
    const double characters = width == sheet.layout.CustomColumnWidths().end()
                                  ? excel::kStandardColumnWidth
                                  : width->second;
    cols += "<col min=\"" + std::to_string(column) + "\" max=\"" + std::to_string(column) +
            "\" width=\"" + Number(excel::ColumnWidthPixels(characters) / 8.0) + "\"";
    if (width != sheet.layout.CustomColumnWidths().end()) cols += " customWidth=\"1\"";
    if (hidden) cols += " hidden=\"1\"";
    if (format) cols += " style=\"" + std::to_string(lineXf(*format)) + "\"";
    cols += "/>";
  }
  if (!cols.empty()) out += "<cols>" + cols + "</cols>";

  out += "<sheetData>";
  std::string inner;
  std::string type;
  for (int row = 1; static_cast<size_t>(row) < rowsUsed.size(); ++row) {
    if (!rowsUsed[static_cast<size_t>(row)]) continue;
    out += "<row r=\"";
    out += std::to_string(row);
    out += "\"";
    const auto height = sheet.layout.CustomRowHeights().find(row);
    if (height != sheet.layout.CustomRowHeights().end())
      out += " ht=\"" + Number(height->second) + "\" customHeight=\"1\"";
    if (sheet.layout.IsRowHidden(row)) out += " hidden=\"1\"";
    if (const auto format = formats.RowFormat(row))
      out += " s=\"" + std::to_string(lineXf(*format)) + "\" customFormat=\"1\"";
    out += ">";
    const auto& columns = cells[static_cast<size_t>(row)];
    for (int column = 1; column <= excel::kMaxColumns; ++column) {
      if (!columns.test(static_cast<size_t>(column))) continue;
      const CellPos pos{row, column};
      const excel::CellContent content = sheet.cells.Get(pos);
      const size_t xf = cellXf(pos, content.value.IsDate());
      if (content.IsBlank() && xf == 0) continue;
      inner.clear();
      type.clear();
      if (content.HasFormula()) {
        const auto array = engine.ArrayArea(id, pos);
        if (!array || array->TopLeft() == pos) {
          inner += "<f";
          if (array) inner += " t=\"array\" ref=\"" + AreaName(*array) + "\"";
          inner += ">";
          AppendEscaped(inner, std::string_view(content.formula).substr(1));
          inner += "</f>";
        }
      }
      AppendValue(inner, content.value, content.HasFormula(), strings, type);
      out += "<c r=\"";
      AppendCellName(out, pos);
      out += "\"";
      if (xf != 0) {
        out += " s=\"";
        out += std::to_string(xf);
        out += "\"";
      }
      if (!type.empty()) {
        out += " t=\"";
        out += type;
        out += "\"";
      }
      if (inner.empty()) {
        out += "/>";
      } else {
        out += ">";
        out += inner;
        out += "</c>";
      }
    }
    out += "</row>";
  }
  out += "</sheetData>";
  if (sheet.protectContents) out += "<sheetProtection sheet=\"1\" objects=\"1\" scenarios=\"1\"/>";
  if (!sheet.MergedAreas().empty()) {
    out += "<mergeCells count=\"" + std::to_string(sheet.MergedAreas().size()) + "\">";
    for (const excel::Area& area : sheet.MergedAreas())
      out += "<mergeCell ref=\"" + AreaName(area) + "\"/>";
    out += "</mergeCells>";
  }
  int priority = 1;
  for (const auto& entry : sheet.conditionalFormats.Entries()) {
    std::string ranges;
    for (const excel::Area& area : entry.areas)
      ranges += (ranges.empty() ? "" : " ") + AreaName(area);
    out += "<conditionalFormatting sqref=\"" + ranges + "\">";
    for (const excel::FormatConditionModel& condition : entry.rule) {
      out += ConditionXml(condition, styles.Dxf(condition), priority++);
    }
    out += "</conditionalFormatting>";
  }
  if (!sheet.validation.Empty()) {
    out += "<dataValidations count=\"" + std::to_string(sheet.validation.Entries().size()) + "\">";
    for (const auto& entry : sheet.validation.Entries()) {
      std::string ranges;
      for (const excel::Area& area : entry.areas)
        ranges += (ranges.empty() ? "" : " ") + AreaName(area);
      out += ValidationXml(entry.rule, ranges);
    }
    out += "</dataValidations>";
  }
  out +=
      "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
      "footer=\"0.3\"/>";
  if (drawing) out += "<drawing r:id=\"rId1\"/>";
  if (HasComments(sheet)) out += "<legacyDrawing r:id=\"rId3\"/>";
  return out + "</worksheet>";
}

// Shapes other than comments (which go to the comments and VML parts).
bool HasDrawing(const excel::SheetModel& sheet) {
  return std::ranges::any_of(sheet.shapes.Items(), [](const auto& shape) {
    return shape->kind != excel::ShapeKind::Comment;
  });
}

}  // namespace

std::vector<std::string> ExportXlsx(const excel::WorkbookModel& workbook, const std::string& file) {
  std::vector<const excel::SheetModel*> sheets;
  for (const auto& sheet : workbook.Sheets()) {
    if (excel::HasCells(sheet->Kind())) sheets.push_back(sheet.get());
  }
  StylesWriter styles(workbook.colors);
  SharedStringsWriter strings;
  std::vector<std::string> sheetParts;
  size_t activeTab = 0;
  for (size_t i = 0; i < sheets.size(); ++i) {
    const bool active = sheets[i] == workbook.window.activeSheet;
    if (active) activeTab = i;
    sheetParts.push_back(
        SheetPart(*sheets[i], active, HasDrawing(*sheets[i]), styles, strings));
  }
  std::set<std::string> notWritten;
  std::vector<std::pair<size_t, std::string>> drawings;  // sheet index, drawing part
  for (size_t i = 0; i < sheets.size(); ++i) {
    if (HasDrawing(*sheets[i])) drawings.emplace_back(i, DrawingPart(*sheets[i], notWritten));
  }

  std::string types = kXmlHead;
  types +=
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" "
      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Default Extension=\"vml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.vmlDrawing\"/>"
      "<Override PartName=\"/xl/workbook.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/styles.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
      "<Override PartName=\"/xl/sharedStrings.xml\" "
      "ContentType=\"application/"
      "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
  std::string workbookXml = kXmlHead;
  workbookXml += std::string("<workbook xmlns=\"") + kMainNs + "\" xmlns:r=\"" + kRelNs + "\">";
  workbookXml += "<bookViews><workbookView activeTab=\"" + std::to_string(activeTab) +
                 "\"/></bookViews><sheets>";
  std::string rels = kXmlHead;
  rels += std::string("<Relationships xmlns=\"") + kPackageRelNs + "\">";
  for (size_t i = 0; i < sheets.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    types += "<Override PartName=\"/xl/worksheets/sheet" + n +
             ".xml\" "
             "ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    workbookXml += "<sheet name=\"" + Escaped(sheets[i]->Name()) + "\" sheetId=\"" + n +
                   "\" r:id=\"rId" + n + "\"/>";
    rels +=
        "<Relationship Id=\"rId" + n +
        "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet" +
        n + ".xml\"/>";
  }
  for (const auto& [index, drawing] : drawings) {
    types += "<Override PartName=\"/xl/drawings/drawing" + std::to_string(index + 1) +
             ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.drawing+xml\"/>";
  }
  for (size_t i = 0; i < sheets.size(); ++i) {
    if (!HasComments(*sheets[i])) continue;
    types += "<Override PartName=\"/xl/comments" + std::to_string(i + 1) +
             ".xml\" ContentType=\"application/"
             "vnd.openxmlformats-officedocument.spreadsheetml.comments+xml\"/>";
  }
  types += "</Types>";
  workbookXml += "</sheets>";
  std::vector<std::string> sheetNames;
  for (const excel::SheetModel* sheet : sheets) sheetNames.push_back(sheet->Name());
  workbookXml += DefinedNamesXml(workbook.definedNames, sheetNames) + "</workbook>";
  const std::string stylesId = std::to_string(sheets.size() + 1);
  const std::string stringsId = std::to_string(sheets.size() + 2);
  rels += "<Relationship Id=\"rId" + stylesId +
          "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
          "Target=\"styles.xml\"/>";
  rels += "<Relationship Id=\"rId" + stringsId +
          "\" "
          "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
          "sharedStrings\" Target=\"sharedStrings.xml\"/>";
  rels += "</Relationships>";

  ZipWriter zip(file);
  zip.Add("[Content_Types].xml", std::move(types));
  zip.Add("_rels/.rels",
          std::string(kXmlHead) + "<Relationships xmlns=\"" + kPackageRelNs +
              "\"><Relationship Id=\"rId1\" "
              "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
              "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
  zip.Add("xl/workbook.xml", std::move(workbookXml));
  zip.Add("xl/_rels/workbook.xml.rels", std::move(rels));
  for (size_t i = 0; i < sheetParts.size(); ++i) {
    zip.Add("xl/worksheets/sheet" + std::to_string(i + 1) + ".xml", std::move(sheetParts[i]));
  }
  // Each sheet's relationships: rId1 its drawing, rId2 its comments, rId3 their VML drawing.
  auto relationship = [](const char* id, const char* type, const std::string& target) {
    return std::string("<Relationship Id=\"") + id +
           "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/" +
           type + "\" Target=\"" + target + "\"/>";
  };
  std::map<size_t, std::string> sheetRels;
  for (auto& [index, drawing] : drawings) {
    const std::string n = std::to_string(index + 1);
    zip.Add("xl/drawings/drawing" + n + ".xml", std::move(drawing));
    sheetRels[index] += relationship("rId1", "drawing", "../drawings/drawing" + n + ".xml");
  }
  for (size_t i = 0; i < sheets.size(); ++i) {
    if (!HasComments(*sheets[i])) continue;
    const std::string n = std::to_string(i + 1);
    zip.Add("xl/comments" + n + ".xml", CommentsPart(*sheets[i]));
    zip.Add("xl/drawings/vmlDrawing" + n + ".vml",
            CommentsVmlPart(*sheets[i], static_cast<int>(i + 1)));
    sheetRels[i] += relationship("rId2", "comments", "../comments" + n + ".xml") +
                    relationship("rId3", "vmlDrawing", "../drawings/vmlDrawing" + n + ".vml");
  }
  for (auto& [index, body] : sheetRels) {
    zip.Add("xl/worksheets/_rels/sheet" + std::to_string(index + 1) + ".xml.rels",
            std::string(kXmlHead) + "<Relationships xmlns=\"" + kPackageRelNs + "\">" + body +
                "</Relationships>");
  }
  zip.Add("xl/styles.xml", styles.Part());
  zip.Add("xl/sharedStrings.xml", strings.Part());
  zip.Commit();
  return {notWritten.begin(), notWritten.end()};
}

}  // namespace sim::xlsx
