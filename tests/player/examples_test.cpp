// Every example scenario under examples/ plays to its end, and where a reviewed transcript
// stands beside it in expected/, gives exactly that transcript. Regenerate transcripts with
// scripts/regen-examples and review the difference before committing it.

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/player/example_files.h"

namespace player {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::ReadJson;

std::vector<fs::path> Examples() {
  std::vector<fs::path> found;
  for (const auto& entry : fs::recursive_directory_iterator("examples")) {
    const fs::path& path = entry.path();
    if (path.extension() == ".json" && path.parent_path().filename() != "expected") {
      found.push_back(path);
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(Examples, PlayToTheEndAndGiveTheirReviewedTranscripts) {
  const auto examples = Examples();
  ASSERT_FALSE(examples.empty());
  for (const fs::path& example : examples) {
    SCOPED_TRACE(example.string());
    json transcript;
    std::string error;
    EXPECT_EQ(PlayAnyScenario(ReadJson(example), transcript, error), kCompleted)
        << error << transcript["error"];
    const fs::path expected = example.parent_path() / "expected" / example.filename();
    if (fs::exists(expected)) {
      EXPECT_EQ(transcript, ReadJson(expected)) << transcript.dump(2);
    }
  }
}

}  // namespace
}  // namespace player
