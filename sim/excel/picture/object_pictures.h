#pragma once
// Pictures of drawing objects and charts: a chart's chart area with what was pasted or drawn on
// it, and one or several drawing objects cut out at the box that holds them.

#include <vector>

#include "sim/excel/model/sheet_model.h"
#include "sim/render/scene.h"

namespace sim::excel {

// A chart's sheet (a chart sheet, or an embedded chart's own): the chart area at its size in
// pixels, drawn from the chart model, and the sheet's drawing objects over it.
render::Scene ChartScene(const SheetModel& chartSheet);

// The shapes (of the sheet) in the box that holds them all.
render::Scene ShapesScene(const SheetModel& sheet, const std::vector<const ShapeRecord*>& shapes);

// The pixel size of a length in points, as Excel rounds a picture's size.
int PixelsOf(double points);

}  // namespace sim::excel
