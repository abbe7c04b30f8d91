#include "sim/excel/model/sheet_model.h"

#include <algorithm>

#include "sim/excel/grid/area_algebra.h"
#include "sim/excel/model/workbook_model.h"

namespace sim::excel {

bool SheetModel::Merge(const Area& area) {
  if (area.CellCount() < 2) return false;
  for (const auto& merged : merged_) {
    if (merged.Overlaps(area)) return false;
  }
  merged_.push_back(area);
  return true;
}

void SheetModel::Unmerge(const Area& area) {
  std::erase_if(merged_, [&](const Area& merged) { return merged.Overlaps(area); });
}

std::optional<Area> SheetModel::MergedAreaAt(CellPos cell) const {
  for (const auto& merged : merged_) {
    if (merged.Contains(cell)) return merged;
  }
  return std::nullopt;
}

// One sweep over both lists, so that thousands of areas against thousands of merged blocks
// stay fast; the merged areas never overlap, so the common cells are counted once.
int64_t SheetModel::MergedCellCount(const AreaList& disjointAreas) const {
  if (merged_.empty()) return 0;
  return CountCells(Intersect(disjointAreas, merged_));
}

CellPos SheetModel::LastCell() const {
  CellPos last{1, 1};
  if (auto used = cells.LastUsed()) last = *used;
  if (rememberedLastCell) {
    last.row = std::max(last.row, rememberedLastCell->row);
    last.column = std::max(last.column, rememberedLastCell->column);
  }
  return last;
}

const ShapeRecord* SheetModel::FindShape(const std::string& name) const {
  for (const auto& shape : shapes) {
    if (SameName(shape.name, name)) return &shape;
  }
  return nullptr;
}

}  // namespace sim::excel
