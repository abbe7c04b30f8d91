#pragma once
// Drawing objects that follow their cells while rows change height or columns change width.

#include <functional>

#include "sim/excel/model/sheet_model.h"

namespace sim::excel {

// Runs change, which sets row heights or column widths of the sheet, and moves each drawing
// object that moves with its cells (xlMoveAndSize, xlMove) so that its top-left corner keeps
// its place in the cell under it: the same fraction of the cell's width and height, as Excel
// anchors objects. Sizes of the objects are not followed.
void KeepShapesOnTheirCells(SheetModel& sheet, const std::function<void()>& change);

}  // namespace sim::excel
