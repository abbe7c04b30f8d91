#pragma once
// A chart as plain data, drawn as Excel 2003 draws its simple kinds: a chart area with its
// border, an optional title, a plot area with value gridlines and axes (column, bar, line) or
// a pie, and a legend on the right; then whatever was pasted or drawn on the chart.

#include <optional>
#include <string>
#include <vector>

#include "sim/render/scene.h"
#include "sim/render/shape_picture.h"

namespace sim::render {

enum class ChartKind { kColumn, kBar, kLine, kPie };

struct SeriesLook {
  std::string name;
  std::vector<double> values;
  std::optional<Rgb> color;  // nullopt: Excel's colour for the series' position
};

struct ChartLook {
  int width = 0;  // the chart area, pixels
  int height = 0;
  ChartKind kind = ChartKind::kColumn;
  std::string title;
  std::vector<std::string> categories;
  std::vector<SeriesLook> series;
  bool legend = true;
  std::optional<Rgb> areaFill = kWhite;
  std::optional<Stroke> areaBorder = Stroke{};
  Rgb plotFill{192, 192, 192};
  Font font;
  std::vector<ShapeLook> overlays;  // in chart-area pixels, back to front
};

Scene DrawChart(const ChartLook& chart);

// Excel's automatic colour of the n-th series (0-based): fills for columns, bars and pie
// slices, lines for line charts.
Rgb SeriesFillColor(std::size_t n);
Rgb SeriesLineColor(std::size_t n);

}  // namespace sim::render
