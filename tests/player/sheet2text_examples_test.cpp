#include <gtest/gtest.h>

#include "tests/player/example_files.h"

namespace player {
namespace {

using nlohmann::json;
using testing::PlayExample;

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
    const json transcript = PlayExample(std::filesystem::path("examples/sheet2text") / c.example);
    EXPECT_EQ(transcript["clipboard"], (json{{"text", c.text}}));
  }
}

}  // namespace
}  // namespace player
