#include "sim/excel/formula/dependency_index.h"

#include <algorithm>

namespace sim::excel::formula {

void DependencyIndex::Add(SheetId sheet, const Area& area, Listener listener) {
  SheetIndex& index = sheets_[sheet];
  ++entries_;
  if (area.top == area.bottom && area.left == area.right) {
    if (static_cast<std::size_t>(area.top) >= index.cellRows.size())
      index.cellRows.resize(static_cast<std::size_t>(area.top) + 1);
    std::vector<CellEntry>& row = index.cellRows[static_cast<std::size_t>(area.top)];
    const auto after = std::upper_bound(row.begin(), row.end(), area.left,
                                        [](int column, const CellEntry& entry) { return column < entry.column; });
    row.insert(after, {area.left, listener});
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
  if (static_cast<std::size_t>(cell.row) < index.cellRows.size()) {
    const std::vector<CellEntry>& row = index.cellRows[static_cast<std::size_t>(cell.row)];
    auto it = std::lower_bound(row.begin(), row.end(), cell.column,
                               [](const CellEntry& entry, int column) { return entry.column < column; });
    for (; it != row.end() && it->column == cell.column; ++it) visit(it->listener);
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
  const int lastRow = std::min(area.bottom, static_cast<int>(index.cellRows.size()) - 1);
  for (int r = area.top; r <= lastRow; ++r) {
    for (const CellEntry& entry : index.cellRows[static_cast<std::size_t>(r)]) {
      if (entry.column >= area.left && entry.column <= area.right) visit(entry.listener);
    }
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
  for (std::size_t r = 0; r < index.cellRows.size(); ++r) {
    for (const CellEntry& entry : index.cellRows[r]) visit(Area::Cell(static_cast<int>(r), entry.column), entry.listener);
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
