#pragma once
// The calculation engine (libixion) behind an engine-neutral face: it mirrors the cells of
// every sheet, parses the translated formula texts, tracks which formula cells depend on which
// cells and recalculates them. Only ixion_model.cpp sees libixion.

#include <memory>
#include <string>
#include <vector>

#include "addin/core/variant.h"
#include "sim/excel/grid/area.h"

namespace sim::excel::formula {

class IxionModel {
 public:
  struct Spot {
    int sheet = 0;
    Area area;  // one cell, or the area of an array formula (anchored at its top-left)
  };

  struct Result {
    enum class Kind { Number, Text, Error } kind = Kind::Number;
    double number = 0;
    std::string text;
    kiravel::CellError error = kiravel::CellError::Value;
  };

  IxionModel();
  ~IxionModel();
  IxionModel(const IxionModel&) = delete;
  IxionModel& operator=(const IxionModel&) = delete;

  // Appends a sheet and returns its engine index (0, 1, 2, ...).
  int AddSheet(const std::string& engineName);

  void SetEmpty(int sheet, CellPos cell);
  void SetNumber(int sheet, CellPos cell, double value);
  void SetText(int sheet, CellPos cell, const std::string& value);
  void SetBool(int sheet, CellPos cell, bool value);
  // Parses the translated text at the cell; throws the refusing HostError if the engine cannot.
  void SetFormula(int sheet, CellPos cell, const std::string& text);
  void SetArrayFormula(int sheet, const Area& area, const std::string& text);

  // Calculates exactly these formula cells, in the order given: a full recalculation in an
  // order worked out by the caller, or the cells entered in manual calculation mode.
  void CalculateCells(const std::vector<Spot>& formulas);
  // Recalculates what depends on the changed cells, and the changed formula cells themselves.
  void RecalculateDependents(const std::vector<Spot>& changed, const std::vector<Spot>& formulas);

  // The computed value of a formula cell (an uncalculated cell reads as #VALUE!).
  Result FormulaResult(int sheet, CellPos cell) const;

  // Formula cells that depend, directly or through others, on any cell of the area.
  std::vector<Spot> DependentCells(int sheet, const Area& area) const;

  // Computes a translated formula once, without keeping it.
  Result EvaluateOnce(const std::string& text);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sim::excel::formula
