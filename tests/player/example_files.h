#pragma once
// Reading example scenarios and transcripts, and playing an example that must run to its end.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "player/scenario_player.h"

namespace player::testing {

inline nlohmann::json ReadJson(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return nlohmann::json::parse(in);
}

// The transcript of an example that plays to its end (a test failure otherwise).
inline nlohmann::json PlayExample(const std::filesystem::path& path) {
  nlohmann::json transcript;
  std::string error;
  EXPECT_EQ(PlayAnyScenario(ReadJson(path), transcript, error), kCompleted)
      << path << ": " << error << transcript["error"];
  return transcript;
}

}  // namespace player::testing
