// The cell engine's map of a sheet's cells: cells in and out in any order, walks row by row,
// blocks taken out at once, the bounding area, and contents staying where they are.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "sim/excel/formula/cell_map.h"

namespace sim::excel {
namespace {

StoredCell Number(double value) {
  StoredCell cell;
  cell.number = value;
  return cell;
}

std::vector<CellPos> Walk(const CellMap& map, const Area& area) {
  std::vector<CellPos> cells;
  map.ForEachIn(area, [&](CellPos pos, const StoredCell& content) {
    EXPECT_EQ(content.number, pos.row * 1000 + pos.column) << pos.row << "," << pos.column;
    cells.push_back(pos);
  });
  return cells;
}

// The map against a plain ordered set, after cells went in and out at random over the whole grid.
TEST(CellMapTest, AgreesWithAnOrderedSetThroughRandomChanges) {
  CellMap map;
  std::set<CellPos> expected;
  std::mt19937 random(11);
  auto anyCell = [&] {
    // Mostly a small corner (rows share cells), now and then anywhere up to the last cell.
    if (random() % 8 == 0)
      return CellPos{static_cast<int>(random() % kMaxRows) + 1, static_cast<int>(random() % kMaxColumns) + 1};
    return CellPos{static_cast<int>(random() % 40) + 1, static_cast<int>(random() % 12) + 1};
  };
  for (int step = 0; step < 4000; ++step) {
    const CellPos cell = anyCell();
    if (random() % 3 == 0) {
      map.Erase(cell);
      expected.erase(cell);
    } else {
      map.Set(cell, Number(cell.row * 1000 + cell.column));
      expected.insert(cell);
    }
    if (step % 500 == 0) {
      const int top = static_cast<int>(random() % 30) + 1;
      const int left = static_cast<int>(random() % 10) + 1;
      const Area block{top, left, top + 5, left + 3};
      map.EraseIn(block, [&](CellPos pos, const StoredCell&) { EXPECT_TRUE(expected.erase(pos)) << pos.row; });
      EXPECT_FALSE(map.AnyIn(block));
    }
  }
  EXPECT_EQ(Walk(map, Area::WholeSheet()), std::vector<CellPos>(expected.begin(), expected.end()));
  EXPECT_EQ(map.size(), expected.size());
  const Area window{5, 3, 30, 8};
  std::vector<CellPos> inside;
  for (const CellPos& cell : expected) {
    if (window.Contains(cell)) inside.push_back(cell);
  }
  EXPECT_EQ(Walk(map, window), inside);
  for (const CellPos& cell : {CellPos{1, 1}, CellPos{40, 12}, CellPos{kMaxRows, kMaxColumns}})
    EXPECT_EQ(map.FindCell(cell) != nullptr, expected.count(cell) == 1);

  Area bounds{kMaxRows, kMaxColumns, 1, 1};
  for (const CellPos& cell : expected) {
    bounds = {std::min(bounds.top, cell.row), std::min(bounds.left, cell.column),
              std::max(bounds.bottom, cell.row), std::max(bounds.right, cell.column)};
  }
  EXPECT_EQ(map.Bounds(), bounds);
  map.Clear();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.Bounds(), std::nullopt);
}

TEST(CellMapTest, BoundsShrinkAsTheOutermostCellsGo) {
  CellMap map;
  EXPECT_EQ(map.Bounds(), std::nullopt);
  map.Set({3, 5}, Number(1));
  map.Set({70, 2}, Number(2));
  map.Set({65536, 256}, Number(3));
  EXPECT_EQ(map.Bounds(), (Area{3, 2, 65536, 256}));
  map.Erase({65536, 256});
  EXPECT_EQ(map.Bounds(), (Area{3, 2, 70, 5}));
  map.EraseIn({1, 1, 69, 256}, [](CellPos, const StoredCell&) {});
  EXPECT_EQ(map.Bounds(), (Area{70, 2, 70, 2}));
  EXPECT_TRUE(map.AnyIn(Area::Cell(70, 2)));
  EXPECT_FALSE(map.AnyIn({1, 1, 69, 256}));
}

// Formulas hold on to the cells they read while others come and go around them.
TEST(CellMapTest, ACellStaysWhereItIsWhileOthersComeAndGo) {
  CellMap map;
  StoredCell& kept = map.Set({10, 10}, Number(10010));
  const StoredCell* before = &kept;
  for (int column = kMaxColumns; column >= 1; --column) {
    if (column != 10) map.Set({10, column}, Number(10000 + column));
  }
  for (int row = 1; row <= 3000; ++row) map.Set({row, 1}, Number(row * 1000 + 1));
  map.EraseIn({10, 11, 10, kMaxColumns}, [](CellPos, const StoredCell&) {});
  EXPECT_EQ(map.FindCell({10, 10}), before);
  EXPECT_EQ(before->number, 10010);
  map.Set({10, 10}, Number(7));  // replacing the content keeps its place too
  EXPECT_EQ(map.FindCell({10, 10}), before);
  EXPECT_EQ(before->number, 7);
}

}  // namespace
}  // namespace sim::excel
