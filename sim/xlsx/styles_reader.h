#pragma once
// The styles part as the spreadsheet importer reports it (fonts, fills, borders, protection,
// number formats, cell xfs), turned into the model's cell formats, one per cell xf. Alignment
// (which the importer reports only in part) and protection are read from the part itself.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <orcus/spreadsheet/import_interface.hpp>

#include "sim/xlsx/imported_book.h"
#include "sim/xlsx/zip_package.h"

namespace sim::xlsx {

class StylesReader : public orcus::spreadsheet::iface::import_styles {
 public:
  // The cell xfs read so far; the alignment of each from the styles part (when there is one).
  std::vector<XfStyle> CellXfs(const ZipPackage& package, const std::string& stylesPart,
                               std::set<std::string>& warnings) const;

  void set_font_count(size_t) override {}
  void set_font_bold(bool b) override { font_.format.bold = b; }
  void set_font_italic(bool b) override { font_.format.italic = b; }
  void set_font_name(std::string_view s) override { font_.format.name = std::string(s); }
  void set_font_size(double point) override { font_.format.size = point; }
  void set_font_underline(orcus::spreadsheet::underline_t e) override;
  void set_font_underline_width(orcus::spreadsheet::underline_width_t) override {}
  void set_font_underline_mode(orcus::spreadsheet::underline_mode_t) override {}
  void set_font_underline_type(orcus::spreadsheet::underline_type_t) override {}
  void set_font_underline_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                                orcus::spreadsheet::color_elem_t,
                                orcus::spreadsheet::color_elem_t) override {}
  void set_font_color(orcus::spreadsheet::color_elem_t alpha, orcus::spreadsheet::color_elem_t red,
                      orcus::spreadsheet::color_elem_t green,
                      orcus::spreadsheet::color_elem_t blue) override;
  void set_strikethrough_style(orcus::spreadsheet::strikethrough_style_t s) override {
    font_.format.strikethrough = s != orcus::spreadsheet::strikethrough_style_t::none;
  }
  void set_strikethrough_type(orcus::spreadsheet::strikethrough_type_t) override {}
  void set_strikethrough_width(orcus::spreadsheet::strikethrough_width_t) override {}
  void set_strikethrough_text(orcus::spreadsheet::strikethrough_text_t) override {}
  size_t commit_font() override;

  void set_fill_count(size_t) override {}
  void set_fill_pattern_type(orcus::spreadsheet::fill_pattern_t fp) override;
  void set_fill_fg_color(orcus::spreadsheet::color_elem_t alpha,
                         orcus::spreadsheet::color_elem_t red,
                         orcus::spreadsheet::color_elem_t green,
                         orcus::spreadsheet::color_elem_t blue) override;
  void set_fill_bg_color(orcus::spreadsheet::color_elem_t alpha,
                         orcus::spreadsheet::color_elem_t red,
                         orcus::spreadsheet::color_elem_t green,
                         orcus::spreadsheet::color_elem_t blue) override;
  size_t commit_fill() override;

  void set_border_count(size_t) override {}
  void set_border_style(orcus::spreadsheet::border_direction_t dir,
                        orcus::spreadsheet::border_style_t style) override;
  void set_border_color(orcus::spreadsheet::border_direction_t dir,
                        orcus::spreadsheet::color_elem_t alpha,
                        orcus::spreadsheet::color_elem_t red,
                        orcus::spreadsheet::color_elem_t green,
                        orcus::spreadsheet::color_elem_t blue) override;
  void set_border_width(orcus::spreadsheet::border_direction_t, double,
                        orcus::length_unit_t) override {}
  size_t commit_border() override;

  void set_cell_hidden(bool) override {}
  // Protection, like alignment, is read from the part itself.
  void set_cell_locked(bool) override {}
  void set_cell_print_content(bool) override {}
  void set_cell_formula_hidden(bool) override {}
  size_t commit_cell_protection() override { return 0; }

  void set_number_format_count(size_t) override {}
  void set_number_format_identifier(size_t id) override { numberFormatId_ = id; }
  void set_number_format_code(std::string_view s) override { numberFormatCode_ = std::string(s); }
  size_t commit_number_format() override;

  void set_cell_xf_count(size_t) override {}
  void set_cell_style_xf_count(size_t) override {}
  void set_dxf_count(size_t) override {}
  void set_xf_font(size_t index) override { xf_.font = index; }
  void set_xf_fill(size_t index) override { xf_.fill = index; }
  void set_xf_border(size_t index) override { xf_.border = index; }
  void set_xf_protection(size_t) override {}
  void set_xf_number_format(size_t index) override { xf_.numberFormat = index; }
  void set_xf_style_xf(size_t) override {}
  void set_xf_apply_alignment(bool) override {}
  void set_xf_horizontal_alignment(orcus::spreadsheet::hor_alignment_t) override {}
  void set_xf_vertical_alignment(orcus::spreadsheet::ver_alignment_t) override {}
  size_t commit_cell_xf() override;
  size_t commit_cell_style_xf() override;
  size_t commit_dxf() override;

  void set_cell_style_count(size_t) override {}
  void set_cell_style_name(std::string_view) override {}
  void set_cell_style_xf(size_t) override {}
  void set_cell_style_builtin(size_t) override {}
  void set_cell_style_parent_name(std::string_view) override {}
  size_t commit_cell_style() override { return 0; }

 private:
  struct Font {
    excel::FontFormat format;
    std::optional<int32_t> color;
  };
  struct Fill {
    int32_t pattern = kiravel::xl::xlNone;
    std::optional<int32_t> foreground, background;
  };
  struct Border {
    excel::LineFormat left, right, top, bottom, diagonalUp, diagonalDown;
  };
  struct Xf {
    size_t font = 0, fill = 0, border = 0, numberFormat = 0;
  };
  excel::LineFormat* Side(orcus::spreadsheet::border_direction_t dir);

  Font font_;
  Fill fill_;
  Border border_;
  Xf xf_;
  size_t numberFormatId_ = 0;
  std::string numberFormatCode_;
  std::vector<Font> fonts_;
  std::vector<Fill> fills_;
  std::vector<Border> borders_;
  std::map<size_t, std::string> numberFormats_;  // by id
  std::vector<Xf> cellXfs_;
};

}  // namespace sim::xlsx
