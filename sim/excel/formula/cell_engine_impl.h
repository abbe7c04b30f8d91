#pragma once
// The inside of CellEngine, shared by its source files: the cells of every sheet (the truth),
// a node for every formula (its compiled program and calculated value), the index of which
// formulas refer to which cells, and the calculation that keeps the values current.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sim/excel/formula/cell_engine.h"
#include "sim/excel/formula/cell_map.h"
#include "sim/excel/formula/dependency_index.h"
#include "sim/excel/formula/evaluator.h"
#include "sim/excel/formula/formula_syntax.h"
#include "sim/excel/formula/program.h"

namespace sim::excel {

struct SheetData {
  std::string workbook;
  std::string name;
  bool open = true;
  CellMap cells;
  int liveNodes = 0;  // the formula nodes standing on the sheet
};

struct SheetCell {
  SheetId sheet = 0;
  CellPos cell;
  auto operator<=>(const SheetCell&) const = default;
};

// Whether two sheet, workbook or defined names are the same without regard to ASCII case.
inline bool SameNameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A defined name as formulas use it, its definition parsed.
struct DefinedName {
  std::string workbook;
  std::optional<SheetId> localSheet;
  std::string name;
  formula::NameDefinition definition;
};

// A formula as the calculation sees it: one per formula cell, one per array formula.
struct FormulaNode {
  SheetId sheet = 0;
  CellPos anchor;             // the cell, or an array's top-left cell
  std::optional<Area> array;  // an array formula's area
  std::unique_ptr<const formula::Program> program;
  formula::Value value;                          // the calculated value of a one-cell formula
  std::shared_ptr<const formula::Array> values;  // the calculated values of an array formula
  uint32_t generation = 0;                       // counts the formulas this node has held
  bool live = false;
  bool pending = false;  // to be calculated in the calculation under way
  bool onPath = false;   // being calculated, waiting for cells it reads
  uint64_t order = 0;    // where the last full calculation put it
};

struct CellEngine::Impl : formula::SheetDirectory, formula::EvalContext, formula::NameScope {
  std::vector<SheetData> sheets;  // sheet 0 is never open
  std::vector<FormulaNode> nodes;
  std::vector<int> freeNodes;      // nodes to reuse
  std::vector<int> releasedNodes;  // nodes freed during the change under way (reused after it)
  formula::DependencyIndex index;
  std::vector<formula::Listener> volatileNodes;  // calculated at every change (stale ones pruned)
  std::size_t staleEntries = 0;                  // index entries of released nodes
  uint64_t nextOrder = 0;
  CalculationMode mode = CalculationMode::Automatic;
  int loading = 0;                                      // nesting of BeginLoading
  // Whether a sheet other than `sheet` holds a formula.
  bool FormulasBeside(SheetId sheet) const {
    for (SheetId id = 1; id < static_cast<SheetId>(sheets.size()); ++id) {
      if (id != sheet && sheets[id].open && sheets[id].liveNodes > 0) return true;
    }
    return false;
  }
  mutable std::optional<std::set<SheetCell>> circular;  // worked out when first asked
  std::function<double()> clock;
  std::function<bool(SheetId, int)> rowHidden;
  std::mt19937_64 random{20031021};
  std::vector<int> blockers;  // pending nodes read by the formula being calculated
  std::vector<DefinedName> names;  // of every open workbook

  Impl();

  // SheetDirectory
  std::string SheetName(SheetId id) const override;
  std::string WorkbookName(SheetId id) const override;
  std::optional<SheetId> Resolve(SheetId formulaSheet, const std::string& workbook,
                                 const std::string& sheet) const override;

  // NameScope, and keeping names current (cell_engine_names.cpp).
  const formula::NameDefinition* FindName(SheetId formulaSheet,
                                          const std::string& name) const override;
  // The sheet a definition is read on: the name's own sheet, or the first open sheet of its
  // workbook; none when that is not open.
  std::optional<SheetId> DefinitionSheet(const std::string& workbook,
                                         const NameDefinitionText& text) const;
  // Compiles again every formula of the workbook that uses a name, adding it to `changed`.
  void RecompileNameUsers(const std::string& workbook, std::vector<SheetCell>& changed);
  // The sheet is going: names local to it go, references of others to it become #REF!.
  void RemoveSheetFromNames(SheetId sheet, std::vector<SheetCell>& changed);

  // EvalContext (cell_engine_values.cpp)
  formula::Value CellValue(SheetId sheet, CellPos cell) override;
  void ForEachCell(SheetId sheet, const Area& area,
                   const std::function<void(CellPos, const formula::Value&)>& visit) override;
  std::vector<SheetId> SheetsOf(const formula::RefArea& ref) override;
  std::vector<SheetId> OpenSheetsOf(const formula::RefArea& ref) const;
  // visit(sheet) for each open sheet the reference covers, without gathering them.
  template <typename Visit>
  void ForOpenSheetsOf(const formula::RefArea& ref, Visit&& visit) const {
    if (!IsOpen(ref.sheet)) return;
    if (ref.lastSheet == ref.sheet) {
      visit(ref.sheet);
      return;
    }
    if (!IsOpen(ref.lastSheet)) return;
    for (SheetId id = ref.sheet; id <= ref.lastSheet; ++id) {
      if (IsOpen(id) && sheets[id].workbook == sheets[ref.sheet].workbook) visit(id);
    }
  }
  double Now() override;
  double Random() override;
  std::optional<formula::RefArea> ReadReference(std::string_view text, bool a1,
                                                const formula::Origin& origin) override;
  bool IsRowHidden(SheetId sheet, int row) override;
  bool IsSubtotalCell(SheetId sheet, CellPos cell) override;
  bool Blocked() const override { return !blockers.empty(); }

  SheetData& Sheet(SheetId id);
  const SheetData& Sheet(SheetId id) const;
  bool IsOpen(SheetId id) const {
    return id > 0 && id < static_cast<SheetId>(sheets.size()) && sheets[id].open;
  }
  static void CheckCell(CellPos cell);
  const StoredCell* Find(SheetId id, CellPos cell) const;

  // Parsing formulas (refusing what Excel refuses).
  // `syntax`, when given, receives the parsed formula, so that it is not parsed again to compile.
  formula::Tokens ParseFormulaText(const std::string& text, formula::Notation notation,
                                   const formula::Origin& origin,
                                   formula::SyntaxNode* syntax = nullptr) const;
  std::string FormulaText(SheetId id, CellPos cell, formula::Notation notation) const;

  // Formula nodes: made when a formula is put down, released when it is taken away.
  int MakeNode(SheetId id, CellPos anchor, const StoredCell& content,
               const formula::SyntaxNode* syntax = nullptr);
  void ReleaseNode(int node);
  bool IsCurrent(formula::Listener listener) const {
    return listener.node >= 0 && static_cast<std::size_t>(listener.node) < nodes.size() &&
           nodes[listener.node].live && nodes[listener.node].generation == listener.generation;
  }
  void RebuildIndexIfStale();

  // Changing cells; AfterChange then calculates as the mode asks.
  // One cell, not part of an array; a formula's `syntax` when it was parsed already.
  void Put(SheetId id, CellPos cell, StoredCell content, const formula::SyntaxNode* syntax = nullptr);
  void PutArray(SheetId id, const Area& area, StoredCell content,
                const formula::SyntaxNode* syntax = nullptr);
  // Puts a copied or moved cell down at target, its references already adjusted: an array
  // formula moves its area by (rows, columns) and is put down once, from its top-left cell.
  void PlaceBlockCell(SheetId id, CellPos target, StoredCell cell, int rows, int columns);
  // The formula's references changed (a sheet went, cells moved): it is compiled again.
  void Recompile(SheetId id, CellPos cell);
  void Erase(SheetId id, CellPos cell);
  // Erases every cell of the area at once, adding each to `changed` (row by row).
  void EraseBlock(SheetId id, const Area& area, std::vector<SheetCell>& changed);
  void RefuseArrayPart(SheetId id, const Area& area) const;  // 1004 if it cuts an array
  void AfterChange(const std::vector<SheetCell>& changed);
  // One cell changed: while loading nothing is calculated, so no list of changes is made.
  void AfterChange(SheetCell changed);
  void Touch() {
    if (mode == CalculationMode::Automatic) circular.reset();
  }

  // Calculation (cell_engine_calc.cpp).
  void RecalculateAll();
  void CalculatePending(std::vector<int> pending, bool full);
  void CalculateNode(int start, std::vector<int>& completed);
  bool EvaluateNode(int node);  // false when it read cells not calculated yet
  void MarkPending(int node, std::vector<int>& pending);
  void MarkDependents(SheetId sheet, CellPos cell, std::vector<int>& pending,
                      std::vector<int>& queue);
  struct FormulaGraph {
    std::vector<SheetCell> nodes;              // formula cells (an array once, at its top-left)
    std::vector<std::vector<int>> precedents;  // the formula cells each one refers to
  };
  FormulaGraph BuildFormulaGraph() const;
  const std::set<SheetCell>& CircularCells() const;

  // Reading values.
  formula::Value StoredValue(const StoredCell& content, CellPos cell) const;
  kiravel::Variant ValueOf(SheetId id, CellPos cell) const;

  // Calls visit(cell, content) for the cells of the sheet inside the area, row by row.
  template <typename Visit>
  void ForEachIn(const CellMap& cells, const Area& area, Visit&& visit) const {
    cells.ForEachIn(area, visit);
  }
};

}  // namespace sim::excel
