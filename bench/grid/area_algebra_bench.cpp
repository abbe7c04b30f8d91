// Range algebra on thousands of areas: Intersect(r, r) as cls00TargetCells and SpecialCells
// results need it, and Intersect of two large lists.

#include <benchmark/benchmark.h>

#include <random>

#include "sim/excel/grid/area_algebra.h"

namespace sim::excel {
namespace {

// Every other cell of A1:IV256: 32768 single-cell areas, none of which merge.
AreaList Chequerboard() {
  AreaList areas;
  for (int row = 1; row <= 256; ++row) {
    for (int column = 1 + (row % 2); column <= kMaxColumns; column += 2) {
      areas.push_back(Area::Cell(row, column));
    }
  }
  return areas;
}

// Areas of up to 4 x 4 cells scattered over count / 5 rows (10000 areas: the first 2000 rows),
// many of them overlapping.
AreaList RandomSmallAreas(int count, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> row(1, std::min(count / 5, kMaxRows - 3));
  std::uniform_int_distribution<int> column(1, kMaxColumns), size(0, 3);
  AreaList areas;
  for (int i = 0; i < count; ++i) {
    const int top = row(random), left = column(random);
    areas.push_back({top, left, top + size(random), std::min(left + size(random), kMaxColumns)});
  }
  return areas;
}

void BM_IntersectSelfChequerboard(benchmark::State& state) {
  const AreaList r = Chequerboard();
  for (auto _ : state) benchmark::DoNotOptimize(Intersect(r, r));
  state.counters["areas_in"] = static_cast<double>(r.size());
  state.counters["areas_out"] = static_cast<double>(Intersect(r, r).size());
}
BENCHMARK(BM_IntersectSelfChequerboard)->Unit(benchmark::kMillisecond);

void BM_IntersectSelfRandomSmallAreas(benchmark::State& state) {
  const AreaList r = RandomSmallAreas(static_cast<int>(state.range(0)), 1);
  for (auto _ : state) benchmark::DoNotOptimize(Intersect(r, r));
  state.counters["areas_out"] = static_cast<double>(Intersect(r, r).size());
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IntersectSelfRandomSmallAreas)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Complexity(benchmark::oNLogN)
    ->Unit(benchmark::kMillisecond);

void BM_IntersectTwoRandomLists(benchmark::State& state) {
  const AreaList a = RandomSmallAreas(10000, 2);
  const AreaList b = RandomSmallAreas(10000, 3);
  for (auto _ : state) benchmark::DoNotOptimize(Intersect(a, b));
  state.counters["areas_out"] = static_cast<double>(Intersect(a, b).size());
}
BENCHMARK(BM_IntersectTwoRandomLists)->Unit(benchmark::kMillisecond);

void BM_SubtractChequerboardFromBlock(benchmark::State& state) {
  const AreaList r = Chequerboard();
  for (auto _ : state) benchmark::DoNotOptimize(Subtract({1, 1, 256, kMaxColumns}, r));
}
BENCHMARK(BM_SubtractChequerboardFromBlock)->Unit(benchmark::kMillisecond);

// The everyday call: one area against another (a cell against the used range and the like).
void BM_IntersectTwoAreas(benchmark::State& state) {
  const AreaList a{{3, 2, 400, 20}};
  const AreaList b{{100, 10, 5000, 40}};
  for (auto _ : state) benchmark::DoNotOptimize(Intersect(a, b));
}
BENCHMARK(BM_IntersectTwoAreas);

void BM_IntersectFewAreas(benchmark::State& state) {
  const AreaList a{{3, 2, 400, 20}, {500, 1, 500, kMaxColumns}, Area::Cell(7, 7)};
  const AreaList b{{100, 10, 5000, 40}, {1, 5, kMaxRows, 5}};
  for (auto _ : state) benchmark::DoNotOptimize(Intersect(a, b));
}
BENCHMARK(BM_IntersectFewAreas);

}  // namespace
}  // namespace sim::excel
