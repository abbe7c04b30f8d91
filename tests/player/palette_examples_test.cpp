#include <gtest/gtest.h>

#include "tests/player/example_files.h"

namespace player {
namespace {

using nlohmann::json;
using testing::PlayExample;

// What a person reads off the palettes: which labels show, which is sunken, their colours.
TEST(PaletteExamples, TranscriptsShowThePaletteLabels) {
  const json change = PlayExample("examples/changecolor/no_fill_to_red_undo.json");
  json palettePage;
  for (const auto& event : change["events"]) {
    if (event.contains("dialog") && event["dialog"]["page"] == 1) palettePage = event["dialog"]["controls"];
  }
  ASSERT_TRUE(palettePage.is_object());
  EXPECT_EQ(palettePage["lbl000"]["visible"], true);
  EXPECT_EQ(palettePage["lbl006"]["visible"], true);
  EXPECT_EQ(palettePage["lbl003"]["visible"], false) << "no red cell in the selection";
  EXPECT_EQ(palettePage["lbl103"]["backColor"], "#FF0000");
  EXPECT_EQ(palettePage["lbl103"]["specialEffect"], 1);

  const json stripes = PlayExample("examples/colorstripe/chequerboard_4x4.json");
  const json first = stripes["events"][0]["dialog"]["controls"];
  EXPECT_EQ(first["lbl055"]["backColor"], "#333399");
  EXPECT_EQ(first["lbl055"]["page"], 1);
  EXPECT_EQ(first["lblColor1"]["specialEffect"], 2);
}

}  // namespace
}  // namespace player
