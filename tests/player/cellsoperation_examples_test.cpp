// The selection-editing and last-cell examples play to their end and give the transcripts
// beside them (regenerate one with: kiravel play examples/cellsoperation/X.json --out
// examples/cellsoperation/expected/X.json, and review the difference).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "player/scenario_player.h"

namespace player {
namespace {

using nlohmann::json;

json ReadJsonFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return json::parse(in);
}

TEST(CellsOperationExamples, PlayToTheirExpectedTranscripts) {
  const std::filesystem::path folder = "examples/cellsoperation";
  int played = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().string());
    json transcript;
    std::string error;
    EXPECT_EQ(PlayScenario(ReadJsonFile(entry.path()), transcript, error), kCompleted) << error;
    const auto expected = folder / "expected" / entry.path().filename();
    ASSERT_TRUE(std::filesystem::exists(expected));
    EXPECT_EQ(transcript, ReadJsonFile(expected)) << transcript.dump(2);
    ++played;
  }
  EXPECT_GT(played, 0);
}

}  // namespace
}  // namespace player
