// cls00TargetCells on chequerboards of single cells: collecting them, rebuilding them as one
// range (which must give up cleanly past 8192 areas), recolouring them group by group as the
// colour tools do, and FindSpecialCells searching a large used range in blocks.

#include <benchmark/benchmark.h>

#include <memory>

#include "addin/core/addin_context.h"
#include "addin/shared/cls00_target_cells.h"
#include "addin/shared/find_special_cells.h"
#include "addin/tools/cellsoperation/cls05_cells_operation.h"
#include "sim/common/event_log.h"
#include "sim/common/scripted_person.h"
#include "sim/excel/api/api_objects.h"
#include "sim/excel/fixture.h"
#include "sim/excel/sim_excel.h"
#include "sim/windows/sim_windows.h"

namespace {

using kiravel::cls00TargetCells;
using sim::excel::Area;
using sim::excel::AreaList;

struct Platform {
  sim::EventLog log;
  sim::ScriptedPerson person;
  sim::windows::SimWindows windows{log, person};
  sim::excel::SimExcel excel{log, person, windows.desktop};
  kiravel::AddinContext context{windows.Services(), nullptr};

  Platform() {
    sim::excel::LoadFixture(excel.Model(), {{"workbooks", {{{"name", "Book1.xls"}}}}});
    context.HostApp = excel.Application();
  }
  // Every other cell of the block rows x columns from A1, as one range of single-cell areas.
  std::shared_ptr<kiravel::host::Range> Chequerboard(int rows, int columns) {
    AreaList cells;
    for (int row = 1; row <= rows; ++row) {
      for (int column = 1 + (row + 1) % 2; column <= columns; column += 2) cells.push_back(Area::Cell(row, column));
    }
    auto& model = excel.Model();
    return sim::excel::MakeRange(model, *model.ActiveSheet(), std::move(cells));
  }
};

// Collecting and rebuilding: 128 x 128 gives 8192 areas (built), 256 x 256 gives 32768 (given up).
void BM_BuildChequerboard(benchmark::State& state) {
  Platform platform;
  const int side = static_cast<int>(state.range(0));
  auto board = platform.Chequerboard(side, side);
  bool built = false;
  for (auto _ : state) {
    cls00TargetCells collector(platform.context);
    collector.AddRange(board);
    auto range = collector.BuildRange();
    built = range != nullptr;
    benchmark::DoNotOptimize(range);
  }
  state.counters["built"] = built ? 1 : 0;
  state.counters["areas"] = side * side / 2;
}
BENCHMARK(BM_BuildChequerboard)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

// A 65536-cell chequerboard (512 rows x 256 columns) recoloured group by group, as the colour
// tools do: each group's range made and its interior colour set.
void BM_RecolourChequerboardGroups(benchmark::State& state) {
  Platform platform;
  auto board = platform.Chequerboard(512, 256);
  cls00TargetCells collector(platform.context);
  collector.AddRange(board);
  const int32_t groups = collector.GroupCount();
  int32_t colour = 3;
  for (auto _ : state) {
    colour = colour == 3 ? 4 : 3;
    for (int32_t g = 1; g <= groups; ++g) collector.GetGroupRange(g)->Interior()->SetColorIndex(colour);
  }
  state.counters["groups"] = groups;
  const auto recoloured = platform.excel.Application()->Range("A1")->Interior()->ColorIndex();
  state.counters["colour"] = recoloured.IsNumber() ? recoloured.AsNumber() : -1;
}
BENCHMARK(BM_RecolourChequerboardGroups)->Unit(benchmark::kMillisecond);

// Collecting the 65536 cells one AddRange at a time, as the selection commands add cells.
void BM_CollectCellByCell(benchmark::State& state) {
  Platform platform;
  auto board = platform.Chequerboard(512, 256);
  auto areas = board->Areas();
  const int32_t count = areas->Count();
  std::vector<std::shared_ptr<kiravel::host::Range>> cells;
  for (int32_t i = 1; i <= count; ++i) cells.push_back(areas->Item(i));
  for (auto _ : state) {
    cls00TargetCells collector(platform.context);
    for (const auto& cell : cells) collector.AddRange(cell);
    benchmark::DoNotOptimize(collector.GroupCount());
  }
}
BENCHMARK(BM_CollectCellByCell)->Unit(benchmark::kMillisecond);

// Intersect(r, r) through the host on n single-cell areas given twice (Union keeps both copies):
// the overlaps go in time that grows as n log n.
void BM_IntersectWithItself(benchmark::State& state) {
  Platform platform;
  const int cells = static_cast<int>(state.range(0));
  auto board = platform.Chequerboard(cells / 128, 256);
  auto& app = *platform.excel.Application();
  auto twice = app.Union({board, board});
  for (auto _ : state) benchmark::DoNotOptimize(app.Intersect({twice, twice}));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IntersectWithItself)->RangeMultiplier(4)->Range(1024, 65536)->Complexity()->Unit(benchmark::kMillisecond);

// Command 6 on a selection of A1:Z2000 (52000 cells) with B2:C3 picked: every selected cell
// visited, 51996 kept and the selection rebuilt from them.
void BM_DeselectCellsInside(benchmark::State& state) {
  Platform platform;
  auto& sheet = *platform.excel.Model().ActiveSheet();
  std::string title = "Kiravel  選択解除－指定範囲内のセル";
  for (auto _ : state) {
    sheet.selection.cells = {{1, 1, 2000, 26}};
    platform.person.Input("B2:C3");
    benchmark::DoNotOptimize(kiravel::cls05CellsOperation(platform.context).EditSelection(title, 2));
  }
  state.counters["areas"] = static_cast<double>(sheet.selection.cells.size());
}
BENCHMARK(BM_DeselectCellsInside)->Unit(benchmark::kMillisecond);

// FindSpecialCells over a sheet whose used range is 512 rows x 256 columns (eight blocks of 64
// rows): a chequerboard of 65536 constants (too many areas: status 2) or a column of them.
void BM_FindSpecialCellsInBlocks(benchmark::State& state) {
  Platform platform;
  auto& sheet = *platform.excel.Model().ActiveSheet();
  const bool chequerboard = state.range(0) == 1;
  for (int row = 1; row <= 512; ++row) {
    if (chequerboard) {
      for (int column = 1 + (row + 1) % 2; column <= 256; column += 2) sheet.cells.Set({row, column}, {1.0, "", false, ""});
    } else {
      sheet.cells.Set({row, 3}, {1.0, "", false, ""});
    }
  }
  sheet.cells.Set({512, 256}, {1.0, "", false, ""});
  int32_t status = -1;
  for (auto _ : state) {
    auto found = kiravel::FindSpecialCells(platform.context, platform.excel.Application()->Cells(),
                                           kiravel::xl::xlCellTypeConstants, std::nullopt, status);
    benchmark::DoNotOptimize(found);
  }
  state.counters["status"] = status;
}
BENCHMARK(BM_FindSpecialCellsInBlocks)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
