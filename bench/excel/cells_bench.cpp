// Cells through the object model at office-sheet sizes: one full recalculation (Application.
// Calculate) of 20000 formula cells entered through Range.FormulaR1C1, SpecialCells of those
// formulas, and a cut of a 1000-row block that 20000 formulas refer to.

#include <benchmark/benchmark.h>

#include <memory>

#include "addin/core/host/application.h"
#include "sim/excel/api/api_objects.h"
#include "sim/excel/fixture.h"

namespace sim::excel {
namespace {

namespace host = kiravel::host;
namespace xl = kiravel::xl;

constexpr int kRows = 1000;

// Column A holds 1..1000; columns B:U (20 x 1000 formulas) each work on the column before and
// on column A, as an office sheet computes across its rows.
struct FormulaSheet {
  ExcelModel model;
  std::shared_ptr<host::Application> app;

  FormulaSheet() {
    LoadFixture(model, {{"excel", {{"calculation", "manual"}}}, {"workbooks", {{{"name", "Book1.xls"}}}}});
    app = MakeApplication(model);
    for (int row = 1; row <= kRows; ++row) app->Range("A" + std::to_string(row))->SetValue(row);
    const char* kinds[] = {"=RC[-1]*2+RC1", "=SUM(R1C1:R3C1)+RC[-1]", "=IF(RC[-1]>500,RC[-1]/3,RC1)",
                           "=ROUND(RC[-1]/7,2)"};
    for (int column = 2; column <= 21; ++column) {
      const char letter = static_cast<char>('A' + column - 1);
      std::string address(1, letter);
      address.append("1:").append(1, letter).append(std::to_string(kRows));
      app->Range(address)->SetFormulaR1C1(kinds[(column - 2) % 4]);
    }
  }
};

void BM_CalculateSheetOf20000Formulas(benchmark::State& state) {
  FormulaSheet sheet;
  for (auto _ : state) {
    sheet.app->Calculate();
    benchmark::DoNotOptimize(sheet.app->Range("U500")->Value());
  }
  state.counters["formulas"] = 20000;
}
BENCHMARK(BM_CalculateSheetOf20000Formulas)->Unit(benchmark::kMillisecond);

void BM_SpecialCellsOf20000Formulas(benchmark::State& state) {
  FormulaSheet sheet;
  auto cells = sheet.app->Cells();
  for (auto _ : state) {
    benchmark::DoNotOptimize(cells->SpecialCells(xl::xlCellTypeFormulas, xl::xlNumbers)->Count());
  }
}
BENCHMARK(BM_SpecialCellsOf20000Formulas)->Unit(benchmark::kMillisecond);

void BM_CutBlockThat20000FormulasReferTo(benchmark::State& state) {
  FormulaSheet sheet;
  auto there = sheet.app->Range("A1:A1000");
  auto back = sheet.app->Range("Z1:Z1000");
  for (auto _ : state) {
    there->Cut(*sheet.app->Range("Z1"));
    back->Cut(*sheet.app->Range("A1"));
  }
}
BENCHMARK(BM_CutBlockThat20000FormulasReferTo)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sim::excel
