#include "sim/excel/model/cell_store.h"

#include <algorithm>
#include <iterator>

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

// Jumps from row to row, so a narrow area of a wide sheet skips the cells beside it.
void CellStore::ForEachIn(const Area& area, const std::function<void(CellPos, const CellContent&)>& visit) const {
  auto it = cells_.lower_bound({area.top, area.left});
  while (it != cells_.end() && it->first.row <= area.bottom) {
    if (it->first.column > area.right) {
      it = cells_.lower_bound({it->first.row + 1, area.left});
      continue;
    }
    if (it->first.column < area.left) {
      it = cells_.lower_bound({it->first.row, area.left});
      continue;
    }
    visit(it->first, it->second);
    ++it;
  }
}

std::optional<CellPos> CellStore::LastUsed() const {
  if (cells_.empty()) return std::nullopt;
  CellPos last{cells_.rbegin()->first.row, 1};
  for (const auto& entry : cells_) last.column = std::max(last.column, entry.first.column);
  return last;
}

}  // namespace sim::excel
