#include "sim/excel/formula/dependency_index.h"

namespace sim::excel::formula {

void DependencyIndex::Add(SheetId sheet, const Area& area, Listener listener) {
  SheetIndex& index = sheets_[sheet];
  ++entries_;
  if (area.top == area.bottom && area.left == area.right) {
    const auto [it, added] = index.cells.try_emplace(CellKey(area.TopLeft()), CellListeners{listener, {}});
    if (!added) it->second.more.push_back(listener);
    return;
  }
  const int firstBlock = (area.top - 1) / kBlockRows;
  const int lastBlock = (area.bottom - 1) / kBlockRows;
  if (area.ColumnCount() > kWideColumns) {
    index.wide.push_back({area, listener});
  } else if (lastBlock - firstBlock + 1 > kMaxBlocks) {
    for (int column = area.left; column <= area.right; ++column)
      index.tall[column].push_back({area, listener});
  } else {
    for (int column = area.left; column <= area.right; ++column) {
      for (int block = firstBlock; block <= lastBlock; ++block) {
        index.blocks[BlockKey(column, block)].push_back({area, listener});
      }
    }
  }
}

void DependencyIndex::ForEachAt(SheetId sheet, CellPos cell,
                                const std::function<void(Listener)>& visit) const {
  const auto found = sheets_.find(sheet);
  if (found == sheets_.end()) return;
  const SheetIndex& index = found->second;
  if (const auto it = index.cells.find(CellKey(cell)); it != index.cells.end()) {
    visit(it->second.first);
    for (const Listener& listener : it->second.more) visit(listener);
  }
  auto inArea = [&](const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
      if (entry.area.Contains(cell)) visit(entry.listener);
    }
  };
  if (const auto it = index.blocks.find(BlockKey(cell.column, (cell.row - 1) / kBlockRows));
      it != index.blocks.end()) {
    inArea(it->second);
  }
  if (const auto it = index.tall.find(cell.column); it != index.tall.end()) inArea(it->second);
  inArea(index.wide);
}

void DependencyIndex::ForEachIn(SheetId sheet, const Area& area,
                                const std::function<void(Listener)>& visit) const {
  const auto found = sheets_.find(sheet);
  if (found == sheets_.end()) return;
  const SheetIndex& index = found->second;
  for (const auto& [key, listeners] : index.cells) {
    const CellPos cell{static_cast<int>(key >> 16), static_cast<int>(key & 0xFFFF)};
    if (!area.Contains(cell)) continue;
    visit(listeners.first);
    for (const Listener& listener : listeners.more) visit(listener);
  }
  auto overlapping = [&](const std::vector<Entry>& entries) {
    for (const Entry& entry : entries) {
      if (entry.area.Overlaps(area)) visit(entry.listener);
    }
  };
  for (const auto& [key, entries] : index.blocks) overlapping(entries);
  for (const auto& [column, entries] : index.tall) overlapping(entries);
  overlapping(index.wide);
}

void DependencyIndex::ForEachEntry(SheetId sheet,
                                   const std::function<void(const Area&, Listener)>& visit) const {
  const auto found = sheets_.find(sheet);
  if (found == sheets_.end()) return;
  const SheetIndex& index = found->second;
  for (const auto& [key, listeners] : index.cells) {
    const Area cell = Area::Cell(static_cast<int>(key >> 16), static_cast<int>(key & 0xFFFF));
    visit(cell, listeners.first);
    for (const Listener& listener : listeners.more) visit(cell, listener);
  }
  // An entry kept under several columns and blocks is visited under its first.
  for (const auto& [key, entries] : index.blocks) {
    const int column = static_cast<int>(key & 0xFFFF);
    const int block = static_cast<int>(key >> 16);
    for (const Entry& entry : entries) {
      if (entry.area.left == column && (entry.area.top - 1) / kBlockRows == block) visit(entry.area, entry.listener);
    }
  }
  for (const auto& [column, entries] : index.tall) {
    for (const Entry& entry : entries) {
      if (entry.area.left == column) visit(entry.area, entry.listener);
    }
  }
  for (const Entry& entry : index.wide) visit(entry.area, entry.listener);
}

void DependencyIndex::Clear() {
  sheets_.clear();
  entries_ = 0;
}

}  // namespace sim::excel::formula
