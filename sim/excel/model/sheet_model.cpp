#include "sim/excel/model/sheet_model.h"

#include <algorithm>

namespace sim::excel {

namespace {

int64_t OverlapCells(const Area& a, const Area& b) {
  if (!a.Overlaps(b)) return 0;
  const int64_t rows = std::min(a.bottom, b.bottom) - std::max(a.top, b.top) + 1;
  const int64_t columns = std::min(a.right, b.right) - std::max(a.left, b.left) + 1;
  return rows * columns;
}

}  // namespace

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

int64_t SheetModel::MergedCellCount(const AreaList& disjointAreas) const {
  int64_t count = 0;
  for (const auto& area : disjointAreas) {
    for (const auto& merged : merged_) count += OverlapCells(area, merged);
  }
  return count;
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
    if (shape.name == name) return &shape;
  }
  return nullptr;
}

}  // namespace sim::excel
