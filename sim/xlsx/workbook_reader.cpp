#include "sim/xlsx/workbook_reader.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <orcus/exception.hpp>
#include <orcus/orcus_xlsx.hpp>
#include <orcus/spreadsheet/import_interface.hpp>
#include <orcus/spreadsheet/import_interface_view.hpp>

#include "sim/excel/model/sheet_layout.h"
#include "sim/xlsx/styles_reader.h"
#include "sim/xlsx/xlsx_error.h"

namespace sim::xlsx {

namespace {

namespace iface = orcus::spreadsheet::iface;
using orcus::spreadsheet::col_t;
using orcus::spreadsheet::row_t;

constexpr size_t kMaxCellText = 32767;

class SharedStrings : public iface::import_shared_strings {
 public:
  SharedStrings(const ZipPackage& package, std::string part)
      : package_(package), part_(std::move(part)) {}

  const std::vector<std::string>& Strings() const { return strings_; }
  bool RichText() const { return richText_; }

  size_t append(std::string_view s) override {
    Check(s);
    strings_.emplace_back(s);
    return strings_.size() - 1;
  }
  size_t add(std::string_view s) override { return append(s); }
  void set_segment_font(size_t) override { richText_ = true; }
  void set_segment_bold(bool) override { richText_ = true; }
  void set_segment_italic(bool) override { richText_ = true; }
  void set_segment_font_name(std::string_view) override { richText_ = true; }
  void set_segment_font_size(double) override { richText_ = true; }
  void set_segment_font_color(orcus::spreadsheet::color_elem_t, orcus::spreadsheet::color_elem_t,
                              orcus::spreadsheet::color_elem_t,
                              orcus::spreadsheet::color_elem_t) override {
    richText_ = true;
  }
  void append_segment(std::string_view s) override {
    segments_ += s;
    Check(segments_);
  }
  size_t commit_segments() override {
    strings_.push_back(std::move(segments_));
    segments_.clear();
    return strings_.size() - 1;
  }

 private:
  // Excel keeps at most 32767 characters (UTF-16 units) in a cell; they are counted only when
  // the bytes could be more.
  void Check(std::string_view text) const {
    if (text.size() <= kMaxCellText) return;
    size_t units = 0;
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    if (units <= kMaxCellText) return;
    throw XlsxError(package_.File(), part_,
                    "string " + std::to_string(strings_.size() + 1) +
                        " is longer than the 32767 characters a cell holds");
  }

  const ZipPackage& package_;
  std::string part_;
  std::vector<std::string> strings_;
  std::string segments_;
  bool richText_ = false;
};

// One sheet as the importer reports it. Rows and columns come 0-based; what lies beyond Excel
// 2003's grid (65536 rows, 256 columns) is counted and left out.
class SheetReader : public iface::import_sheet,
                    public iface::import_sheet_properties,
                    public iface::import_formula,
                    public iface::import_sheet_view {
 public:
  SheetReader(std::string file, ImportedSheet& sheet, const SharedStrings& strings,
              std::set<std::string>& warnings)
      : file_(std::move(file)),
        sheet_(sheet),
        strings_(strings),
        warnings_(warnings),
        arrays_(*this) {}

  iface::import_sheet_view* get_sheet_view() override { return this; }
  iface::import_sheet_properties* get_sheet_properties() override { return this; }
  iface::import_formula* get_formula() override { return this; }
  iface::import_array_formula* get_array_formula() override { return &arrays_; }

  void set_auto(row_t row, col_t col, std::string_view s) override {
    if (auto cell = Cell(row, col, ImportedCell::Kind::Text)) cell->text = std::string(s);
  }
  void set_string(row_t row, col_t col, orcus::spreadsheet::string_id_t sindex) override {
    if (sindex >= strings_.Strings().size()) {
      throw XlsxError(file_, sheet_.part,
                      "a cell names shared string " + std::to_string(sindex + 1) + " of " +
                          std::to_string(strings_.Strings().size()));
    }
    if (auto cell = Cell(row, col, ImportedCell::Kind::Text))
      cell->text = strings_.Strings()[sindex];
  }
  void set_value(row_t row, col_t col, double value) override {
    if (InGrid(row, col)) {
      sheet_.numbers.emplace_back(excel::CellPos{row + 1, col + 1}, value);
    } else {
      warnings_.insert("cells beyond IV65536 (Excel 2003's grid) are left out");
    }
  }
  void set_bool(row_t row, col_t col, bool value) override {
    if (auto cell = Cell(row, col, ImportedCell::Kind::Bool)) cell->boolean = value;
  }
  void set_date_time(row_t row, col_t col, int year, int month, int day, int hour, int minute,
                     double second) override;
  void set_format(row_t row, col_t col, size_t xf_index) override {
    if (InGrid(row, col) && xf_index != 0)
      sheet_.cellXfs.emplace_back(excel::CellPos{row + 1, col + 1}, xf_index);
  }
  void set_format(row_t row_start, col_t col_start, row_t row_end, col_t col_end,
                  size_t xf_index) override;
  void fill_down_cells(row_t, col_t, row_t) override {
    warnings_.insert("filled-down cells are not modelled");
  }
  orcus::spreadsheet::range_size_t get_sheet_size() const override { return {1048576, 16384}; }

  // Sheet properties.
  void set_column_width(col_t col, double width, orcus::length_unit_t unit) override;
  void set_column_hidden(col_t col, bool hidden) override {
    if (col < excel::kMaxColumns && hidden) sheet_.hiddenColumns.insert(col + 1);
  }
  void set_row_height(row_t row, double height, orcus::length_unit_t unit) override;
  void set_row_hidden(row_t row, bool hidden) override {
    if (row < excel::kMaxRows && hidden) sheet_.hiddenRows.insert(row + 1);
  }
  void set_merge_cell_range(const orcus::spreadsheet::range_t& range) override;

  // Formulas: the cell's formula, or its place in a shared formula.
  void set_position(row_t row, col_t col) override { formula_ = {row, col}; }
  void set_formula(orcus::spreadsheet::formula_grammar_t, std::string_view formula) override {
    formulaText_ = std::string(formula);
  }
  void set_shared_formula_index(size_t index) override { sharedIndex_ = index; }
  void set_result_string(std::string_view) override {}
  void set_result_value(double) override {}
  void set_result_bool(bool) override {}
  void set_result_empty() override {}
  void commit() override;

  void AddArray(const orcus::spreadsheet::range_t& range, std::string formula);

  // The view: which sheet is active (the selection is read from the part itself).
  void set_sheet_active() override { sheet_.active = true; }
  void set_split_pane(double, double, const orcus::spreadsheet::address_t&,
                      orcus::spreadsheet::sheet_pane_t) override {
    warnings_.insert("split and frozen panes are not modelled");
  }
  void set_frozen_pane(col_t, row_t, const orcus::spreadsheet::address_t&,
                       orcus::spreadsheet::sheet_pane_t) override {
    warnings_.insert("split and frozen panes are not modelled");
  }
  void set_selected_range(orcus::spreadsheet::sheet_pane_t, orcus::spreadsheet::range_t) override {}

 private:
  bool InGrid(row_t row, col_t col) const {
    return row >= 0 && col >= 0 && row < excel::kMaxRows && col < excel::kMaxColumns;
  }
  ImportedCell* Cell(row_t row, col_t col, ImportedCell::Kind kind) {
    if (!InGrid(row, col)) {
      warnings_.insert("cells beyond IV65536 (Excel 2003's grid) are left out");
      return nullptr;
    }
    ImportedCell& cell = sheet_.cells.emplace_back();
    cell.pos = {row + 1, col + 1};
    cell.kind = kind;
    return &cell;
  }

  class ArrayReader : public iface::import_array_formula {
   public:
    explicit ArrayReader(SheetReader& sheet) : sheet_(sheet) {}
    void set_range(const orcus::spreadsheet::range_t& range) override { range_ = range; }
    void set_formula(orcus::spreadsheet::formula_grammar_t, std::string_view formula) override {
      formula_ = std::string(formula);
    }
    void set_result_string(row_t, col_t, std::string_view) override {}
    void set_result_value(row_t, col_t, double) override {}
    void set_result_bool(row_t, col_t, bool) override {}
    void set_result_empty(row_t, col_t) override {}
    void commit() override { sheet_.AddArray(range_, std::move(formula_)); }

   private:
    SheetReader& sheet_;
    orcus::spreadsheet::range_t range_{};
    std::string formula_;
  };

  std::string file_;
  ImportedSheet& sheet_;
  const SharedStrings& strings_;
  std::set<std::string>& warnings_;
  ArrayReader arrays_;
  std::pair<row_t, col_t> formula_{0, 0};
  std::string formulaText_;
  std::optional<size_t> sharedIndex_;
};

void SheetReader::set_date_time(row_t row, col_t col, int year, int month, int day, int hour,
                                int minute, double second) {
  // Days from 1899-12-30 (serial 0 as Excel counts after its 1900-02-29), by the civil calendar.
  auto daysFromCivil = [](int y, int m, int d) {
    y -= m <= 2;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
  };
  const double days = daysFromCivil(year, month, day) - daysFromCivil(1899, 12, 30);
  set_value(row, col, days + (hour * 3600 + minute * 60 + second) / 86400.0);
}

void SheetReader::set_format(row_t row_start, col_t col_start, row_t row_end, col_t col_end,
                             size_t xf_index) {
  if (xf_index == 0) return;
  const bool wholeColumns = row_start == 0 && row_end >= excel::kMaxRows - 1;
  const bool wholeRows = col_start == 0 && col_end >= excel::kMaxColumns - 1;
  col_end = std::min<col_t>(col_end, excel::kMaxColumns - 1);
  row_end = std::min<row_t>(row_end, excel::kMaxRows - 1);
  if (wholeColumns) {
    for (col_t col = col_start; col <= col_end; ++col) sheet_.columnXfs[col + 1] = xf_index;
  } else if (wholeRows) {
    for (row_t row = row_start; row <= row_end; ++row) sheet_.rowXfs[row + 1] = xf_index;
  } else {
    for (row_t row = row_start; row <= row_end; ++row) {
      for (col_t col = col_start; col <= col_end; ++col) set_format(row, col, xf_index);
    }
  }
}

void SheetReader::set_column_width(col_t col, double width, orcus::length_unit_t unit) {
  if (col >= excel::kMaxColumns) return;
  // The file's unit is the width of a digit with the cell padding of 5 pixels included; the
  // model counts characters of 8 pixels without it (see docs/xlsx.md).
  double characters = width;
  if (unit == orcus::length_unit_t::xlsx_column_digit || unit == orcus::length_unit_t::unknown) {
    characters = std::max(0.0, (std::round(width * 8) - 5) / 8);
  } else if (unit == orcus::length_unit_t::point) {
    characters = std::max(0.0, (width / excel::kPointsPerPixel - 5) / 8);
  }
  sheet_.columnWidths[col + 1] = std::min(255.0, std::round(characters * 100) / 100);
}

void SheetReader::set_row_height(row_t row, double height, orcus::length_unit_t unit) {
  if (row >= excel::kMaxRows || sheet_.rowsOfStandardHeight.contains(row + 1)) return;
  double points = height;
  if (unit == orcus::length_unit_t::twip) points = height / 20;
  sheet_.rowHeights[row + 1] = std::clamp(points, 0.0, 409.0);
}

void SheetReader::set_merge_cell_range(const orcus::spreadsheet::range_t& range) {
  if (!InGrid(range.last.row, range.last.column)) {
    warnings_.insert("merged areas beyond IV65536 are left out");
    return;
  }
  sheet_.merged.push_back(
      {range.first.row + 1, range.first.column + 1, range.last.row + 1, range.last.column + 1});
}

void SheetReader::commit() {
  if (auto cell =
          Cell(formula_.first, formula_.second,
               sharedIndex_ ? ImportedCell::Kind::SharedFormula : ImportedCell::Kind::Formula)) {
    cell->text = std::move(formulaText_);
    cell->sharedIndex = sharedIndex_.value_or(0);
  }
  formulaText_.clear();
  sharedIndex_.reset();
}

void SheetReader::AddArray(const orcus::spreadsheet::range_t& range, std::string formula) {
  if (!InGrid(range.last.row, range.last.column)) {
    warnings_.insert("cells beyond IV65536 (Excel 2003's grid) are left out");
  } else if (auto cell =
                 Cell(range.first.row, range.first.column, ImportedCell::Kind::ArrayFormula)) {
    cell->text = std::move(formula);
    cell->array = {range.first.row + 1, range.first.column + 1, range.last.row + 1,
                   range.last.column + 1};
  }
}

// Cell addresses of the sheet parts ("B7", "$B$7", "A1:C3"), 0-based, as far as SpreadsheetML's
// own grid reaches (XFD1048576).
class ReferenceResolver : public iface::import_reference_resolver {
 public:
  explicit ReferenceResolver(std::string file) : file_(std::move(file)) {}

  orcus::spreadsheet::src_address_t resolve_address(std::string_view address) override {
    std::string_view rest = address;
    const auto cell = ReadCell(rest);
    if (!cell || !rest.empty()) Fail(address);
    return *cell;
  }
  orcus::spreadsheet::src_range_t resolve_range(std::string_view range) override {
    std::string_view rest = range;
    const auto first = ReadCell(rest);
    if (!first) Fail(range);
    if (rest.empty()) return {*first, *first};
    if (rest.front() != ':') Fail(range);
    rest.remove_prefix(1);
    const auto last = ReadCell(rest);
    if (!last || !rest.empty()) Fail(range);
    return {*first, *last};
  }

 private:
  static std::optional<orcus::spreadsheet::src_address_t> ReadCell(std::string_view& text) {
    size_t i = 0;
    if (i < text.size() && text[i] == '$') ++i;
    int column = 0;
    const size_t lettersBegin = i;
    while (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])) &&
           i - lettersBegin < 3) {
      column = column * 26 + (std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 1);
      ++i;
    }
    if (i == lettersBegin) return std::nullopt;
    if (i < text.size() && text[i] == '$') ++i;
    int row = 0;
    const size_t digitsBegin = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) &&
           i - digitsBegin < 7) {
      row = row * 10 + (text[i] - '0');
      ++i;
    }
    if (i == digitsBegin || row < 1 || row > 1048576 || column > 16384) return std::nullopt;
    text.remove_prefix(i);
    return orcus::spreadsheet::src_address_t{0, row - 1, column - 1};
  }
  [[noreturn]] void Fail(std::string_view reference) const {
    throw XlsxError(file_, "", "\"" + std::string(reference) + "\" is not a cell reference");
  }

  std::string file_;
};

class GlobalSettings : public iface::import_global_settings {
 public:
  explicit GlobalSettings(std::set<std::string>& warnings) : warnings_(warnings) {}
  void set_origin_date(int year, int, int) override {
    if (year == 1904)
      warnings_.insert("the 1904 date system is not modelled (dates read as 1900 serials)");
  }
  void set_default_formula_grammar(orcus::spreadsheet::formula_grammar_t grammar) override {
    grammar_ = grammar;
  }
  orcus::spreadsheet::formula_grammar_t get_default_formula_grammar() const override {
    return grammar_;
  }
  void set_character_set(orcus::character_set_t) override {}

 private:
  std::set<std::string>& warnings_;
  orcus::spreadsheet::formula_grammar_t grammar_ = orcus::spreadsheet::formula_grammar_t::xlsx;
};

class Factory : public iface::import_factory {
 public:
  Factory(const ZipPackage& package, ImportedBook& book, const std::string& sharedStringsPart)
      : strings_(package, sharedStringsPart),
        resolver_(package.File()),
        settings_(book.warnings),
        book_(book) {
    readers_.reserve(book.sheets.size());
    for (ImportedSheet& sheet : book.sheets)
      readers_.push_back(
          std::make_unique<SheetReader>(package.File(), sheet, strings_, book.warnings));
  }

  const StylesReader& Styles() const { return styles_; }
  bool RichText() const { return strings_.RichText(); }

  iface::import_global_settings* get_global_settings() override { return &settings_; }
  iface::import_shared_strings* get_shared_strings() override { return &strings_; }
  iface::import_styles* get_styles() override { return &styles_; }
  iface::import_reference_resolver* get_reference_resolver(
      orcus::spreadsheet::formula_ref_context_t) override {
    return &resolver_;
  }
  iface::import_sheet* append_sheet(orcus::spreadsheet::sheet_t index,
                                    std::string_view name) override {
    (void)index;
    return get_sheet(name);
  }
  iface::import_sheet* get_sheet(std::string_view name) override {
    for (size_t i = 0; i < book_.sheets.size(); ++i) {
      if (book_.sheets[i].name == name) return readers_[i].get();
    }
    return nullptr;
  }
  iface::import_sheet* get_sheet(orcus::spreadsheet::sheet_t index) override {
    return index >= 0 && static_cast<size_t>(index) < readers_.size()
               ? readers_[static_cast<size_t>(index)].get()
               : nullptr;
  }
  void finalize() override {}

 private:
  SharedStrings strings_;
  StylesReader styles_;
  ReferenceResolver resolver_;
  GlobalSettings settings_;
  ImportedBook& book_;
  std::vector<std::unique_ptr<SheetReader>> readers_;
};

}  // namespace

ImportedBook ReadWorkbookPackage(const ZipPackage& package, PackageMap map) {
  ImportedBook book;
  book.sheets = std::move(map.sheets);
  Factory factory(package, book, map.sharedStringsPart);
  orcus::orcus_xlsx reader(&factory);
  // The importer finds no sheet whose relationship names it from the package's root
  // ("/xl/worksheets/sheet1.xml", as openpyxl writes them): it reads a copy whose workbook
  // relationships name them from the workbook's folder.
  std::unique_ptr<PatchedCopy> copy;
  const std::string rels = RelationshipsPartOf(map.workbookPart);
  const std::string folder = map.workbookPart.substr(0, map.workbookPart.rfind('/') + 1);
  std::string relsText = package.Read(rels);
  const std::string rooted = "Target=\"/" + folder;
  if (!folder.empty() && relsText.find(rooted) != std::string::npos) {
    for (size_t at = relsText.find(rooted); at != std::string::npos;
         at = relsText.find(rooted, at)) {
      relsText.replace(at, rooted.size(), "Target=\"");
    }
    copy = std::make_unique<PatchedCopy>(package, rels, relsText);
  }
  try {
    reader.read_file(copy ? copy->Path() : package.File());
  } catch (const XlsxError&) {
    throw;
  } catch (const std::exception& error) {
    throw XlsxError(package.File(), "", std::string("cannot be read: ") + error.what());
  }
  if (factory.RichText()) book.warnings.insert("rich text within a cell is read as plain text");
  book.xfs = factory.Styles().CellXfs(package, map.stylesPart, book.warnings);
  return book;
}

}  // namespace sim::xlsx
