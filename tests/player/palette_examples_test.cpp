#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "player/scenario_player.h"

namespace player {
namespace {

using nlohmann::json;

json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return json::parse(in);
}

json Play(const std::filesystem::path& path) {
  json transcript;
  std::string error;
  EXPECT_EQ(PlayScenario(ReadJson(path), transcript, error), kCompleted) << path << ": " << error;
  return transcript;
}

// The examples of the colour tools play to their end and show what their transcripts in
// expected/ show: the same events (dialogs with their palette labels, messages), the same
// workbooks (the cells' fills and borders) and the same settings. Regenerate one with
// kiravel play examples/TOOL/X.json --out examples/TOOL/expected/X.json and review the change.
TEST(PaletteExamples, PlayToTheirExpectedTranscripts) {
  int played = 0;
  for (const char* tool : {"colorstripe", "borderline", "changecolor"}) {
    const std::filesystem::path folder = std::filesystem::path("examples") / tool;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.path().extension() != ".json") continue;
      SCOPED_TRACE(entry.path().string());
      const json transcript = Play(entry.path());
      const json expected = ReadJson(folder / "expected" / entry.path().filename());
      EXPECT_EQ(transcript["events"], expected["events"]) << transcript["events"].dump(1);
      EXPECT_EQ(transcript["workbooks"], expected["workbooks"]) << transcript["workbooks"].dump(1);
      EXPECT_EQ(transcript["settings"], expected["settings"]);
      EXPECT_EQ(transcript["error"], nullptr);
      ++played;
    }
  }
  EXPECT_GE(played, 9);
}

// What a person reads off the palettes: which labels show, which is sunken, their colours.
TEST(PaletteExamples, TranscriptsShowThePaletteLabels) {
  const json change = Play("examples/changecolor/no_fill_to_red_undo.json");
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

  const json stripes = Play("examples/colorstripe/chequerboard_4x4.json");
  const json first = stripes["events"][0]["dialog"]["controls"];
  EXPECT_EQ(first["lbl055"]["backColor"], "#333399");
  EXPECT_EQ(first["lbl055"]["page"], 1);
  EXPECT_EQ(first["lblColor1"]["specialEffect"], 2);
}

}  // namespace
}  // namespace player
