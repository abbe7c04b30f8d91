#include "sim/excel/picture/object_pictures.h"

#include <algorithm>
#include <cmath>

#include "sim/excel/model/sheet_layout.h"
#include "sim/excel/model/workbook_model.h"
#include "sim/excel/picture/range_picture.h"
#include "sim/render/chart_picture.h"

namespace sim::excel {

int PixelsOf(double points) {
  return std::max(1, static_cast<int>(std::lround(points / kPointsPerPixel)));
}

render::Scene ChartScene(const SheetModel& chartSheet) {
  render::ChartLook look;
  const ChartModel empty;
  const ChartModel& chart = chartSheet.chart ? *chartSheet.chart : empty;
  look.width = PixelsOf(chart.width);
  look.height = PixelsOf(chart.height);
  switch (chart.type) {
    case ChartType::Column:
      look.kind = render::ChartKind::kColumn;
      break;
    case ChartType::Bar:
      look.kind = render::ChartKind::kBar;
      break;
    case ChartType::Line:
      look.kind = render::ChartKind::kLine;
      break;
    case ChartType::Pie:
      look.kind = render::ChartKind::kPie;
      break;
  }
  look.title = chart.title;
  look.categories = chart.categories;
  look.legend = chart.legend;
  look.font.sizePoints = 10;
  for (const ChartSeries& s : chart.series) look.series.push_back({s.name, s.values, std::nullopt});
  // An empty chart (Charts.Add with nothing selected) has no border of its own to speak of: the
  // frame's outline is the chart object's.
  if (look.series.empty()) look.areaBorder.reset();
  for (const auto& shape : chartSheet.shapes.Items()) {
    if (shape->visible) look.overlays.push_back(ShapeLookOf(chartSheet, *shape, 0, 0));
  }
  return render::DrawChart(look);
}

render::Scene ShapesScene(const SheetModel& sheet, const std::vector<const ShapeRecord*>& shapes) {
  render::Scene scene;
  if (shapes.empty()) return scene;
  double x0 = shapes[0]->left, y0 = shapes[0]->top;
  double x1 = x0 + shapes[0]->width, y1 = y0 + shapes[0]->height;
  for (const ShapeRecord* s : shapes) {
    x0 = std::min(x0, s->left);
    y0 = std::min(y0, s->top);
    x1 = std::max(x1, s->left + s->width);
    y1 = std::max(y1, s->top + s->height);
  }
  scene.width = PixelsOf(x1 - x0) + 1;
  scene.height = PixelsOf(y1 - y0) + 1;
  for (const ShapeRecord* s : shapes) {
    render::DrawShape(scene, ShapeLookOf(sheet, *s, -x0 / kPointsPerPixel, -y0 / kPointsPerPixel));
  }
  return scene;
}

}  // namespace sim::excel
