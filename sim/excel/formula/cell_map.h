#pragma once
// The stored cells of one sheet, as the cell engine keeps them, and the map that holds them.
//
// The map is laid out as the grid is: a list of used columns per row (kept in column order),
// a bit per row saying whether it holds anything (so that walking a sparse sheet skips its empty
// rows), and a count of cells per column (so that the used columns are known without a walk).
// The cells themselves live in fixed chunks that never move, so a pointer to a cell stays valid
// until that cell is erased. Looking a cell up, appending cells in row order and taking out a
// whole block are all cheap; walks go row by row, each row left to right.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "addin/core/variant.h"
#include "sim/excel/formula/formula_tokens.h"
#include "sim/excel/grid/area.h"

namespace sim::excel {

struct StoredCell {
  enum class Kind { Number, Text, Bool, Error, Formula };
  Kind kind = Kind::Number;
  double number = 0;
  bool isDate = false;
  std::string text;
  std::u16string wide;  // texts: the text as formulas read it
  bool prefixed = false;
  bool boolean = false;
  kiravel::CellError error = kiravel::CellError::Value;
  formula::Tokens tokens;     // formulas: what was written, references as targets
  std::optional<Area> array;  // array formulas: the whole area
  int node = -1;              // formulas: the formula node (one for all cells of an array)
};

class CellMap {
 public:
  CellMap();
  CellMap(CellMap&&) noexcept;
  CellMap& operator=(CellMap&&) noexcept;
  ~CellMap();

  const StoredCell* FindCell(CellPos cell) const;
  StoredCell* FindCell(CellPos cell) {
    return const_cast<StoredCell*>(static_cast<const CellMap*>(this)->FindCell(cell));
  }
  // The cell's content, which must be there (std::out_of_range otherwise).
  const StoredCell& at(CellPos cell) const;
  StoredCell& at(CellPos cell) { return const_cast<StoredCell&>(static_cast<const CellMap*>(this)->at(cell)); }

  // Puts the content in (replacing what the cell held).
  StoredCell& Set(CellPos cell, StoredCell content);
  void Erase(CellPos cell);
  // Takes out every cell of the area, calling leaving(pos, content) for each first, row by row.
  template <typename Leaving>
  void EraseIn(const Area& area, Leaving&& leaving);
  // Takes out every cell.
  void Clear();

  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  // The bounding area of the cells; nullopt when there are none.
  std::optional<Area> Bounds() const;

  // visit(pos, content) for every cell, or every cell inside the area, row by row.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    ForEachIn(Area::WholeSheet(), visit);
  }
  template <typename Visit>
  void ForEach(Visit&& visit) {
    ForEachIn(Area::WholeSheet(), visit);
  }
  template <typename Visit>
  void ForEachIn(const Area& area, Visit&& visit) const;
  template <typename Visit>
  void ForEachIn(const Area& area, Visit&& visit);
  // Whether any cell lies inside the area.
  bool AnyIn(const Area& area) const;

 private:
  struct Entry {
    int column;
    uint32_t slot;
  };
  using Row = std::vector<Entry>;
  static constexpr uint32_t kChunkBits = 10;
  static constexpr uint32_t kChunkSize = 1u << kChunkBits;

  // The first row from `row` to `last` that holds a cell (0 when none does).
  int NextRow(int row, int last) const;
  void MarkRow(int row, bool used);
  // The first entry of the row at or right of the column.
  static std::size_t LowerBound(const Row& row, int column);
  StoredCell& Slot(uint32_t slot) const { return chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)]; }
  uint32_t NewSlot(StoredCell content);
  void FreeSlot(uint32_t slot);

  std::vector<Row> rows_;                            // by row; row 0 unused
  std::vector<uint64_t> usedRows_;                   // a bit per row
  std::array<int, kMaxColumns + 1> columnCounts_{};  // cells per column
  std::vector<std::unique_ptr<StoredCell[]>> chunks_;
  std::vector<uint32_t> freeSlots_;
  uint32_t slots_ = 0;  // slots handed out so far
  std::size_t count_ = 0;
};

template <typename Visit>
void CellMap::ForEachIn(const Area& area, Visit&& visit) const {
  for (int r = NextRow(area.top, area.bottom); r != 0; r = NextRow(r + 1, area.bottom)) {
    const Row& row = rows_[static_cast<std::size_t>(r)];
    for (std::size_t i = LowerBound(row, area.left); i < row.size() && row[i].column <= area.right; ++i) {
      const StoredCell& content = Slot(row[i].slot);
      visit(CellPos{r, row[i].column}, content);
    }
  }
}

template <typename Visit>
void CellMap::ForEachIn(const Area& area, Visit&& visit) {
  for (int r = NextRow(area.top, area.bottom); r != 0; r = NextRow(r + 1, area.bottom)) {
    const Row& row = rows_[static_cast<std::size_t>(r)];
    for (std::size_t i = LowerBound(row, area.left); i < row.size() && row[i].column <= area.right; ++i)
      visit(CellPos{r, row[i].column}, Slot(row[i].slot));
  }
}

template <typename Leaving>
void CellMap::EraseIn(const Area& area, Leaving&& leaving) {
  for (int r = NextRow(area.top, area.bottom); r != 0; r = NextRow(r + 1, area.bottom)) {
    Row& row = rows_[static_cast<std::size_t>(r)];
    const std::size_t first = LowerBound(row, area.left);
    std::size_t last = first;
    for (; last < row.size() && row[last].column <= area.right; ++last) {
      leaving(CellPos{r, row[last].column}, static_cast<const StoredCell&>(Slot(row[last].slot)));
      --columnCounts_[static_cast<std::size_t>(row[last].column)];
      FreeSlot(row[last].slot);
    }
    count_ -= last - first;
    row.erase(row.begin() + static_cast<std::ptrdiff_t>(first), row.begin() + static_cast<std::ptrdiff_t>(last));
    if (row.empty()) MarkRow(r, false);
  }
}

}  // namespace sim::excel
