#include "sim/excel/formula/cell_map.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace sim::excel {

CellMap::CellMap() = default;
CellMap::CellMap(CellMap&&) noexcept = default;
CellMap& CellMap::operator=(CellMap&&) noexcept = default;
CellMap::~CellMap() = default;

std::size_t CellMap::LowerBound(const Row& row, int column) {
  const auto it = std::lower_bound(row.begin(), row.end(), column,
                                   [](const Entry& entry, int wanted) { return entry.column < wanted; });
  return static_cast<std::size_t>(it - row.begin());
}

int CellMap::NextRow(int row, int last) const {
  if (row < 1) row = 1;
  if (row > last) return 0;
  std::size_t word = static_cast<std::size_t>(row) / 64;
  const std::size_t lastWord = std::min(static_cast<std::size_t>(last) / 64 + 1, usedRows_.size());
  if (word >= lastWord) return 0;
  uint64_t bits = usedRows_[word] & (~uint64_t{0} << (static_cast<unsigned>(row) % 64));
  while (bits == 0) {
    if (++word == lastWord) return 0;
    bits = usedRows_[word];
  }
  const int found = static_cast<int>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
  return found <= last ? found : 0;
}

void CellMap::MarkRow(int row, bool used) {
  const std::size_t word = static_cast<std::size_t>(row) / 64;
  const uint64_t bit = uint64_t{1} << (static_cast<unsigned>(row) % 64);
  if (used) {
    if (word >= usedRows_.size()) usedRows_.resize(word + 1, 0);
    usedRows_[word] |= bit;
  } else if (word < usedRows_.size()) {
    usedRows_[word] &= ~bit;
  }
}

uint32_t CellMap::NewSlot(StoredCell content) {
  uint32_t slot = 0;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = slots_++;
    if ((slot >> kChunkBits) >= chunks_.size()) chunks_.push_back(std::make_unique<StoredCell[]>(kChunkSize));
  }
  Slot(slot) = std::move(content);
  return slot;
}

void CellMap::FreeSlot(uint32_t slot) {
  Slot(slot) = StoredCell{};  // lets go of its texts and tokens now
  freeSlots_.push_back(slot);
}

const StoredCell* CellMap::FindCell(CellPos cell) const {
  if (cell.row < 1 || static_cast<std::size_t>(cell.row) >= rows_.size()) return nullptr;
  const Row& row = rows_[static_cast<std::size_t>(cell.row)];
  const std::size_t i = LowerBound(row, cell.column);
  if (i == row.size() || row[i].column != cell.column) return nullptr;
  return &Slot(row[i].slot);
}

const StoredCell& CellMap::at(CellPos cell) const {
  const StoredCell* found = FindCell(cell);
  if (!found) throw std::out_of_range("no cell stored at R" + std::to_string(cell.row) + "C" +
                                      std::to_string(cell.column));
  return *found;
}

StoredCell& CellMap::Set(CellPos cell, StoredCell content) {
  if (static_cast<std::size_t>(cell.row) >= rows_.size()) rows_.resize(static_cast<std::size_t>(cell.row) + 1);
  Row& row = rows_[static_cast<std::size_t>(cell.row)];
  // Cells given in row order land at the end of their row.
  std::size_t i = row.empty() || row.back().column < cell.column ? row.size() : LowerBound(row, cell.column);
  if (i < row.size() && row[i].column == cell.column) {
    StoredCell& stored = Slot(row[i].slot);
    stored = std::move(content);
    return stored;
  }
  const uint32_t slot = NewSlot(std::move(content));
  row.insert(row.begin() + static_cast<std::ptrdiff_t>(i), Entry{cell.column, slot});
  if (row.size() == 1) MarkRow(cell.row, true);
  ++columnCounts_[static_cast<std::size_t>(cell.column)];
  ++count_;
  return Slot(slot);
}

void CellMap::Erase(CellPos cell) { EraseIn(Area::Cell(cell.row, cell.column), [](CellPos, const StoredCell&) {}); }

void CellMap::Clear() { *this = CellMap(); }

std::optional<Area> CellMap::Bounds() const {
  if (count_ == 0) return std::nullopt;
  Area area{NextRow(1, kMaxRows), kMaxColumns, 1, 1};
  for (std::size_t word = usedRows_.size(); word-- > 0;) {
    if (usedRows_[word] == 0) continue;
    area.bottom = static_cast<int>(word * 64 + 63 - static_cast<std::size_t>(std::countl_zero(usedRows_[word])));
    break;
  }
  for (int column = 1; column <= kMaxColumns; ++column) {
    if (columnCounts_[static_cast<std::size_t>(column)] == 0) continue;
    area.left = std::min(area.left, column);
    area.right = column;
  }
  return area;
}

bool CellMap::AnyIn(const Area& area) const {
  bool any = false;
  for (int r = NextRow(area.top, area.bottom); !any && r != 0; r = NextRow(r + 1, area.bottom)) {
    const Row& row = rows_[static_cast<std::size_t>(r)];
    const std::size_t i = LowerBound(row, area.left);
    any = i < row.size() && row[i].column <= area.right;
  }
  return any;
}

}  // namespace sim::excel
