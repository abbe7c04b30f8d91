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

// Every sheet-to-text example plays to its end and shows what its transcript in expected/ shows:
// the same events and the same clipboard (regenerate one with: kiravel play
// examples/sheet2text/X.json --out examples/sheet2text/expected/X.json, and review the
// difference).
TEST(Sheet2TextExamples, PlayToTheirExpectedEventsAndClipboard) {
  const std::filesystem::path folder = "examples/sheet2text";
  int played = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().string());
    const json transcript = Play(entry.path());
    const auto expectedPath = folder / "expected" / entry.path().filename();
    ASSERT_TRUE(std::filesystem::exists(expectedPath));
    const json expected = ReadJson(expectedPath);
    EXPECT_EQ(transcript["events"], expected["events"]) << transcript["events"].dump(2);
    EXPECT_EQ(transcript["clipboard"], expected["clipboard"]) << transcript["clipboard"].dump();
    EXPECT_EQ(transcript["error"], expected["error"]);
    ++played;
  }
  EXPECT_GT(played, 0);
}

TEST(Sheet2TextExamples, WorkedExamplesAreOnTheClipboardByteForByte) {
  struct Case {
    const char* example;
    const char* text;
  };
  const Case cases[] = {
      {"b2_type1.json", "┌─┬────┐\r\n│  │   B    │\r\n├─┼────┤\r\n│ 2│        │\r\n└─┴────┘\r\n"},
      {"b2_type2.json", "  │   B    │\r\n─┼────┤\r\n 2│        │\r\n─┴────┘\r\n"},
      {"b2_type3.json", "┌────┐\r\n│        │\r\n└────┘\r\n"},
      {"merged_columns_type1.json",
       "┌─┬────┬────┐\r\n│  │   B    │   C    │\r\n├─┼────┴────┤\r\n"
       "│ 2│AB                │\r\n├─┼────┬────┤\r\n│ 3│        │        │\r\n"
       "└─┴────┴────┘\r\n"},
      {"merged_columns_type3.json",
       "┌─────────┐\r\n│AB                │\r\n├────┬────┤\r\n│        │        │\r\n"
       "└────┴────┘\r\n"},
      {"merged_rows_bottom.json",
       "┌─┬────┬────┐\r\n│  │   B    │   C    │\r\n├─┼────┼────┤\r\n"
       "│ 2│        │        │\r\n├─┤        ├────┤\r\n│ 3│X       │        │\r\n"
       "└─┴────┴────┘\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.example);
    const json transcript = Play(std::filesystem::path("examples/sheet2text") / c.example);
    EXPECT_EQ(transcript["clipboard"], (json{{"text", c.text}}));
  }
}

}  // namespace
}  // namespace player
