// cls00TargetCells and FindSpecialCells against the simulated Excel.

#include "addin/shared/cls00_target_cells.h"
#include "addin/shared/find_special_cells.h"
#include "sim/excel/api/api_objects.h"
#include "tests/addin/addin_fixture.h"

namespace kiravel::testing {
namespace {

using nlohmann::json;
using RangePtr = std::shared_ptr<host::Range>;

class TargetCellsTest : public AddinFixture {
 protected:
  void SetUp() override { Start(OneSheet()); }
  AddinContext& Context() { return addin->Context(); }
  RangePtr R(const std::string& reference) { return App().Range(reference); }
  // A range of the given areas on the active sheet, made without going through address text.
  RangePtr Areas(sim::excel::AreaList areas) {
    auto& model = Excel().Model();
    return sim::excel::MakeRange(model, *model.ActiveSheet(), std::move(areas));
  }
  // Single cells that never touch: every other column of every other row.
  static sim::excel::AreaList Isolated(int count, int width = 128) {
    sim::excel::AreaList cells;
    for (int i = 0; i < count; ++i) cells.push_back(sim::excel::Area::Cell(2 * (i / width) + 1, 2 * (i % width) + 1));
    return cells;
  }
};

TEST_F(TargetCellsTest, TwentySevenChunksMakeThreeGroupsAndTheThirdHoldsTheLastSeven) {
  cls00TargetCells collector(Context());
  const auto cells = Isolated(5000);
  std::size_t added = 0;
  while (collector.Chunks().size() < 26 || collector.Pending().empty()) collector.AddRange(Areas({cells[added++]}));
  ASSERT_EQ(collector.Chunks().size(), 26u);
  EXPECT_EQ(collector.GroupCount(), 3);
  ASSERT_EQ(collector.Chunks().size(), 27u);

  int64_t lastSeven = 0;
  for (std::size_t i = 20; i < 27; ++i) lastSeven += R(collector.Chunks()[i])->Count();
  auto group3 = collector.GetGroupRange(3);
  ASSERT_TRUE(group3);
  EXPECT_EQ(group3->Count(), lastSeven);
  EXPECT_EQ(collector.GetGroupRange(4), nullptr);
  EXPECT_EQ(collector.GetGroupRange(0), nullptr);
  EXPECT_EQ(collector.BuildRange()->Count(), static_cast<int32_t>(added));
  for (const std::string& chunk : collector.Chunks()) EXPECT_LE(chunk.size(), 255u);
}

TEST_F(TargetCellsTest, AnAddressStillFitsAt255CharactersAndClosesTheChunkAt256) {
  // ",E1:F1" ... five areas of 5 characters, 27 of 7 ("E11:F11"...) and ",H10": 250 pending.
  std::string pending;
  for (int row = 1; row <= 63; row += 2) pending += ",E" + std::to_string(row) + ":F" + std::to_string(row);
  pending += ",H10";
  for (const auto& [address, closes] : {std::pair{"J1:K2", false}, std::pair{"J1:K10", true}}) {
    cls00TargetCells collector(Context());
    collector.AddRange(R(pending.substr(1)));
    ASSERT_EQ(collector.Pending().size(), 250u);
    collector.AddRange(R(address));
    EXPECT_EQ(collector.Chunks().size(), closes ? 1u : 0u) << address;
    collector.FlushPending();
    EXPECT_EQ(collector.Chunks().front().size(), closes ? 249u : 255u) << address;
  }
}

TEST_F(TargetCellsTest, OverlapsAndTouchingCellsAreJoinedWhenAChunkCloses) {
  cls00TargetCells collector(Context());
  for (int i = 0; i < 60; ++i) collector.AddRange(R("A1:B2,B2:C3"));
  collector.AddRange(R("Z9"));
  EXPECT_EQ(collector.Chunks().front(), "A1:B1,A2:C2,B3:C3");
  EXPECT_EQ(collector.BuildRange()->Address(false, false), "A1:B1,A2:C2,B3:C3,Z9");
}

TEST_F(TargetCellsTest, BuildRangeGivesUpPast256GroupsOrPast8192Areas) {
  struct Case {
    int cells;
    int width;
    bool built;
  };
  for (const Case& c : {Case{8192, 64, true}, Case{8193, 64, false}, Case{150000, 128, false}}) {
    cls00TargetCells collector(Context());
    collector.AddRange(Areas(Isolated(c.cells, c.width)));
    auto built = collector.BuildRange();
    EXPECT_EQ(built != nullptr, c.built) << c.cells << " cells in " << collector.GroupCount() << " groups";
    if (built) {
      EXPECT_EQ(built->Areas()->Count(), c.cells);
    }
  }
  cls00TargetCells empty(Context());
  empty.AddRange(nullptr);
  EXPECT_EQ(empty.GroupCount(), 0);
  EXPECT_EQ(empty.BuildRange(), nullptr);
}

class FindSpecialCellsTest : public TargetCellsTest {
 protected:
  void SetUp() override {}
  RangePtr Find(const RangePtr& range, int32_t type, int32_t& status) {
    return FindSpecialCells(Context(), range, type, std::nullopt, status);
  }
};

TEST_F(FindSpecialCellsTest, SmallRangesAreSearchedAtOnceAndNeverAnswerCellsElsewhere) {
  Start(OneSheet({{"cells", {{"A1", 1}, {"B2", 2}, {"C3", "=A1"}}}}));
  int32_t status = -1;
  EXPECT_EQ(Find(R("A1"), xl::xlCellTypeConstants, status)->Address(false, false), "A1");
  EXPECT_EQ(status, kSpecialCellsFound);
  EXPECT_EQ(Find(R("B3"), xl::xlCellTypeConstants, status), nullptr) << "a single cell searches only itself";
  EXPECT_EQ(status, kSpecialCellsNone);
  EXPECT_EQ(Find(R("D1:F9"), xl::xlCellTypeConstants, status), nullptr) << "outside the used range";
  EXPECT_EQ(status, kSpecialCellsNone);
  EXPECT_EQ(Find(App().Cells(), xl::xlCellTypeFormulas, status)->Address(false, false), "C3");
  EXPECT_EQ(FindSpecialCells(Context(), App().Cells(), xl::xlCellTypeConstants, xl::xlNumbers, status)
                ->Address(false, false),
            "A1,B2");
}

TEST_F(FindSpecialCellsTest, LargeAreasAreSearchedInBlocksOfAtMost16384Cells) {
  EXPECT_EQ(SearchBlockRows(256), 64);
  EXPECT_EQ(SearchBlockRows(3), 5461);
  json cells = {{"IV200", 1}};
  for (const char* cell : {"A64", "B65", "IV128", "C129", "D1"}) cells[cell] = 2;
  Start(OneSheet({{"cells", cells}, {"formats", {{{"range", "A300"}, {"interior", {{"colorIndex", 3}}}}}}}));
  int32_t status = -1;
  auto found = Find(App().Cells(), xl::xlCellTypeConstants, status);
  EXPECT_EQ(status, kSpecialCellsFound);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Address(false, false), "D1,A64,B65,IV128,C129,IV200");
}

TEST_F(FindSpecialCellsTest, TooManyScatteredHitsGiveStatusTwo) {
  Start(OneSheet());
  auto& sheet = *Excel().Model().ActiveSheet();
  for (const auto& cell : Isolated(9000)) sheet.cells.Set(cell.TopLeft(), {1.0, "", false, ""});
  int32_t status = -1;
  EXPECT_EQ(Find(App().Cells(), xl::xlCellTypeConstants, status), nullptr);
  EXPECT_EQ(status, kSpecialCellsTooMany);
}

}  // namespace
}  // namespace kiravel::testing
