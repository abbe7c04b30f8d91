#pragma once
// One sheet of a workbook: its kind, protection, layout, merged areas, cell contents, formats,
// drawing objects and what is selected on it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/excel/grid/area.h"
#include "sim/excel/model/area_rules.h"
#include "sim/excel/model/cell_formats.h"
#include "sim/excel/model/cell_store.h"
#include "sim/excel/model/chart_model.h"
#include "sim/excel/model/conditional_format.h"
#include "sim/excel/model/merged_areas.h"
#include "sim/excel/model/shape_collection.h"
#include "sim/excel/model/sheet_layout.h"
#include "sim/excel/model/validation_rule.h"

namespace sim::excel {

class WorkbookModel;

enum class SheetKind { Worksheet, Chart, Dialog, Macro };

// Whether a kind of sheet has a grid of cells (worksheets and Excel 4 macro sheets do).
inline bool HasCells(SheetKind kind) { return kind == SheetKind::Worksheet || kind == SheetKind::Macro; }

enum class EnableSelection { Normal, UnlockedCells, None };

// What is selected on a sheet. The cells stay selected underneath while drawing objects are
// (Excel keeps the active cell), so ActiveCell answers the same either way.
struct SheetSelection {
  AreaList cells{Area::Cell(1, 1)};  // in the order they were added
  CellPos activeCell{1, 1};
  std::vector<std::string> shapes;  // the selected drawing objects, when any

  bool ShapesSelected() const { return !shapes.empty(); }
};

class SheetModel {
 public:
  // The sheet's cells are registered with the application's cell engine under its workbook's name.
  SheetModel(WorkbookModel& workbook, std::shared_ptr<CellEngine> engine, std::string name, SheetKind kind);

  WorkbookModel& Workbook() const { return *workbook_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name);  // formulas that name the sheet follow it
  SheetKind Kind() const { return kind_; }

  bool protectContents = false;
  std::string protectionPassword;  // what Unprotect must be given
  EnableSelection enableSelection = EnableSelection::Normal;
  SheetLayout layout;
  CellStore cells;
  CellFormats cellFormats;  // every cell format: cells, rows and columns index the sheet's table
  ShapeCollection shapes;  // back to front
  AreaRules<ConditionList> conditionalFormats;  // the cells' conditional formats
  AreaRules<ValidationRule> validation;         // the cells' data-validation rules
  bool autoFilterMode = false;                  // AutoFilter drop-downs shown
  bool printGridlines = false;                  // PageSetup.PrintGridlines
  std::shared_ptr<ChartModel> chart;            // a chart sheet's chart, or an embedded chart's
  SheetSelection selection;
  // The last cell Excel remembers beyond what the cells hold (contents deleted since).
  std::optional<CellPos> rememberedLastCell;
  // The cell at the top-left corner of the window while the sheet is shown (ScrollRow/Column).
  CellPos scroll{1, 1};

  // Merged areas, in the order they were merged; they never overlap.
  const AreaList& MergedAreas() const { return merged_.List(); }
  // Merges an area; false (nothing changed) when it overlaps an existing merged area or is a
  // single cell.
  bool Merge(const Area& area);
  void Unmerge(const Area& area);  // every merged area that overlaps it
  // The merged area holding the cell, or nullopt.
  std::optional<Area> MergedAreaAt(CellPos cell) const;
  // How many cells of the (non-overlapping) areas lie in merged areas.
  int64_t MergedCellCount(const AreaList& disjointAreas) const;

  // The last cell: last used row x last used column, including a remembered one; A1 when the
  // sheet holds nothing.
  CellPos LastCell() const;

  // By name, without regard to ASCII case, as Excel looks shapes up; nullptr when none.
  const ShapeRecord* FindShape(const std::string& name) const;

 private:
  WorkbookModel* workbook_;
  std::string name_;
  SheetKind kind_;
  sim::excel::MergedAreas merged_;
};

}  // namespace sim::excel
