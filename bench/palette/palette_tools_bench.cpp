// The colour tools end to end through the menu: a 256 x 256 chequerboard painted by colour
// stripes, and 65536 cells recoloured by the cell colour change (scan, collect, recolour).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "addin/core/dsr_addin.h"
#include "sim/common/event_log.h"
#include "sim/common/scripted_person.h"
#include "sim/excel/fixture.h"
#include "sim/excel/sim_excel.h"
#include "sim/forms/dialog_session.h"
#include "sim/forms/sim_toolkit.h"
#include "sim/windows/sim_windows.h"

namespace {

struct Platform {
  sim::EventLog log;
  sim::ScriptedPerson person;
  sim::windows::SimWindows windows{log, person};
  sim::forms::SimToolkit toolkit{windows.desktop};
  std::unique_ptr<sim::excel::SimExcel> excel;
  std::unique_ptr<kiravel::dsrAddin> addin;

  explicit Platform(const std::string& selection) {
    excel = std::make_unique<sim::excel::SimExcel>(log, person, windows.desktop);
    sim::excel::LoadFixture(excel->Model(),
                            {{"workbooks", {{{"name", "Book1.xls"}, {"sheets", {{{"name", "Sheet1"}, {"selection", selection}}}}}}}});
    addin = std::make_unique<kiravel::dsrAddin>(windows.Services(), &toolkit);
    addin->IDTExtensibility2_OnConnection(excel->Application());
  }
  void Click(const std::string& caption) { excel->ClickMenu("Worksheet Menu Bar", {"Kiravel(&S)", caption}); }
  double ColorIndex(const std::string& cell) { return excel->Application()->Range(cell)->Interior()->ColorIndex().AsNumber(); }
};

void BM_PaintChequerboard256(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Platform platform("A1:IV256");
    platform.person.Dialog([](sim::DialogSession& d) {
      d.Pick("cboPattern", 3);
      d.Click("lblChange1");
      d.Click("lbl003");
      d.Click("lblChange2");
      d.Click("lbl006");
      d.Click("cmdOK");
    });
    state.ResumeTiming();
    platform.Click("塗りわけ(&S)");
    state.PauseTiming();
    if (platform.ColorIndex("A1") != 3 || platform.ColorIndex("B1") != 6 || platform.ColorIndex("IV256") != 3) {
      state.SkipWithError("the chequerboard was not painted");
    }
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PaintChequerboard256)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ChangeColorOf65536Cells(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Platform platform("A1:IV256");
    platform.person.Dialog([](sim::DialogSession& d) {
      d.Click("lbl000");
      d.Click("lbl103");
      d.Click("cmdChange");
      d.Click("cmdClose");
    });
    state.ResumeTiming();
    platform.Click("セル色変更(&C)");
    state.PauseTiming();
    if (platform.ColorIndex("A1:IV256") != 3) state.SkipWithError("the cells were not recoloured");
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ChangeColorOf65536Cells)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
