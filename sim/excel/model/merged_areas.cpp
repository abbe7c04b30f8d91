#include "sim/excel/model/merged_areas.h"

#include <algorithm>

namespace sim::excel {

// A block overlapping the area starts no higher than tallest_ - 1 rows above it and no lower
// than its bottom row.
const Area* MergedAreas::FirstOverlapping(const Area& area) const {
  for (auto it = byTop_.lower_bound(area.top - tallest_ + 1); it != byTop_.end() && it->first <= area.bottom; ++it) {
    const Area& merged = areas_[it->second];
    if (merged.Overlaps(area)) return &merged;
  }
  return nullptr;
}

bool MergedAreas::Add(const Area& area) {
  if (FirstOverlapping(area)) return false;
  byTop_.emplace(area.top, areas_.size());
  areas_.push_back(area);
  tallest_ = std::max(tallest_, area.RowCount());
  return true;
}

void MergedAreas::RemoveOverlapping(const Area& area) {
  if (!FirstOverlapping(area)) return;
  std::erase_if(areas_, [&](const Area& merged) { return merged.Overlaps(area); });
  Reindex();
}

std::optional<Area> MergedAreas::At(CellPos cell) const {
  const Area* merged = FirstOverlapping(Area::Cell(cell.row, cell.column));
  return merged ? std::optional<Area>(*merged) : std::nullopt;
}

void MergedAreas::Reindex() {
  byTop_.clear();
  tallest_ = 0;
  for (size_t i = 0; i < areas_.size(); ++i) {
    byTop_.emplace(areas_[i].top, i);
    tallest_ = std::max(tallest_, areas_[i].RowCount());
  }
}

}  // namespace sim::excel
