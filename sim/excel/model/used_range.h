#pragma once
// A worksheet's used range and its last cell, as Excel keeps them.
//
// Used are the cells that hold a constant or a formula, the cells a format was applied to (a
// fill, a border, a number format...), merged cells, and rows of a custom height (counted in
// column A). Formats given to whole columns are kept by Excel with the column and use no cell.
// The last cell (SpecialCells(xlCellTypeLastCell), Ctrl+End) is the last used row by the last
// used column; it never moves back by itself: clearing leaves it where contents or formats once
// reached, until reading UsedRange makes Excel recompute it.

#include <optional>

#include "sim/excel/grid/area.h"
#include "sim/excel/model/sheet_model.h"

namespace sim::excel {

// The bounding block of what is used now; nullopt for a sheet that uses nothing.
std::optional<Area> UsedArea(const SheetModel& sheet);
// What Worksheet.UsedRange answers (A1 for an empty sheet). Recomputes the last cell.
Area RecomputeUsedRange(SheetModel& sheet);
// The last cell Excel reports: what is used now, or further out where something once was.
CellPos CurrentLastCell(const SheetModel& sheet);
// Called before contents or formats go, so that the last cell stays until it is recomputed.
void KeepLastCell(SheetModel& sheet);

}  // namespace sim::excel
