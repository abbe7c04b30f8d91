#pragma once
// A sheet's drawing objects as a DrawingML drawing part: rectangles, ovals, text boxes, lines,
// freeforms (straight and curved segments) and groups, with their boxes, text, flips, line and
// fill, names, visibility and placement (the anchor: two cells, one cell or absolute). Kinds
// the writer does not write (charts, pictures) are named in `notWritten`, once each.

#include <set>
#include <string>

#include "sim/excel/model/sheet_model.h"

namespace sim::xlsx {

// The cell under a point and the offset into it, as an anchor names it.
struct CellOffset {
  int index;      // 0-based column or row
  double offset;  // points into it
};
CellOffset ColumnAt(const excel::SheetLayout& layout, double x);
CellOffset RowAt(const excel::SheetLayout& layout, double y);

// Comments are not part of the drawing (comments_writer.h).
std::string DrawingPart(const excel::SheetModel& sheet, std::set<std::string>& notWritten);

}  // namespace sim::xlsx
