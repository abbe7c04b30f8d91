// Workbook files: opening and saving a workbook of 100000 cells, and the whole job of
// `kiravel run` on it (open, colour stripes over A1:IV256 through the menu, save).
// bench/xlsx/compare runs the same job against openpyxl.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "addin/core/dsr_addin.h"
#include "sim/common/event_log.h"
#include "sim/common/scripted_person.h"
#include "sim/excel/sim_excel.h"
#include "sim/forms/dialog_session.h"
#include "sim/forms/sim_toolkit.h"
#include "sim/windows/sim_windows.h"
#include "sim/xlsx/xlsx_export.h"
#include "sim/xlsx/xlsx_import.h"

namespace {

namespace fs = std::filesystem;

// A1:IV390 and A391:FD391: numbers, a text in every seventh column, a formula every tenth row.
const std::string& CellsFile() {
  static const std::string file = [] {
    const std::string path = (fs::temp_directory_path() / "kiravel-bench-100000.xlsx").string();
    sim::excel::ExcelModel model;
    sim::excel::WorkbookModel& book = model.OpenWorkbook("cells.xlsx", "");
    sim::excel::SheetModel& sheet = book.AddSheet("Sheet1", sim::excel::SheetKind::Worksheet);
    sim::excel::CellEngine& engine = model.Cells();
    engine.BeginLoading();
    int count = 0;
    for (int row = 1; row <= 391; ++row) {
      for (int column = 1; column <= 256 && count < 100000; ++column, ++count) {
        const sim::excel::CellPos pos{row, column};
        if (column == 1 && row % 10 == 0) {
          engine.SetFormula(sheet.cells.Id(), pos,
                            "=SUM(B" + std::to_string(row) + ":E" + std::to_string(row) + ")");
        } else if (column % 7 == 0) {
          engine.SetText(sheet.cells.Id(), pos, "テキスト" + std::to_string(row));
        } else {
          engine.SetNumber(sheet.cells.Id(), pos, row * column);
        }
      }
    }
    engine.EndLoading();
    sim::xlsx::ExportXlsx(book, path);
    return path;
  }();
  return file;
}

void BM_Open100000Cells(benchmark::State& state) {
  for (auto _ : state) {
    sim::excel::ExcelModel model;
    benchmark::DoNotOptimize(sim::xlsx::ImportXlsx(model, CellsFile()).workbook);
  }
}
BENCHMARK(BM_Open100000Cells)->Unit(benchmark::kMillisecond);

void BM_Save100000Cells(benchmark::State& state) {
  sim::excel::ExcelModel model;
  const sim::xlsx::ImportResult opened = sim::xlsx::ImportXlsx(model, CellsFile());
  const std::string out = (fs::temp_directory_path() / "kiravel-bench-saved.xlsx").string();
  for (auto _ : state) sim::xlsx::ExportXlsx(*opened.workbook, out);
}
BENCHMARK(BM_Save100000Cells)->Unit(benchmark::kMillisecond);

void BM_OpenStripeSave(benchmark::State& state) {
  const std::string out = (fs::temp_directory_path() / "kiravel-bench-striped.xlsx").string();
  for (auto _ : state) {
    sim::EventLog log;
    sim::ScriptedPerson person;
    sim::windows::SimWindows windows{log, person};
    sim::forms::SimToolkit toolkit{windows.desktop};
    sim::excel::SimExcel excel(log, person, windows.desktop);
    sim::excel::WorkbookModel& book = *sim::xlsx::ImportXlsx(excel.Model(), CellsFile()).workbook;
    book.window.activeSheet->selection.cells = {sim::excel::Area{1, 1, 256, 256}};
    kiravel::dsrAddin addin(windows.Services(), &toolkit);
    addin.IDTExtensibility2_OnConnection(excel.Application());
    person.Dialog([](sim::DialogSession& d) {
      d.Pick("cboPattern", 3);
      d.Click("lblChange1");
      d.Click("lbl003");
      d.Click("lblChange2");
      d.Click("lbl006");
      d.Click("cmdOK");
    });
    excel.ClickMenu("Worksheet Menu Bar", {"Kiravel(&S)", "塗りわけ(&S)"});
    sim::xlsx::ExportXlsx(book, out);
  }
}
BENCHMARK(BM_OpenStripeSave)->Unit(benchmark::kMillisecond);

}  // namespace
