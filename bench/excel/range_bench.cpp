// The object model's range work at the sizes the tools meet: chequerboards of thousands of
// single cells united and intersected with themselves, merged-cell and hidden-row queries over
// them, ten chunks of 255 characters of addresses parsed and formatted through Range, and
// geometry on sheets with many custom or hidden rows.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "addin/core/host/application.h"
#include "sim/excel/api/api_objects.h"
#include "sim/excel/fixture.h"

namespace sim::excel {
namespace {

namespace host = kiravel::host;

struct Excel {
  ExcelModel model;
  std::shared_ptr<host::Application> app;

  explicit Excel(const nlohmann::json& sheet = nlohmann::json::object()) {
    nlohmann::json withName = sheet;
    withName["name"] = "Sheet1";
    LoadFixture(model, {{"workbooks", {{{"name", "Book1.xls"}, {"sheets", {withName}}}}}});
    app = MakeApplication(model);
  }
  SheetModel& Sheet() { return *model.Workbooks()[0]->Sheets()[0]; }
};

// Every other cell of a side x side block, one area each.
AreaList Chequerboard(int side) {
  AreaList areas;
  for (int row = 1; row <= side; ++row) {
    for (int column = 1 + (row + 1) % 2; column <= side; column += 2) areas.push_back(Area::Cell(row, column));
  }
  return areas;
}

void BM_UnionAndSelfIntersectChequerboard(benchmark::State& state) {
  Excel excel;
  const int side = static_cast<int>(state.range(0));
  auto board = MakeRange(excel.model, excel.Sheet(), Chequerboard(side));
  for (auto _ : state) {
    auto both = excel.app->Union({board, board});
    auto disjoint = excel.app->Intersect({both, both});
    benchmark::DoNotOptimize(disjoint->Count());
  }
  state.counters["areas"] = static_cast<double>(side * side / 2);
}
BENCHMARK(BM_UnionAndSelfIntersectChequerboard)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_MergeCellsOfChequerboardOverManyMergedBlocks(benchmark::State& state) {
  Excel excel;
  for (int row = 1; row <= 2000; row += 2) excel.Sheet().Merge({row, 10, row + 1, 11});
  auto board = MakeRange(excel.model, excel.Sheet(), Chequerboard(256));
  for (auto _ : state) benchmark::DoNotOptimize(board->MergeCells());
}
BENCHMARK(BM_MergeCellsOfChequerboardOverManyMergedBlocks)->Unit(benchmark::kMillisecond);

void BM_EntireRowHiddenOfChequerboard(benchmark::State& state) {
  Excel excel(nlohmann::json{{"hiddenRows", {"10:20", 300, "1000:2000"}}});
  auto rows = MakeRange(excel.model, excel.Sheet(), Chequerboard(256))->EntireRow();
  for (auto _ : state) benchmark::DoNotOptimize(rows->Hidden());
}
BENCHMARK(BM_EntireRowHiddenOfChequerboard)->Unit(benchmark::kMillisecond);

// Ten chunks of scattered areas, each just under 255 characters: one group of the target-cell
// collector, parsed by Range and formatted back by Address.
void BM_RangeAndAddressOfTenChunks(benchmark::State& state) {
  Excel excel;
  std::vector<std::string> chunks;
  int row = 1000;
  for (int i = 0; i < 10; ++i) {
    std::string chunk;
    while (chunk.size() < 240) {
      const int column = 1 + (row * 7) % 250;
      if (!chunk.empty()) chunk += ',';
      chunk += MakeRange(excel.model, excel.Sheet(), {{row, column, row + 1, column + 1}})->Address(false, false);
      row += 3;
    }
    chunks.push_back(chunk);
  }
  for (auto _ : state) {
    for (const auto& chunk : chunks) benchmark::DoNotOptimize(excel.app->Range(chunk)->Address(false, false));
  }
}
BENCHMARK(BM_RangeAndAddressOfTenChunks)->Unit(benchmark::kMicrosecond);

// Geometry far down a sheet with many custom rows: Top of the last row.
void BM_TopOfLastRowWithCustomHeights(benchmark::State& state) {
  nlohmann::json heights = nlohmann::json::object();
  for (int row = 1; row <= 65536; row += 64) heights[std::to_string(row)] = 20;
  Excel excel(nlohmann::json{{"rowHeights", heights}});
  auto last = excel.app->Range("A65536");
  for (auto _ : state) benchmark::DoNotOptimize(last->Top());
}
BENCHMARK(BM_TopOfLastRowWithCustomHeights)->Unit(benchmark::kMicrosecond);

// A sheet whose unused rows are hidden (rows 1001 to 65536), as people tidy sheets: geometry
// and Hidden far down stay cheap.
void BM_GeometryWithTheUnusedRowsHidden(benchmark::State& state) {
  Excel excel(nlohmann::json{{"hiddenRows", {"1001:65536"}}, {"hiddenColumns", {"Z:IV"}}});
  auto cell = excel.app->Range("AB60000");
  auto rows = excel.app->Range("A900:A61000")->EntireRow();
  for (auto _ : state) {
    benchmark::DoNotOptimize(cell->Top() + cell->Left() + cell->Height());
    benchmark::DoNotOptimize(rows->Hidden());
  }
}
BENCHMARK(BM_GeometryWithTheUnusedRowsHidden)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sim::excel
