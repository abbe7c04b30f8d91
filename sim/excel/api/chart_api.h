#pragma once
// Charts over the model: the frame of an embedded chart (ChartObject), chart areas, the chart
// sheets of a workbook, page setup and the application's error-checking options.

#include <memory>

#include "addin/core/host/charts.h"
#include "addin/core/host/sheet.h"
#include "sim/excel/api/api_objects.h"

namespace sim::excel {

std::shared_ptr<kiravel::host::ChartObject> MakeChartObject(ExcelModel& model,
                                                            std::weak_ptr<SheetModel> worksheet,
                                                            std::weak_ptr<ShapeRecord> frame);
std::shared_ptr<kiravel::host::Charts> MakeCharts(ExcelModel& model,
                                                  std::weak_ptr<WorkbookModel> workbook);
std::shared_ptr<kiravel::host::ErrorCheckingOptions> MakeErrorCheckingOptions(ExcelModel& model);

}  // namespace sim::excel
