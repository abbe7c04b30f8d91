#pragma once
// A sheet's drawing objects as a DrawingML drawing part: rectangles, ovals, text boxes, lines,
// freeforms (straight and curved segments) and groups, with their boxes, flips, line and fill,
// names, visibility and placement (the anchor: two cells, one cell or absolute). Kinds the
// writer does not write (charts, pictures, comments) are named in `notWritten`, once each.

#include <set>
#include <string>

#include "sim/excel/model/sheet_model.h"

namespace sim::xlsx {

std::string DrawingPart(const excel::SheetModel& sheet, std::set<std::string>& notWritten);

}  // namespace sim::xlsx
