#include "sim/excel/model/cell_store.h"

#include <algorithm>

namespace sim::excel {

const CellContent& CellStore::Get(CellPos cell) const {
  static const CellContent kBlank;
  auto found = cells_.find(cell);
  return found == cells_.end() ? kBlank : found->second;
}

void CellStore::Set(CellPos cell, CellContent content) {
  if (content.IsBlank()) {
    cells_.erase(cell);
  } else {
    cells_[cell] = std::move(content);
  }
}

void CellStore::Clear(const Area& area) {
  for (auto it = cells_.lower_bound({area.top, 1}); it != cells_.end() && it->first.row <= area.bottom;) {
    it = area.Contains(it->first) ? cells_.erase(it) : std::next(it);
  }
}

void CellStore::ForEach(const std::function<void(CellPos, const CellContent&)>& visit) const {
  for (const auto& [cell, content] : cells_) visit(cell, content);
}

std::optional<CellPos> CellStore::LastUsed() const {
  if (cells_.empty()) return std::nullopt;
  CellPos last{cells_.rbegin()->first.row, 1};
  for (const auto& entry : cells_) last.column = std::max(last.column, entry.first.column);
  return last;
}

}  // namespace sim::excel
