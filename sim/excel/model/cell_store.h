#pragma once
// The contents of a sheet's cells: constants and formula texts, kept behind one small class so
// that the formula engine can take its place without the rest of the model noticing.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "addin/core/variant.h"
#include "sim/excel/grid/area.h"

namespace sim::excel {

struct CellContent {
  kiravel::Variant value;  // the constant, or the formula's last known value
  std::string formula;     // "" for a constant; otherwise the formula text in A1 form ("=B3*2")
  bool array = false;      // entered as an array formula
  std::string prefix;      // the prefix character of a constant ("'"), or ""

  bool HasFormula() const { return !formula.empty(); }
  bool IsBlank() const { return formula.empty() && value.IsEmpty() && prefix.empty(); }
  bool operator==(const CellContent&) const = default;
};

class CellStore {
 public:
  // The cell's content; a blank content for a cell that holds nothing.
  const CellContent& Get(CellPos cell) const;
  // Stores the content; a blank content empties the cell.
  void Set(CellPos cell, CellContent content);
  void Clear(const Area& area);
  bool Empty() const { return cells_.empty(); }
  // Every cell that holds something, row by row.
  void ForEach(const std::function<void(CellPos, const CellContent&)>& visit) const;
  // Every cell of the area that holds something, row by row.
  void ForEachIn(const Area& area, const std::function<void(CellPos, const CellContent&)>& visit) const;
  // The last used row and the last used column (each over all cells); nullopt when empty.
  std::optional<CellPos> LastUsed() const;

 private:
  std::map<CellPos, CellContent> cells_;
};

}  // namespace sim::excel
