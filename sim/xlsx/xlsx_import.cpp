#include "sim/xlsx/xlsx_import.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "addin/core/host_error.h"
#include "sim/excel/grid/address.h"
#include "sim/xlsx/cell_rules_xml.h"
#include "sim/xlsx/comments_reader.h"
#include "sim/xlsx/defined_names.h"
#include "sim/xlsx/drawing_reader.h"
#include "sim/xlsx/package_map.h"
#include "sim/xlsx/workbook_reader.h"
#include "sim/xlsx/xlsx_error.h"

namespace sim::xlsx {

namespace {

using excel::Area;
using excel::CellFormat;
using excel::CellPos;

// Whether a number format shows dates or times (so that its numbers read back as dates, as
// Excel's Range.Value gives them): a date or time code outside quotes, escapes and brackets
// other than the elapsed-time ones.
bool IsDateFormat(const std::string& code) {
  if (code == "General") return false;
  bool quoted = false;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (quoted) {
      quoted = c != '"';
      continue;
    }
    if (c == '"') {
      quoted = true;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;
    } else if (c == '[') {
      const size_t end = code.find(']', i);
      if (end == std::string::npos) return false;
      const std::string inside = code.substr(i + 1, end - i - 1);
      if (!inside.empty() && std::ranges::all_of(inside, [](char x) -> bool {
            return std::strchr("hHmMsS", x) != nullptr;
          })) {
        return true;
      }
      i = end;
    } else if (std::strchr("yYdDhHsSgG", c) || ((c == 'm' || c == 'M'))) {
      return true;
    } else if (c == 'e' && (i + 1 >= code.size() || (code[i + 1] != '+' && code[i + 1] != '-'))) {
      return true;
    }
  }
  return false;
}

std::string BaseName(const std::string& file) {
  const size_t slash = file.find_last_of("/\\");
  return slash == std::string::npos ? file : file.substr(slash + 1);
}

void SetApartFromEdges(CellFormat& target, const CellFormat& format) {
  const excel::EdgeFormat left = target.leftEdge;
  const excel::EdgeFormat top = target.topEdge;
  target = format;
  target.leftEdge = left;
  target.topEdge = top;
}

// The runs of equal xfs along each row, as areas by xf.
std::map<size_t, excel::AreaList> RunsByXf(std::vector<std::pair<CellPos, size_t>> cells) {
  std::ranges::sort(cells);
  std::map<size_t, excel::AreaList> runs;
  for (size_t i = 0; i < cells.size();) {
    size_t j = i + 1;
    while (j < cells.size() && cells[j].first.row == cells[i].first.row &&
           cells[j].second == cells[i].second &&
           cells[j].first.column == cells[j - 1].first.column + 1) {
      ++j;
    }
    runs[cells[i].second].push_back(
        {cells[i].first.row, cells[i].first.column, cells[i].first.row, cells[j - 1].first.column});
    i = j;
  }
  return runs;
}

void ApplyXf(excel::SheetModel& sheet, const excel::AreaList& areas, const XfStyle& style) {
  sheet.cellFormats.Update(areas,
                           [&](CellFormat& format) { SetApartFromEdges(format, style.format); });
  if (!style.HasSides()) return;
  const std::pair<excel::CellSide, const excel::LineFormat*> sides[] = {
      {excel::CellSide::Left, &style.left},
      {excel::CellSide::Right, &style.right},
      {excel::CellSide::Top, &style.top},
      {excel::CellSide::Bottom, &style.bottom}};
  for (const auto& [side, line] : sides) {
    if (line->IsNone()) continue;
    // A named copy for the lambda: clang before 16 cannot capture a structured binding.
    const excel::LineFormat& drawn = *line;
    sheet.cellFormats.UpdateSide(areas, side, [&](excel::LineFormat& target) { target = drawn; });
  }
}

void ApplyFormats(excel::SheetModel& sheet, const ImportedSheet& imported,
                  const std::vector<XfStyle>& xfs) {
  auto styleOf = [&](size_t xf) -> const XfStyle* { return xf < xfs.size() ? &xfs[xf] : nullptr; };
  for (const auto& [column, xf] : imported.columnXfs) {
    if (const XfStyle* style = styleOf(xf))
      ApplyXf(sheet, {Area{1, column, excel::kMaxRows, column}}, *style);
  }
  for (const auto& [row, xf] : imported.rowXfs) {
    if (const XfStyle* style = styleOf(xf))
      ApplyXf(sheet, {Area{row, 1, row, excel::kMaxColumns}}, *style);
  }
  for (const auto& [xf, areas] : RunsByXf(imported.cellXfs)) {
    if (const XfStyle* style = styleOf(xf)) ApplyXf(sheet, areas, *style);
  }
}

void ApplyConditions(excel::SheetModel& sheet, const ImportedSheet& imported,
                     const std::vector<ConditionLook>& looks, std::set<std::string>& warnings) {
  for (const ImportedSheet::Conditions& block : imported.conditionalFormats) {
    excel::ConditionList list;
    for (const auto& [condition, dxf] : block.conditions) {
      if (list.size() == excel::kMaxConditions) {
        warnings.insert("conditions beyond the three of a cell are left out");
        break;
      }
      excel::FormatConditionModel shown = condition;
      if (dxf < looks.size()) {
        shown.font = looks[dxf].font;
        shown.interior = looks[dxf].interior;
        shown.borders = looks[dxf].borders;
      }
      list.push_back(std::move(shown));
    }
    if (!block.areas.empty() && !list.empty()) sheet.conditionalFormats.Set(block.areas, list);
  }
}

void ApplyLayout(excel::SheetModel& sheet, const ImportedSheet& imported,
                 std::set<std::string>& warnings) {
  for (const auto& [column, width] : imported.columnWidths)
    sheet.layout.SetColumnWidth(column, width);
  for (const auto& [row, height] : imported.rowHeights) sheet.layout.SetRowHeight(row, height);
  for (int column : imported.hiddenColumns) sheet.layout.SetColumnsHidden(column, column, true);
  for (int row : imported.hiddenRows) sheet.layout.SetRowsHidden(row, row, true);
  for (const auto& [areas, rule] : imported.validation) sheet.validation.Set(areas, rule);
  for (const Area& area : imported.merged) {
    if (area.CellCount() > 1 && !sheet.Merge(area))
      warnings.insert("overlapping merged areas are left out");
  }
}

[[noreturn]] void FormulaFault(const std::string& file, const ImportedSheet& sheet, CellPos pos,
                               const std::string& formula) {
  excel::AddressOptions relative;
  relative.rowAbsolute = relative.columnAbsolute = false;
  throw XlsxError(file, sheet.part,
                  excel::FormatArea(Area::Cell(pos.row, pos.column), relative) +
                      ": the formula \"" + formula + "\" cannot be read by the simulated Excel");
}

void ApplyCells(excel::SheetModel& sheet, const ImportedSheet& imported, const std::string& file) {
  excel::CellEngine& engine = sheet.cells.Engine();
  const excel::SheetId id = sheet.cells.Id();
  std::map<size_t, CellPos> sharedFirst;
  std::vector<const ImportedCell*> followers;
  // A number under a date format is a date; whether a format is one is worked out once.
  std::vector<int8_t> dateFormat(sheet.cellFormats.Table().Size(), -1);
  for (const auto& [pos, number] : imported.numbers) {
    const excel::FormatId format = sheet.cellFormats.IdAt(pos);
    if (dateFormat[format] < 0)
      dateFormat[format] = IsDateFormat(sheet.cellFormats.Table()[format].numberFormat) ? 1 : 0;
    if (dateFormat[format] == 1 && number >= 0 && number <= 2958465) {
      engine.SetDate(id, pos, number);
    } else {
      engine.SetNumber(id, pos, number);
    }
  }
  for (const ImportedCell& cell : imported.cells) {
    switch (cell.kind) {
      case ImportedCell::Kind::Text:
        engine.SetText(id, cell.pos, cell.text);
        break;
      case ImportedCell::Kind::Bool:
        engine.SetBool(id, cell.pos, cell.boolean);
        break;
      case ImportedCell::Kind::Error:
        if (auto error = kiravel::CellErrorFromText(cell.text))
          engine.SetError(id, cell.pos, *error);
        break;
      case ImportedCell::Kind::SharedFormula:
        if (cell.text.empty()) {
          followers.push_back(&cell);
          break;
        }
        sharedFirst.emplace(cell.sharedIndex, cell.pos);
        [[fallthrough]];
      case ImportedCell::Kind::Formula:
      case ImportedCell::Kind::ArrayFormula:
        try {
          if (cell.kind == ImportedCell::Kind::ArrayFormula) {
            engine.SetArrayFormula(id, cell.array, "=" + cell.text);
          } else {
            engine.SetFormula(id, cell.pos, "=" + cell.text);
          }
        } catch (const kiravel::HostError&) {
          FormulaFault(file, imported, cell.pos, "=" + cell.text);
        }
        break;
    }
  }
  // A shared formula's other cells hold the first one's formula as it reads in R1C1.
  for (const auto& [pos, text] : imported.inlineStrings) engine.SetText(id, pos, text);
  for (const ImportedCell* cell : followers) {
    const auto first = sharedFirst.find(cell->sharedIndex);
    if (first == sharedFirst.end()) {
      throw XlsxError(file, imported.part,
                      "a cell refers to shared formula " + std::to_string(cell->sharedIndex) +
                          ", which no cell defines");
    }
    engine.SetFormula(id, cell->pos, engine.FormulaR1C1(id, first->second), excel::Notation::R1C1);
  }
}

void ApplyView(excel::WorkbookModel& workbook, excel::SheetModel& sheet,
               const ImportedSheet& imported) {
  if (imported.selection && !imported.selection->empty())
    sheet.selection.cells = *imported.selection;
  const CellPos active = imported.activeCell.value_or(sheet.selection.cells.front().TopLeft());
  const Area activeArea = Area::Cell(active.row, active.column);
  if (std::ranges::none_of(sheet.selection.cells,
                           [&](const Area& area) { return area.Overlaps(activeArea); })) {
    sheet.selection.cells = {activeArea};
  }
  sheet.selection.activeCell = active;
  if (imported.active) workbook.ActivateSheet(sheet);
}

}  // namespace

ImportResult ImportXlsx(excel::ExcelModel& model, const std::string& file,
                        const ImportOptions& options) {
  const std::string name = options.name.empty() ? BaseName(file) : options.name;
  if (model.FindWorkbook(name))
    throw XlsxError(file, "", "a workbook named \"" + name + "\" is already open");
  ZipPackage package(file, options.maxPartBytes);
  std::set<std::string> warnings;
  PackageMap map = MapPackage(package, warnings);
  const std::string stylesPart = map.stylesPart;
  std::vector<excel::DefinedNameModel> definedNames =
      ReadDefinedNames(file, map.workbookPart, package.Read(map.workbookPart));
  ImportedBook book = ReadWorkbookPackage(package, std::move(map));
  const std::vector<ConditionLook> looks =
      stylesPart.empty()
          ? std::vector<ConditionLook>{}
          : ReadConditionLooks(file, stylesPart, package.Read(stylesPart), excel::DefaultPalette());
  book.warnings.insert(warnings.begin(), warnings.end());
  if (book.sheets.empty()) throw XlsxError(file, "", "the workbook has no worksheet");

  excel::WorkbookModel& workbook = model.OpenWorkbook(name, options.path, options.hidden);
  workbook.definedNames = std::move(definedNames);
  try {
    for (const ImportedSheet& imported : book.sheets) {
      excel::SheetModel& sheet = workbook.AddSheet(imported.name, excel::SheetKind::Worksheet);
      sheet.protectContents = imported.protectedContents;
      ApplyFormats(sheet, imported, book.xfs);
      ApplyLayout(sheet, imported, book.warnings);
      ApplyConditions(sheet, imported, looks, book.warnings);
      if (!imported.drawingPart.empty()) {
        for (excel::ShapeRecord& shape :
             ReadDrawing(package, imported.drawingPart, workbook.colors, book.warnings)) {
          if (shape.name.empty()) shape.name = sheet.shapes.NextName(shape.kind);
          sheet.shapes.NoteName(shape.name);
          for (const auto& member : shape.members) sheet.shapes.NoteName(member->name);
          sheet.shapes.Add(std::move(shape));
        }
      }
      for (excel::ShapeRecord& comment : ReadComments(package, imported.part, sheet.layout)) {
        comment.name = sheet.shapes.NextName(comment.kind);
        sheet.shapes.Add(std::move(comment));
      }
    }
    excel::CellEngine& engine = model.Cells();
    engine.BeginLoading();
    try {
      workbook.ApplyDefinedNames();
      for (size_t i = 0; i < book.sheets.size(); ++i)
        ApplyCells(*workbook.Sheets()[i], book.sheets[i], file);
    } catch (...) {
      engine.EndLoading();
      throw;
    }
    engine.EndLoading();
    for (size_t i = 0; i < book.sheets.size(); ++i)
      ApplyView(workbook, *workbook.Sheets()[i], book.sheets[i]);
  } catch (...) {
    model.CloseWorkbook(workbook);
    throw;
  }
  return {&workbook, std::vector<std::string>(book.warnings.begin(), book.warnings.end())};
}

}  // namespace sim::xlsx
