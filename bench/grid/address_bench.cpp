// One group of cls00TargetCells: ten chunks of up to 255 characters of relative A1 addresses,
// formatted and parsed back.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "sim/excel/grid/address.h"

namespace sim::excel {
namespace {

const AddressOptions kRelativeA1{false, false, RefStyle::A1, {1, 1}};

// Ten lists of scattered two-cell areas (B1000:C1001 and the like), each filling one chunk.
std::vector<AreaList> TenChunks() {
  std::vector<AreaList> chunks(10);
  int row = 1000;
  for (AreaList& chunk : chunks) {
    while (FormatAreas(chunk, kRelativeA1, std::string::npos).size() < 240) {
      const int column = 1 + (row * 7) % 250;
      chunk.push_back({row, column, row + 1, column + 1});
      row += 3;
    }
  }
  return chunks;
}

void BM_FormatTenChunks(benchmark::State& state) {
  const std::vector<AreaList> chunks = TenChunks();
  for (auto _ : state) {
    for (const AreaList& chunk : chunks) benchmark::DoNotOptimize(FormatAreas(chunk, kRelativeA1));
  }
}
BENCHMARK(BM_FormatTenChunks)->Unit(benchmark::kMicrosecond);

void BM_ParseTenChunks(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const AreaList& chunk : TenChunks()) texts.push_back(FormatAreas(chunk, kRelativeA1));
  for (auto _ : state) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(ParseReference(text, RefStyle::A1));
  }
  state.counters["chars_per_chunk"] = static_cast<double>(texts.front().size());
}
BENCHMARK(BM_ParseTenChunks)->Unit(benchmark::kMicrosecond);

void BM_ParseTenChunksR1C1(benchmark::State& state) {
  const AddressOptions relative{false, false, RefStyle::R1C1, {1000, 100}};
  std::vector<std::string> texts;
  for (const AreaList& chunk : TenChunks()) texts.push_back(FormatAreas(chunk, relative));
  for (auto _ : state) {
    for (const std::string& text : texts) {
      benchmark::DoNotOptimize(ParseReference(text, RefStyle::R1C1, relative.relativeTo));
    }
  }
}
BENCHMARK(BM_ParseTenChunksR1C1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sim::excel
