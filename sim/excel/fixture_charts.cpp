#include "sim/excel/fixture_charts.h"

#include "sim/excel/model/workbook_model.h"

namespace sim::excel {

namespace {

void LoadChartContent(ChartModel& chart, const FixtureNode& node, bool sized) {
  if (sized) {
    node.ExpectKeys({"type", "title", "categories", "series", "legend", "width", "height"});
  } else {
    node.ExpectKeys({"type", "title", "categories", "series", "legend"});
  }
  if (auto type = node.Find("type"); type && !ChartTypeFromName(type->String(), chart.type)) {
    type->Fail("expected \"column\", \"bar\", \"line\" or \"pie\"");
  }
  chart.title = node.StringOr("title", "");
  chart.legend = node.BoolOr("legend", true);
  if (auto categories = node.Find("categories")) {
    for (size_t i = 0; i < categories->Size(); ++i)
      chart.categories.push_back(categories->At(i).String());
  }
  if (auto series = node.Find("series")) {
    for (size_t i = 0; i < series->Size(); ++i) {
      const FixtureNode one = series->At(i);
      one.ExpectKeys({"name", "values"});
      ChartSeries s;
      s.name = one.StringOr("name", "");
      const FixtureNode values = one.Required("values");
      for (size_t v = 0; v < values.Size(); ++v) s.values.push_back(values.At(v).Number());
      chart.series.push_back(std::move(s));
    }
  }
  if (sized) {
    if (auto width = node.Find("width")) chart.width = width->Number();
    if (auto height = node.Find("height")) chart.height = height->Number();
    if (chart.width <= 0 || chart.height <= 0)
      node.Fail("a chart sheet's chart has a positive width and height");
  }
}

}  // namespace

void LoadChartSheet(SheetModel& sheet, const std::optional<FixtureNode>& chart) {
  sheet.chart = std::make_shared<ChartModel>();
  sheet.chart->width = kChartSheetWidth;
  sheet.chart->height = kChartSheetHeight;
  if (chart) LoadChartContent(*sheet.chart, *chart, true);
}

void LoadEmbeddedCharts(SheetModel& sheet, const FixtureNode& shapes) {
  for (size_t i = 0; i < shapes.Size(); ++i) {
    const FixtureNode node = shapes.At(i);
    const std::string name = node.Required("name").String();
    const auto shape = sheet.shapes.Find(name);
    if (!shape || shape->kind != ShapeKind::Chart) {
      if (auto chart = node.Find("chart"))
        chart->Fail("only a shape of type \"chart\" has a chart");
      continue;
    }
    shape->embeddedChart =
        sheet.Workbook().MakeDetachedSheet(sheet.Name() + " " + name, SheetKind::Chart);
    auto& chart = shape->embeddedChart->chart;
    chart = std::make_shared<ChartModel>();
    chart->width = std::max(0.0, shape->width - 2 * kEmbeddedChartInset);
    chart->height = std::max(0.0, shape->height - 2 * kEmbeddedChartInset);
    if (auto described = node.Find("chart")) LoadChartContent(*chart, *described, false);
  }
}

}  // namespace sim::excel
