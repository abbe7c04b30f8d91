#pragma once
// The inside of CellEngine, shared by its source files: the cells of every sheet as this layer
// keeps them (the truth), mirrored into the calculation engine for computing.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sim/excel/formula/cell_engine.h"
#include "sim/excel/formula/engine_text.h"
#include "sim/excel/formula/ixion_model.h"

namespace sim::excel {

struct StoredCell {
  enum class Kind { Number, Text, Bool, Error, Formula };
  Kind kind = Kind::Number;
  double number = 0;
  bool isDate = false;
  std::string text;
  bool prefixed = false;
  bool boolean = false;
  kiravel::CellError error = kiravel::CellError::Value;
  formula::Tokens tokens;               // formulas: what was written, references as targets
  formula::EngineFormula engine;        // formulas: the engine's view (flags kept)
  std::optional<Area> array;            // array formulas: the whole area
};

using CellMap = std::map<CellPos, StoredCell>;

struct SheetData {
  std::string workbook;
  std::string name;
  bool open = true;
  CellMap cells;
};

struct SheetCell {
  SheetId sheet = 0;
  CellPos cell;
  auto operator<=>(const SheetCell&) const = default;
};

struct CellEngine::Impl : formula::SheetDirectory {
  // Sheet 0 is the engine's own: its helper cells (see EngineCells) and a scratch cell.
  static constexpr const char* kFalseMarker = "\x1F#FALSE";
  std::vector<SheetData> sheets;
  formula::EngineCells engineCells;
  formula::IxionModel model;
  CalculationMode mode = CalculationMode::Automatic;
  mutable std::optional<std::set<SheetCell>> circular;  // worked out when first asked

  Impl();

  // SheetDirectory
  std::string SheetName(SheetId id) const override;
  std::string WorkbookName(SheetId id) const override;
  std::optional<SheetId> Resolve(SheetId formulaSheet, const std::string& workbook,
                                 const std::string& sheet) const override;

  SheetData& Sheet(SheetId id);
  const SheetData& Sheet(SheetId id) const;
  static void CheckCell(CellPos cell);
  const StoredCell* Find(SheetId id, CellPos cell) const;

  // Parsing and translating formulas.
  formula::Tokens ParseFormulaText(const std::string& text, formula::Notation notation,
                                   const formula::Origin& origin) const;
  formula::EngineFormula Translate(const formula::Tokens& tokens, const formula::Origin& origin) const;
  static std::string EngineSheetName(SheetId id);

  // Changing cells: the map, the engine mirror, then recalculation as the mode asks.
  void Put(SheetId id, CellPos cell, StoredCell content);  // one cell, not part of an array
  void PutArray(SheetId id, const Area& area, const StoredCell& content);
  // Puts a copied or moved cell down at target, its references already adjusted: an array
  // formula moves its area by (rows, columns) and is put down once, from its top-left cell.
  void PlaceBlockCell(SheetId id, CellPos target, StoredCell cell, int rows, int columns);
  void Erase(SheetId id, CellPos cell);
  void Mirror(SheetId id, CellPos cell);  // writes the cell's content to the engine
  void RefuseArrayPart(SheetId id, const Area& area) const;  // 1004 if it cuts an array
  void AfterChange(const std::vector<SheetCell>& changed);
  void RecalculateAll();
  struct FormulaGraph {
    std::vector<SheetCell> nodes;              // formula cells (an array once, at its top-left)
    std::vector<std::vector<int>> precedents;  // the formula cells each one refers to
  };
  FormulaGraph BuildFormulaGraph() const;
  std::vector<formula::IxionModel::Spot> CalculationOrder() const;
  // Contents changed: in automatic mode the circles are worked out again when next asked; in
  // manual mode they stay as the last calculation found them.
  void Touch() {
    if (mode == CalculationMode::Automatic) circular.reset();
  }

  // Reading values.
  kiravel::Variant ValueOf(SheetId id, CellPos cell, int depth) const;
  kiravel::Variant Interpret(const formula::Tokens& tokens, const formula::EngineFormula& engine,
                             const formula::IxionModel::Result& result,
                             const formula::Origin& origin, int depth) const;
  std::optional<kiravel::CellError> FirstErrorSource(const formula::Tokens& tokens,
                                                     const formula::Origin& origin,
                                                     int depth) const;
  const std::set<SheetCell>& CircularCells() const;
  std::string FormulaText(SheetId id, CellPos cell, formula::Notation notation) const;

  // Calls visit(cell, content) for the cells of the sheet inside the area, row by row.
  template <typename Visit>
  void ForEachIn(const CellMap& cells, const Area& area, Visit&& visit) const {
    auto it = cells.lower_bound({area.top, area.left});
    while (it != cells.end() && it->first.row <= area.bottom) {
      const CellPos pos = it->first;
      if (pos.column < area.left) {
        it = cells.lower_bound({pos.row, area.left});
      } else if (pos.column > area.right) {
        it = cells.lower_bound({pos.row + 1, area.left});
      } else {
        visit(pos, it->second);
        ++it;
      }
    }
  }
};

}  // namespace sim::excel
