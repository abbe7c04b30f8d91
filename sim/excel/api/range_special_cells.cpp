// Range.SpecialCells: constants, formulas, blanks, visible cells, the last cell, and the cells
// with conditional formats or validation rules.
//
// Constants and formulas come from the cell engine's own search (a formula by its calculated
// value); blanks are what that search leaves out.

#include <vector>

#include "sim/excel/api/excel_errors.h"
#include "sim/excel/api/range_api.h"
#include "sim/excel/grid/area_algebra.h"
#include "sim/excel/model/used_range.h"

namespace sim::excel {

namespace xl = kiravel::xl;

namespace {

// The cells of the area holding a constant or a formula (kind), or anything (no kind), row by row.
std::vector<CellPos> ContentCells(const CellStore& cells, const Area& area, std::optional<SpecialKind> kind,
                                  std::optional<int32_t> filter) {
  if (kind) return cells.Engine().SpecialCells(cells.Id(), area, *kind, filter.value_or(kSpecialAllValues));
  std::vector<CellPos> found;
  cells.Engine().ForEachUsedCell(cells.Id(), area, [&](CellPos cell) { found.push_back(cell); });
  return found;
}

// Runs of first..last that are not hidden.
template <typename IsHidden>
std::vector<std::pair<int, int>> ShownRuns(int first, int last, IsHidden isHidden) {
  std::vector<std::pair<int, int>> runs;
  for (int line = first; line <= last; ++line) {
    if (isHidden(line)) continue;
    if (!runs.empty() && runs.back().second == line - 1) {
      runs.back().second = line;
    } else {
      runs.push_back({line, line});
    }
  }
  return runs;
}

AreaList VisibleCells(const SheetModel& sheet, const AreaList& scope) {
  const SheetLayout& layout = sheet.layout;
  AreaList visible;
  for (const Area& area : scope) {
    const auto rows = ShownRuns(area.top, area.bottom, [&](int row) { return layout.IsRowHidden(row); });
    const auto columns = ShownRuns(area.left, area.right, [&](int column) { return layout.IsColumnHidden(column); });
    for (const auto& [top, bottom] : rows) {
      for (const auto& [left, right] : columns) visible.push_back({top, left, bottom, right});
    }
  }
  return Disjoint(visible);
}

}  // namespace

std::shared_ptr<kiravel::host::Range> RangeApi::SpecialCells(int32_t type, std::optional<int32_t> value) const {
  auto sheet = Sheet();
  if (type == xl::xlCellTypeLastCell) {
    const CellPos last = CurrentLastCell(*sheet);
    return Derived({Area::Cell(last.row, last.column)}, RangeUnit::Cells);
  }
  // One cell stands for the whole sheet, as in Excel; the search never leaves the used range.
  const bool oneCell = areas_.size() == 1 && areas_.front().CellCount() == 1;
  const AreaList scope = oneCell ? AreaList{Area::WholeSheet()} : Disjoint(areas_);
  // Constants and formulas lie inside the used range anyway, and the visible cells of a range
  // are looked for in all of it: only the other kinds need the used range.
  const bool contents = type == xl::xlCellTypeConstants || type == xl::xlCellTypeFormulas;
  const bool wholeRange = contents || (type == xl::xlCellTypeVisible && !oneCell);
  const std::optional<Area> used = wholeRange ? std::nullopt : UsedArea(*sheet);
  const AreaList usedScope = wholeRange ? scope : used ? Intersect(scope, {*used}) : AreaList{};

  AreaList found;
  switch (type) {
    case xl::xlCellTypeConstants:
    case xl::xlCellTypeFormulas: {
      const SpecialKind kind = type == xl::xlCellTypeConstants ? SpecialKind::Constants : SpecialKind::Formulas;
      std::vector<CellPos> cells;
      for (const Area& area : usedScope) {
        auto inArea = ContentCells(sheet->cells, area, kind, value);
        cells.insert(cells.end(), inArea.begin(), inArea.end());
      }
      found = DisjointCells(cells);
      break;
    }
    case xl::xlCellTypeBlanks: {
      AreaList blanks;
      for (const Area& area : usedScope) {
        const AreaList filled = DisjointCells(ContentCells(sheet->cells, area, std::nullopt, std::nullopt));
        const AreaList rest = Subtract(area, filled);
        blanks.insert(blanks.end(), rest.begin(), rest.end());
      }
      found = Disjoint(blanks);
      break;
    }
    case xl::xlCellTypeAllFormatConditions:
      found = sheet->conditionalFormats.CellsWithRules(usedScope);
      break;
    case xl::xlCellTypeAllValidation:
      found = sheet->validation.CellsWithRules(usedScope);
      break;
    case xl::xlCellTypeVisible:
      found = VisibleCells(*sheet, usedScope);
      break;
    default:
      ThrowUnimplemented("SpecialCells of type " + std::to_string(type));
  }
  if (found.empty()) ThrowNoCellsFound();
  return Derived(std::move(found), RangeUnit::Cells);
}

}  // namespace sim::excel
