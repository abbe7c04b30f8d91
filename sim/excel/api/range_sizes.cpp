// Range: setting alignment and wrapping, row heights and column widths, fitting rows and
// columns to their texts, merging and unmerging.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "sim/excel/api/cell_transfer.h"
#include "sim/excel/api/excel_errors.h"
#include "sim/excel/api/range_api.h"
#include "sim/excel/api/shapes_on_resized_lines.h"
#include "sim/excel/api/workbook_changes.h"
#include "sim/excel/format/cell_text.h"
#include "sim/excel/format/text_width.h"
#include "sim/excel/grid/area_algebra.h"
#include "sim/excel/model/format_rules.h"
#include "sim/excel/model/used_range.h"

namespace sim::excel {

namespace xl = kiravel::xl;
using kiravel::Variant;

namespace {

constexpr double kMaxColumnWidth = 255;
constexpr double kMaxRowHeight = 409;
constexpr int kAutoFitMarginPixels = 2;

// Excel keeps a column's width in whole pixels and reports it in characters to two decimals.
double PixelExactWidth(double width) {
  const int pixels = ColumnWidthPixels(width);
  const double characters = pixels >= 13 ? (pixels - 5) / 8.0 : pixels / 13.0;
  return std::round(characters * 100) / 100;
}

// Row heights go in steps of a pixel (0.75 pt).
double PixelExactHeight(double height) {
  return std::round(height / kPointsPerPixel) * kPointsPerPixel;
}

// The width characters needs so that a text of that many pixels fits.
double WidthForPixels(int textPixels) {
  const int pixels = textPixels + kAutoFitMarginPixels;
  double width = std::ceil((pixels / 8.0) * 100) / 100;
  while (ColumnWidthPixels(width) < pixels + kColumnPaddingPixels) width += 0.01;
  return std::min(PixelExactWidth(width), kMaxColumnWidth);
}

// The UTF-8 characters of a text.
std::vector<std::string_view> Characters(std::string_view text) {
  std::vector<std::string_view> characters;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 1;
    length = std::min(length, text.size() - i);
    characters.push_back(text.substr(i, length));
    i += length;
  }
  return characters;
}

// How many lines a text takes wrapped at the width (pixels): a line feed always starts a line;
// a line too long breaks after its last blank, or else before the character that does not fit.
int WrappedLines(std::string_view text, int widthPixels, double scale) {
  int lines = 1;
  int used = 0;
  int sinceBlank = -1;  // pixels after the last blank of the line, -1 when it has none
  for (std::string_view c : Characters(text)) {
    if (c == "\n") {
      ++lines;
      used = 0;
      sinceBlank = -1;
      continue;
    }
    const int pixels = static_cast<int>(std::ceil(TextWidthPixels(c) * scale));
    if (used > 0 && used + pixels > widthPixels) {
      ++lines;
      used = sinceBlank >= 0 ? sinceBlank : 0;
      sinceBlank = -1;
    }
    used += pixels;
    if (c == " ") {
      sinceBlank = 0;
    } else if (sinceBlank >= 0) {
      sinceBlank += pixels;
    }
  }
  return lines;
}

// What the cell shows when its column is wide enough for all of it.
std::string FullText(const SheetModel& sheet, CellPos cell) {
  const Variant value = sheet.cells.Engine().Value(sheet.cells.Id(), cell);
  if (value.IsText()) return value.AsText();
  std::string numberFormat = sheet.cellFormats.At(cell).numberFormat;
  if (value.IsDate() && numberFormat == "General") numberFormat = "yyyy/m/d";
  return CellText(value, numberFormat, 1 << 20);
}

bool WrapsText(const SheetModel& sheet, CellPos cell) {
  return sheet.cellFormats.At(cell).alignment.wrapText;
}

// The used cells of the areas that are no part of a merged block, row by row.
template <typename Visit>
void ForEachUnmergedUsedCell(const SheetModel& sheet, const AreaList& areas, Visit visit) {
  for (const Area& area : Disjoint(areas)) {
    sheet.cells.Engine().ForEachUsedCell(sheet.cells.Id(), area, [&](CellPos cell) {
      if (!sheet.MergedAreaAt(cell)) visit(cell);
    });
  }
}

void AutoFitColumns(SheetModel& sheet, const AreaList& areas) {
  std::map<int, int> widest;  // column -> pixels of its widest text
  ForEachUnmergedUsedCell(sheet, areas, [&](CellPos cell) {
    if (WrapsText(sheet, cell)) return;
    const double scale = sheet.cellFormats.At(cell).font.size / kStandardFontSize;
    const int pixels = static_cast<int>(std::ceil(TextWidthPixels(FullText(sheet, cell)) * scale));
    int& column = widest[cell.column];
    column = std::max(column, pixels);
  });
  KeepShapesOnTheirCells(sheet, [&] {
    for (const auto& [column, pixels] : widest) {
      if (pixels > 0) sheet.layout.SetColumnWidth(column, WidthForPixels(pixels));
    }
  });
}

void AutoFitRows(SheetModel& sheet, const AreaList& areas) {
  std::map<int, double> tallest;  // row -> points its tallest text needs
  ForEachUnmergedUsedCell(sheet, areas, [&](CellPos cell) {
    const double size = sheet.cellFormats.At(cell).font.size;
    const double scale = size / kStandardFontSize;
    int lines = 1;
    if (WrapsText(sheet, cell)) {
      const int area =
          ColumnWidthPixels(sheet.layout.ColumnWidth(cell.column)) - kColumnPaddingPixels;
      lines = WrappedLines(FullText(sheet, cell), std::max(area, 1), scale);
    }
    double& row = tallest[cell.row];
    row = std::max(row, PixelExactHeight(kStandardRowHeight * scale * lines));
  });
  KeepShapesOnTheirCells(sheet, [&] {
    for (const Area& area : Disjoint(areas)) {
      for (int row = area.top; row <= area.bottom; ++row) {
        const auto found = tallest.find(row);
        const double height =
            found == tallest.end() ? kStandardRowHeight : std::min(found->second, kMaxRowHeight);
        if (height != sheet.layout.RowHeight(row)) sheet.layout.SetRowHeight(row, height);
      }
    }
  });
}

}  // namespace

void RangeApi::SetHorizontalAlignment(int32_t alignment) {
  auto sheet = Sheet();
  if (sheet->protectContents || !IsHorizontalAlignment(alignment)) {
    ThrowPropertySetFailed("HorizontalAlignment", "Range");
  }
  sheet->cellFormats.Update(areas_,
                            [&](CellFormat& format) { format.alignment.horizontal = alignment; });
  MarkChanged(*sheet);
}

void RangeApi::SetVerticalAlignment(int32_t alignment) {
  auto sheet = Sheet();
  if (sheet->protectContents || !IsVerticalAlignment(alignment))
    ThrowPropertySetFailed("VerticalAlignment", "Range");
  sheet->cellFormats.Update(areas_,
                            [&](CellFormat& format) { format.alignment.vertical = alignment; });
  MarkChanged(*sheet);
}

Variant RangeApi::WrapText() const {
  const auto wrap = Sheet()->cellFormats.Uniform(
      areas_, [](const CellFormat& format) { return format.alignment.wrapText; });
  return wrap ? Variant(*wrap) : Variant::MakeMixed();
}

void RangeApi::SetWrapText(bool wrap) {
  auto sheet = Sheet();
  if (sheet->protectContents) ThrowPropertySetFailed("WrapText", "Range");
  sheet->cellFormats.Update(areas_, [&](CellFormat& format) { format.alignment.wrapText = wrap; });
  MarkChanged(*sheet);
}

void RangeApi::SetColumnWidth(double width) {
  auto sheet = Sheet();
  if (sheet->protectContents || !(width >= 0 && width <= kMaxColumnWidth)) {
    ThrowPropertySetFailed("ColumnWidth", "Range");
  }
  const double exact = PixelExactWidth(width);
  KeepShapesOnTheirCells(*sheet, [&] {
    for (const Area& area : areas_) {
      for (int column = area.left; column <= area.right; ++column)
        sheet->layout.SetColumnWidth(column, exact);
    }
  });
  MarkChanged(*sheet);
}

Variant RangeApi::RowHeight() const {
  auto sheet = Sheet();
  std::optional<double> height;
  for (const Area& area : areas_) {
    for (int row = area.top; row <= area.bottom; ++row) {
      const double rowHeight = sheet->layout.IsRowHidden(row) ? 0.0 : sheet->layout.RowHeight(row);
      if (height && *height != rowHeight) return Variant::MakeMixed();
      height = rowHeight;
    }
  }
  return Variant(height.value_or(0.0));
}

void RangeApi::SetRowHeight(double height) {
  auto sheet = Sheet();
  if (sheet->protectContents || !(height >= 0 && height <= kMaxRowHeight)) {
    ThrowPropertySetFailed("RowHeight", "Range");
  }
  const double exact = PixelExactHeight(height);
  KeepShapesOnTheirCells(*sheet, [&] {
    for (const Area& area : areas_) {
      for (int row = area.top; row <= area.bottom; ++row) sheet->layout.SetRowHeight(row, exact);
    }
  });
  MarkChanged(*sheet);
}

void RangeApi::AutoFit() {
  auto sheet = Sheet();
  if (sheet->protectContents) ThrowClassMethodFailed("AutoFit", "Range");
  switch (unit_) {
    case RangeUnit::Columns:
      AutoFitColumns(*sheet, areas_);
      break;
    case RangeUnit::Rows:
      AutoFitRows(*sheet, areas_);
      break;
    case RangeUnit::Cells: {
      // Entire rows or columns fit as Rows and Columns do (Range("A1").EntireRow.AutoFit).
      const auto all = [&](bool (Area::*whole)() const) {
        return std::all_of(areas_.begin(), areas_.end(),
                           [&](const Area& a) { return (a.*whole)(); });
      };
      if (all(&Area::IsWholeRows)) {
        AutoFitRows(*sheet, areas_);
      } else if (all(&Area::IsWholeColumns)) {
        AutoFitColumns(*sheet, areas_);
      } else {
        ThrowClassMethodFailed("AutoFit", "Range");
      }
      break;
    }
  }
  MarkChanged(*sheet);
}

// With alerts off (as the add-in runs) only the top-left cell's contents stay.
void RangeApi::Merge() {
  auto sheet = Sheet();
  RefuseLockedCells(*sheet, areas_);
  for (const Area& area : areas_) {
    if (area.CellCount() < 2) continue;
    sheet->Unmerge(area);
    for (const Area& rest : Subtract(area, {Area::Cell(area.top, area.left)})) {
      sheet->cells.Engine().ClearBlock(sheet->cells.Id(), rest);
    }
    sheet->Merge(area);
  }
  MarkChanged(*sheet);
}

void RangeApi::UnMerge() {
  auto sheet = Sheet();
  RefuseLockedCells(*sheet, areas_);
  for (const Area& area : areas_) sheet->Unmerge(area);
  MarkChanged(*sheet);
}

}  // namespace sim::excel
