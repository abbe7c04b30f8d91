#pragma once
// The contents of one sheet's cells, as the rest of the model sees them: a view of the sheet in
// the application's one CellEngine, which keeps the constants and formulas of every sheet of
// every open workbook and calculates them. A CellStore registers its sheet with the engine when
// it is made and takes it out again when it is detached (its workbook closes) or destroyed.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "addin/core/variant.h"
#include "sim/excel/formula/cell_engine.h"
#include "sim/excel/grid/area.h"

namespace sim::excel {

// One cell as a plain value, for the fixture and for code that walks the cells.
struct CellContent {
  kiravel::Variant value;  // the constant, or the formula's calculated value
  std::string formula;     // "" for a constant; otherwise the formula text in A1 form ("=B3*2")
  bool array = false;      // entered as an array formula
  std::string prefix;      // the prefix character of a constant ("'"), or ""

  bool HasFormula() const { return !formula.empty(); }
  bool IsBlank() const { return formula.empty() && value.IsEmpty() && prefix.empty(); }
  bool operator==(const CellContent&) const = default;
};

class CellStore {
 public:
  CellStore(std::shared_ptr<CellEngine> engine, const std::string& workbook, const std::string& sheet);
  ~CellStore();
  CellStore(const CellStore&) = delete;
  CellStore& operator=(const CellStore&) = delete;

  // The engine and this sheet's id in it, for what goes beyond plain contents (formulas in
  // R1C1, calculation, copying, searching).
  CellEngine& Engine() const { return *engine_; }
  SheetId Id() const { return id_; }
  // Follows a renamed sheet; formulas anywhere that name it show the new name.
  void Rename(const std::string& name);
  // Takes the sheet out of the engine (its workbook closed); references to it become #REF!.
  void Detach();

  // The cell's content; a blank content for a cell that holds nothing.
  CellContent Get(CellPos cell) const;
  // Stores the content: a formula (array or not; the value is calculated, not taken), a
  // prefixed text or a constant; a blank content empties the cell. A formula the engine cannot
  // read raises HostError 1004 and leaves the cell as it was.
  void Set(CellPos cell, const CellContent& content);
  void Clear(const Area& area);
  bool Empty() const { return !engine_->UsedArea(id_).has_value(); }
  // Every cell that holds something, row by row.
  void ForEach(const std::function<void(CellPos, const CellContent&)>& visit) const;
  // Every cell of the area that holds something, row by row.
  void ForEachIn(const Area& area, const std::function<void(CellPos, const CellContent&)>& visit) const;
  // The last used row and the last used column (each over all cells); nullopt when empty.
  std::optional<CellPos> LastUsed() const;

 private:
  std::shared_ptr<CellEngine> engine_;
  SheetId id_;
  bool attached_ = true;
};

}  // namespace sim::excel
