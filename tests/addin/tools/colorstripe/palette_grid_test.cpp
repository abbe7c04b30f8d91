// The palette grid the three colour dialogs share.

#include "addin/shared/palette_grid.h"

#include <gtest/gtest.h>

#include <set>

#include "sim/common/event_log.h"
#include "sim/common/scripted_person.h"
#include "sim/forms/sim_toolkit.h"
#include "sim/windows/sim_windows.h"

namespace kiravel {
namespace {

TEST(PaletteGridTest, EveryColourHasOneSquareAndTheChartRowsLieBelowTheLine) {
  std::set<int32_t> seen;
  for (const auto& row : kPaletteGrid) seen.insert(row.begin(), row.end());
  EXPECT_EQ(seen.size(), 56u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 56);

  sim::EventLog log;
  sim::ScriptedPerson person;
  sim::windows::SimWindows windows{log, person};
  sim::forms::SimToolkit toolkit{windows.desktop};
  forms::UserForm form(toolkit, "frmTest");
  const PaletteGrid grid(form, "lblColor");
  const PaletteGridPlace place{10, 20, 12, 3, 6};
  grid.LayOut(place);
  struct Case {
    int32_t colorIndex;
    double left, top;
  };
  // Row 1 starts with 1 and ends with 56; 2 closes row 5; 17 opens row 6 after the separator.
  for (const Case c : {Case{1, 10, 20}, Case{56, 10 + 7 * 15, 20}, Case{2, 10 + 7 * 15, 20 + 4 * 15},
                       Case{17, 10, 20 + 5 * 15 + 6}, Case{32, 10 + 7 * 15, 20 + 6 * 15 + 6}}) {
    const forms::Label& label = grid.Label(c.colorIndex);
    EXPECT_EQ(label.Name(), "lblColor" + TwoDigits(c.colorIndex));
    EXPECT_DOUBLE_EQ(label.Left(), c.left) << c.colorIndex;
    EXPECT_DOUBLE_EQ(label.Top(), c.top) << c.colorIndex;
    EXPECT_DOUBLE_EQ(label.Width(), 12);
  }
  const double line = PaletteGrid::SeparatorTop(place);
  EXPECT_GT(line, grid.Label(2).Top() + 12);
  EXPECT_LT(line, grid.Label(17).Top());
  EXPECT_THROW(grid.Label(57), HostError);
}

}  // namespace
}  // namespace kiravel
