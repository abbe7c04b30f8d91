#pragma once
// A chart's own content, as a fixture describes it: its kind, title, categories, series and
// legend, and the size of its chart area. The pictures pasted onto a chart and the lines drawn
// on it are drawing objects of the chart's sheet (a chart sheet, or the hidden sheet behind an
// embedded chart).

#include <string>
#include <vector>

namespace sim::excel {

enum class ChartType { Column, Bar, Line, Pie };

struct ChartSeries {
  std::string name;
  std::vector<double> values;
};

struct ChartModel {
  ChartType type = ChartType::Column;
  std::string title;
  std::vector<std::string> categories;
  std::vector<ChartSeries> series;
  bool legend = true;
  double width = 0;  // the chart area, in points
  double height = 0;
};

// An embedded chart's chart area lies this far inside its frame on every side (ChartArea.Left
// and Top of an embedded chart).
inline constexpr double kEmbeddedChartInset = 4;
// The chart area of a new chart sheet (A4 landscape at Excel's default margins, in points).
inline constexpr double kChartSheetWidth = 680;
inline constexpr double kChartSheetHeight = 480;
// A new embedded chart's frame (Charts.Add then Location xlLocationAsObject).
inline constexpr double kNewChartObjectWidth = 360;
inline constexpr double kNewChartObjectHeight = 216;

// The scenario's names of the types ("column", "bar", "line", "pie"), both ways.
const char* ChartTypeName(ChartType type);
bool ChartTypeFromName(const std::string& name, ChartType& type);

}  // namespace sim::excel
