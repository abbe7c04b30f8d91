#pragma once
// Charts in workbook fixtures: a chart sheet's "chart", and the "chart" of an embedded chart in
// a sheet's "shapes" (type "chart"):
//   { "type": "column" | "bar" | "line" | "pie", "title": "...", "categories": ["..."],
//     "series": [ { "name": "...", "values": [1, 2] } ], "legend": true,
//     "width": 680, "height": 480 }   (width and height only for chart sheets, in points)

#include "sim/excel/fixture_node.h"
#include "sim/excel/model/sheet_model.h"

namespace sim::excel {

// Every chart sheet has a chart (empty without the member).
void LoadChartSheet(SheetModel& sheet, const std::optional<FixtureNode>& chart);
// The charts of the shapes of type "chart" just loaded from that list: each gets its own sheet
// with the chart described (or an empty one).
void LoadEmbeddedCharts(SheetModel& sheet, const FixtureNode& shapes);

}  // namespace sim::excel
