// Exporting a picture of 100 rows by 50 columns of cells holding texts and numbers, with thin
// borders round every cell, a medium frame, banded fills and a patterned header row: the scene
// drawn from the workbook, then written as PNG and as EMF. The file sizes are reported as
// counters.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "sim/common/scripted_person.h"
#include "sim/excel/fixture.h"
#include "sim/excel/picture/range_picture.h"
#include "sim/excel/sim_excel.h"
#include "sim/render/encoders.h"
#include "sim/render/painter.h"
#include "sim/windows/sim_desktop.h"

namespace {

using nlohmann::json;

constexpr int kRows = 100;
constexpr int kColumns = 50;

std::string ColumnName(int column) {
  std::string name;
  for (int c = column; c > 0; c = (c - 1) / 26)
    name.insert(name.begin(), static_cast<char>('A' + (c - 1) % 26));
  return name;
}

json Workbook() {
  json cells = json::object();
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const std::string key = ColumnName(column) + std::to_string(row);
      if (row == 1) {
        cells[key] = "項目" + std::to_string(column);
      } else if (column % 3 == 1) {
        cells[key] = "商品名" + std::to_string(row * column);
      } else {
        cells[key] = row * 100 + column;
      }
    }
  }
  const std::string all = "A1:" + ColumnName(kColumns) + std::to_string(kRows);
  const json thin = {{"lineStyle", 1}, {"weight", 2}};
  const json medium = {{"lineStyle", 1}, {"weight", -4138}};
  json formats = json::array();
  formats.push_back(
      {{"range", all},
       {"borders", {{"left", thin}, {"top", thin}, {"right", thin}, {"bottom", thin}}}});
  for (int row = 2; row <= kRows; row += 2) {
    formats.push_back(
        {{"range", "A" + std::to_string(row) + ":" + ColumnName(kColumns) + std::to_string(row)},
         {"interior", {{"colorIndex", 19}, {"pattern", 1}}}});
  }
  formats.push_back({{"range", "A1:" + ColumnName(kColumns) + "1"},
                     {"interior", {{"colorIndex", 37}, {"pattern", -4124}}},
                     {"font", {{"bold", true}}},
                     {"borders", {{"bottom", medium}}},
                     {"horizontalAlignment", -4108}});
  formats.push_back({{"range", "A2:A" + std::to_string(kRows)}, {"font", {{"colorIndex", 5}}}});
  return {{"workbooks",
           {{{"name", "Book1.xls"},
             {"sheets", {{{"name", "Sheet1"}, {"cells", cells}, {"formats", formats}}}}}}}};
}

struct ExcelWithRange {
  sim::EventLog log;
  sim::ScriptedPerson person;
  sim::windows::SimDesktop desktop{log, person};
  sim::excel::SimExcel excel{log, person, desktop};
  ExcelWithRange() { sim::excel::LoadFixture(excel.Model(), Workbook()); }
  sim::render::Scene Scene() {
    sim::excel::SheetModel& sheet = *excel.Model().ActiveSheet();
    return sim::excel::RangeScene(excel.Model(), sheet, sim::excel::Area{1, 1, kRows, kColumns},
                                  {});
  }
};

void BM_DrawRangeScene(benchmark::State& state) {
  ExcelWithRange book;
  for (auto _ : state) benchmark::DoNotOptimize(book.Scene());
}
BENCHMARK(BM_DrawRangeScene)->Unit(benchmark::kMillisecond);

void BM_PaintRange(benchmark::State& state) {
  ExcelWithRange book;
  const sim::render::Scene scene = book.Scene();
  for (auto _ : state) benchmark::DoNotOptimize(sim::render::Paint(scene));
}
BENCHMARK(BM_PaintRange)->Unit(benchmark::kMillisecond);

void BM_ExportRangeAsPng(benchmark::State& state) {
  ExcelWithRange book;
  std::size_t bytes = 0;
  sim::render::Raster raster;
  for (auto _ : state) {
    raster = sim::render::Paint(book.Scene());
    bytes = sim::render::EncodePng(raster).size();
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.counters["width_px"] = raster.width;
  state.counters["height_px"] = raster.height;
}
BENCHMARK(BM_ExportRangeAsPng)->Unit(benchmark::kMillisecond);

void BM_ExportRangeAsEmf(benchmark::State& state) {
  ExcelWithRange book;
  std::size_t bytes = 0;
  for (auto _ : state) bytes = sim::render::EncodeEmf(book.Scene()).size();
  state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ExportRangeAsEmf)->Unit(benchmark::kMillisecond);

}  // namespace
