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
