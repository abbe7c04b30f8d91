#include "sim/xlsx/styles_reader.h"

#include <algorithm>
#include <charconv>

#include "sim/excel/format/cell_text.h"
#include "sim/excel/model/palette.h"
#include "sim/xlsx/style_vocabulary.h"
#include "sim/xlsx/xml_reader.h"

namespace sim::xlsx {

namespace {

using orcus::spreadsheet::border_direction_t;
using orcus::spreadsheet::border_style_t;
using orcus::spreadsheet::color_elem_t;
using orcus::spreadsheet::fill_pattern_t;

std::string_view BorderWordOf(border_style_t style) {
  switch (style) {
    case border_style_t::solid:
    case border_style_t::thin:
      return "thin";
    case border_style_t::medium:
      return "medium";
    case border_style_t::thick:
      return "thick";
    case border_style_t::hair:
      return "hair";
    case border_style_t::fine_dashed:
    case border_style_t::dashed:
      return "dashed";
    case border_style_t::medium_dashed:
      return "mediumDashed";
    case border_style_t::dotted:
      return "dotted";
    case border_style_t::double_thin:
    case border_style_t::double_border:
      return "double";
    case border_style_t::dash_dot:
      return "dashDot";
    case border_style_t::medium_dash_dot:
      return "mediumDashDot";
    case border_style_t::dash_dot_dot:
      return "dashDotDot";
    case border_style_t::medium_dash_dot_dot:
      return "mediumDashDotDot";
    case border_style_t::slant_dash_dot:
      return "slantDashDot";
    default:
      return "";
  }
}

std::string_view PatternWordOf(fill_pattern_t pattern) {
  switch (pattern) {
    case fill_pattern_t::solid:
      return "solid";
    case fill_pattern_t::dark_down:
      return "darkDown";
    case fill_pattern_t::dark_gray:
      return "darkGray";
    case fill_pattern_t::dark_grid:
      return "darkGrid";
    case fill_pattern_t::dark_horizontal:
      return "darkHorizontal";
    case fill_pattern_t::dark_trellis:
      return "darkTrellis";
    case fill_pattern_t::dark_up:
      return "darkUp";
    case fill_pattern_t::dark_vertical:
      return "darkVertical";
    case fill_pattern_t::gray_0625:
      return "gray0625";
    case fill_pattern_t::gray_125:
      return "gray125";
    case fill_pattern_t::light_down:
      return "lightDown";
    case fill_pattern_t::light_gray:
      return "lightGray";
    case fill_pattern_t::light_grid:
      return "lightGrid";
    case fill_pattern_t::light_horizontal:
      return "lightHorizontal";
    case fill_pattern_t::light_trellis:
      return "lightTrellis";
    case fill_pattern_t::light_up:
      return "lightUp";
    case fill_pattern_t::light_vertical:
      return "lightVertical";
    case fill_pattern_t::medium_gray:
      return "mediumGray";
    default:
      return "none";
  }
}

int ReadInt(const std::string& text, int otherwise) {
  int value = otherwise;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

constexpr int32_t kGray125 = 17;  // xlGray16

bool ReadFlag(const std::string& text) { return text == "1" || text == "true"; }

// SpreadsheetML's textRotation: 0-90 upwards, 91-180 downwards (90 + degrees), 255 stacked.
int32_t OrientationOf(int rotation) {
  if (rotation == 255) return kOrientationVertical;
  if (rotation > 90 && rotation <= 180) return 90 - rotation;
  if (rotation == 0) return excel::kOrientationHorizontal;
  return rotation;
}

// The alignment of each cell xf, in order, as the styles part gives it.
struct XfExtras {
  excel::AlignmentFormat alignment;
  bool locked = true;
  bool formulaHidden = false;
};

std::vector<XfExtras> ReadXfExtras(const ZipPackage& package, const std::string& part) {
  std::vector<XfExtras> alignments;
  bool inCellXfs = false;
  XmlVisitor visitor;
  visitor.start = [&](const XmlElement& element) {
    if (element.name == "cellXfs") inCellXfs = true;
    if (!inCellXfs) return;
    if (element.name == "xf") alignments.emplace_back();
    if (element.name == "protection" && !alignments.empty()) {
      alignments.back().locked = !element.Has("locked") || ReadFlag(element.Attribute("locked"));
      alignments.back().formulaHidden = ReadFlag(element.Attribute("hidden"));
    }
    if (element.name != "alignment" || alignments.empty()) return;
    excel::AlignmentFormat& alignment = alignments.back().alignment;
    if (auto value = HorizontalValue(element.Attribute("horizontal")))
      alignment.horizontal = *value;
    if (auto value = VerticalValue(element.Attribute("vertical"))) alignment.vertical = *value;
    alignment.wrapText = ReadFlag(element.Attribute("wrapText"));
    alignment.shrinkToFit = ReadFlag(element.Attribute("shrinkToFit"));
    alignment.indentLevel = std::clamp(ReadInt(element.Attribute("indent"), 0), 0, 15);
    alignment.orientation = OrientationOf(ReadInt(element.Attribute("textRotation"), 0));
  };
  visitor.end = [&](std::string_view name) {
    if (name == "cellXfs") inCellXfs = false;
  };
  ReadXml(package.File(), part, package.Read(part), visitor);
  return alignments;
}

std::optional<excel::LineFormat> LineOf(border_style_t style) {
  return BorderStyleLine(BorderWordOf(style));
}

}  // namespace

void StylesReader::set_font_underline(orcus::spreadsheet::underline_t e) {
  using orcus::spreadsheet::underline_t;
  namespace xl = kiravel::xl;
  switch (e) {
    case underline_t::none:
      font_.format.underline = xl::xlUnderlineStyleNone;
      break;
    case underline_t::double_line:
      font_.format.underline = xl::xlUnderlineStyleDouble;
      break;
    case underline_t::single_accounting:
      font_.format.underline = xl::xlUnderlineStyleSingleAccounting;
      break;
    case underline_t::double_accounting:
      font_.format.underline = xl::xlUnderlineStyleDoubleAccounting;
      break;
    default:
      font_.format.underline = xl::xlUnderlineStyleSingle;
      break;
  }
}

void StylesReader::set_font_color(color_elem_t, color_elem_t red, color_elem_t green,
                                  color_elem_t blue) {
  font_.color = ColorFromArgb(red, green, blue);
}

size_t StylesReader::commit_font() {
  fonts_.push_back(std::move(font_));
  font_ = {};
  return fonts_.size() - 1;
}

void StylesReader::set_fill_pattern_type(fill_pattern_t fp) {
  fill_.pattern = PatternValue(PatternWordOf(fp)).value_or(kiravel::xl::xlNone);
}

void StylesReader::set_fill_fg_color(color_elem_t, color_elem_t red, color_elem_t green,
                                     color_elem_t blue) {
  fill_.foreground = ColorFromArgb(red, green, blue);
}

void StylesReader::set_fill_bg_color(color_elem_t, color_elem_t red, color_elem_t green,
                                     color_elem_t blue) {
  fill_.background = ColorFromArgb(red, green, blue);
}

size_t StylesReader::commit_fill() {
  fills_.push_back(fill_);
  fill_ = {};
  return fills_.size() - 1;
}

excel::LineFormat* StylesReader::Side(border_direction_t dir) {
  switch (dir) {
    case border_direction_t::left:
      return &border_.left;
    case border_direction_t::right:
      return &border_.right;
    case border_direction_t::top:
      return &border_.top;
    case border_direction_t::bottom:
      return &border_.bottom;
    case border_direction_t::diagonal_bl_tr:
      return &border_.diagonalUp;
    case border_direction_t::diagonal:
    case border_direction_t::diagonal_tl_br:
      return &border_.diagonalDown;
    default:
      return nullptr;
  }
}

void StylesReader::set_border_style(border_direction_t dir, border_style_t style) {
  excel::LineFormat* side = Side(dir);
  if (!side) return;
  const int32_t color = side->colorIndex;
  *side = LineOf(style).value_or(excel::LineFormat{});
  if (!side->IsNone()) side->colorIndex = color;
}

void StylesReader::set_border_color(border_direction_t dir, color_elem_t, color_elem_t red,
                                    color_elem_t green, color_elem_t blue) {
  if (excel::LineFormat* side = Side(dir)) {
    side->colorIndex =
        excel::NearestColorIndex(excel::DefaultPalette(), ColorFromArgb(red, green, blue));
  }
}

size_t StylesReader::commit_border() {
  // A colour given without a style draws nothing.
  for (excel::LineFormat* side : {&border_.left, &border_.right, &border_.top, &border_.bottom,
                                  &border_.diagonalUp, &border_.diagonalDown}) {
    if (side->IsNone()) *side = excel::LineFormat{};
  }
  borders_.push_back(border_);
  border_ = {};
  return borders_.size() - 1;
}

size_t StylesReader::commit_number_format() {
  numberFormats_[numberFormatId_] = numberFormatCode_;
  numberFormatId_ = 0;
  numberFormatCode_.clear();
  return numberFormats_.size() - 1;
}

size_t StylesReader::commit_cell_xf() {
  cellXfs_.push_back(xf_);
  xf_ = {};
  return cellXfs_.size() - 1;
}

size_t StylesReader::commit_cell_style_xf() {
  xf_ = {};
  return 0;
}

size_t StylesReader::commit_dxf() {
  font_ = {};
  fill_ = {};
  border_ = {};
  xf_ = {};
  return 0;
}

std::vector<XfStyle> StylesReader::CellXfs(const ZipPackage& package, const std::string& stylesPart,
                                           std::set<std::string>& warnings) const {
  const excel::Palette& palette = excel::DefaultPalette();
  const std::vector<XfExtras> extras =
      stylesPart.empty() ? std::vector<XfExtras>{} : ReadXfExtras(package, stylesPart);
  std::vector<XfStyle> xfs;
  for (size_t i = 0; i < cellXfs_.size(); ++i) {
    const Xf& xf = cellXfs_[i];
    XfStyle style;
    excel::CellFormat& format = style.format;
    if (xf.font < fonts_.size()) {
      const Font& font = fonts_[xf.font];
      format.font = font.format;
      // The workbook's own standard font (its first) is the standard font of the model.
      if (!fonts_.empty() && font.format.name == fonts_.front().format.name)
        format.font.name = excel::kStandardFontName;
      if (!fonts_.empty() && font.format.size == fonts_.front().format.size)
        format.font.size = excel::kStandardFontSize;
      if (font.color && *font.color != 0)
        format.font.colorIndex = excel::NearestColorIndex(palette, *font.color);
    }
    if (xf.fill < fills_.size()) {
      const Fill& fill = fills_[xf.fill];
      if (fill.pattern == kiravel::xl::xlSolid) {
        format.interior.pattern = kiravel::xl::xlSolid;
        format.interior.colorIndex = fill.foreground
                                         ? excel::NearestColorIndex(palette, *fill.foreground)
                                         : kiravel::xl::xlAutomatic;
      } else if (fill.pattern != kiravel::xl::xlNone &&
                 !(xf.fill == 1 && fill.pattern == kGray125)) {
        // (The second fill of every file is a reserved gray125 that cells do not show.)
        format.interior.pattern = fill.pattern;
        format.interior.colorIndex = fill.background
                                         ? excel::NearestColorIndex(palette, *fill.background)
                                         : kiravel::xl::xlAutomatic;
        if (fill.foreground)
          format.interior.patternColorIndex = excel::NearestColorIndex(palette, *fill.foreground);
      }
    }
    if (xf.border < borders_.size()) {
      const Border& border = borders_[xf.border];
      style.left = border.left;
      style.right = border.right;
      style.top = border.top;
      style.bottom = border.bottom;
      format.diagonalUp = border.diagonalUp;
      format.diagonalDown = border.diagonalDown;
    }
    const auto custom = numberFormats_.find(xf.numberFormat);
    std::string code = custom != numberFormats_.end()
                           ? custom->second
                           : BuiltinNumberFormat(static_cast<uint32_t>(xf.numberFormat));
    try {
      if (code.empty()) throw std::invalid_argument("unknown");
      excel::CheckNumberFormat(code);
      format.numberFormat = code;
    } catch (const std::exception&) {
      warnings.insert("number formats the format language cannot read are shown as General");
    }
    if (i < extras.size()) {
      format.alignment = extras[i].alignment;
      format.locked = extras[i].locked;
      format.formulaHidden = extras[i].formulaHidden;
    }
    xfs.push_back(std::move(style));
  }
  return xfs;
}

}  // namespace sim::xlsx
