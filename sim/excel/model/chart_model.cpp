#include "sim/excel/model/chart_model.h"

namespace sim::excel {

namespace {

constexpr std::pair<ChartType, const char*> kChartTypeNames[] = {{ChartType::Column, "column"},
                                                                 {ChartType::Bar, "bar"},
                                                                 {ChartType::Line, "line"},
                                                                 {ChartType::Pie, "pie"}};

}  // namespace

const char* ChartTypeName(ChartType type) {
  for (const auto& [t, name] : kChartTypeNames) {
    if (t == type) return name;
  }
  return "column";
}

bool ChartTypeFromName(const std::string& name, ChartType& type) {
  for (const auto& [t, text] : kChartTypeNames) {
    if (name == text) {
      type = t;
      return true;
    }
  }
  return false;
}

}  // namespace sim::excel
