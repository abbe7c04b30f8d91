#pragma once
// Which formulas refer to a cell: the listeners of single cells by row and column, those of areas by
// column and block of rows (areas that span many rows or columns in lists of their own), so
// that the formulas depending on a changed cell are found without looking at the others.
//
// A listener is a formula node and its generation: a node that was replaced has a new
// generation, and its old entries are passed over (the owner decides with `isLive`) until the
// index is rebuilt.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "sim/excel/formula/formula_tokens.h"
#include "sim/excel/grid/area.h"

namespace sim::excel::formula {

struct Listener {
  int node = 0;
  uint32_t generation = 0;
};

class DependencyIndex {
 public:
  // The node listens to the area of the sheet.
  void Add(SheetId sheet, const Area& area, Listener listener);
  // Calls visit for every entry listening to the cell (an entry may be stale or repeated).
  void ForEachAt(SheetId sheet, CellPos cell, const std::function<void(Listener)>& visit) const;
  // Calls visit for every entry listening to any cell of the area.
  void ForEachIn(SheetId sheet, const Area& area, const std::function<void(Listener)>& visit) const;
  // Calls visit(area, listener) once for every entry of the sheet.
  void ForEachEntry(SheetId sheet, const std::function<void(const Area&, Listener)>& visit) const;
  void Clear();
  std::size_t Entries() const { return entries_; }

 private:
  static constexpr int kBlockRows = 64;
  static constexpr int kMaxBlocks = 16;    // taller areas go to their columns' tall lists
  static constexpr int kWideColumns = 16;  // wider areas go to the wide list

  struct Entry {
    Area area;
    Listener listener;
  };
  struct CellEntry {
    int column;
    Listener listener;
  };
  struct SheetIndex {
    // By row: the listeners of single cells in column order, a cell's in the order they came.
    std::vector<std::vector<CellEntry>> cellRows;
    std::unordered_map<uint64_t, std::vector<Entry>> blocks;  // by column and block of rows
    std::unordered_map<int, std::vector<Entry>> tall;         // by column
    std::vector<Entry> wide;
  };

  static uint64_t BlockKey(int column, int block) {
    return (static_cast<uint64_t>(block) << 16) | static_cast<uint64_t>(column);
  }

  std::unordered_map<SheetId, SheetIndex> sheets_;
  std::size_t entries_ = 0;
};

}  // namespace sim::excel::formula
