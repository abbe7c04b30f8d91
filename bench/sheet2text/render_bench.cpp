// Rendering the largest selection the command accepts: 200 visible rows by 20 columns, with
// merged areas across rows and columns, multi-line and folded texts, numbers, dates and
// full-width texts, measured through the code page 932 codec.

#include <benchmark/benchmark.h>

#include "addin/shared/ansi_text.h"
#include "addin/tools/sheet2text/sheet_renderer.h"
#include "sim/windows/sim_text_codec.h"

namespace {

using namespace kiravel::sheet2text;

SheetSnapshot FullSelection() {
  SheetSnapshot snapshot;
  SelectionShape& shape = snapshot.shape;
  shape.firstRow = 1;
  shape.firstColumn = 1;
  shape.rows = kMaxVisibleRows;
  shape.columns = kMaxVisibleColumns;
  shape.rowShown.assign(static_cast<std::size_t>(shape.rows + 1), true);
  shape.columnShown.assign(static_cast<std::size_t>(shape.columns + 1), true);
  snapshot.ResizeForShape();
  const char* const texts[] = {"1,234", "2024/1/5", "見出しの長いテキスト", "a\nb\nc",
                               "TRUE",  "12.5%",    "ｶﾀｶﾅと漢字とABC",      ""};
  for (int32_t i = 1; i <= shape.rows; ++i) {
    for (int32_t j = 1; j <= shape.columns; ++j) {
      SnapshotCell& cell = snapshot.Cell(i, j);
      cell.text = texts[(i * 7 + j) % 8];
      cell.valueKind = cell.text == "TRUE" ? ValueKind::Boolean : ValueKind::Other;
    }
  }
  // A 2 x 3 merged block every few rows, and a tall one down the first column.
  for (int32_t i = 2; i + 1 <= shape.rows; i += 5) {
    for (int32_t j = 3; j + 2 <= shape.columns; j += 6) {
      for (int32_t di = 0; di < 2; ++di) {
        for (int32_t dj = 0; dj < 3; ++dj) {
          SnapshotCell& cell = snapshot.Cell(i + di, j + dj);
          cell.mergeHead = di == 0 && dj == 0;
          cell.mergeRows = 2;
          cell.mergeColumns = 3;
        }
      }
      snapshot.Cell(i, j).text = "結合したセル\n二行目\n三行目\n四行目";
      snapshot.Cell(i, j).verticalAlignment = kiravel::xl::xlVAlignCenter;
    }
  }
  for (int32_t i = 1; i <= 10; ++i) {
    snapshot.Cell(i, 1).mergeHead = i == 1;
    snapshot.Cell(i, 1).mergeRows = 10;
  }
  snapshot.Cell(1, 1).text = "縦に十行の結合";
  return snapshot;
}

void BM_RenderFullSelection(benchmark::State& state) {
  const SheetSnapshot snapshot = FullSelection();
  sim::windows::SimTextCodec codec;
  std::size_t bytes = 0;
  for (auto _ : state) {
    // A new measurer per run, as each command run starts with no remembered widths.
    TextWidth widths(
        [&codec](const std::string& text) { return kiravel::AnsiByteLength(codec, text); });
    const std::string text = RenderSheetText(snapshot, OutputType::HeadersFramed, widths);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["output_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_RenderFullSelection)->Unit(benchmark::kMillisecond);

void BM_ConvertToCodePage932(benchmark::State& state) {
  const SheetSnapshot snapshot = FullSelection();
  sim::windows::SimTextCodec codec;
  TextWidth widths(
      [&codec](const std::string& text) { return kiravel::AnsiByteLength(codec, text); });
  const std::string text = RenderSheetText(snapshot, OutputType::HeadersFramed, widths);
  for (auto _ : state) benchmark::DoNotOptimize(codec.Utf8ToAnsi(text));
}
BENCHMARK(BM_ConvertToCodePage932)->Unit(benchmark::kMillisecond);

}  // namespace
