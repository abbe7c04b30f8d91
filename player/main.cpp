// kiravel: plays a scenario against the simulated Excel and Windows and writes its transcript.
//
//   kiravel play SCENARIO.json [--out TRANSCRIPT.json] [--files DIR]
//   kiravel run BOOK.xlsx --select RANGE --command CAPTION ... -o OUT.xlsx (player/run_command.h)

#include <filesystem>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "player/play_command.h"
#include "player/run_command.h"
#include "player/scenario_player.h"

namespace {

int Usage() {
  std::cerr << "usage: kiravel play SCENARIO.json [--out TRANSCRIPT.json] [--files DIR]\n"
               "       kiravel run BOOK.xlsx --select RANGE --command CAPTION ... -o OUT.xlsx\n";
  return player::kInvalidScenario;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "run") return player::RunCommand(argc - 2, argv + 2);
  if (argc < 3 || std::string(argv[1]) != "play") return Usage();
  const std::string scenarioPath = argv[2];
  std::string outPath;
  player::PlayOptions options;
  for (int i = 3; i < argc; ++i) {
    if (std::string(argv[i]) == "--out" && i + 1 < argc) {
      outPath = argv[++i];
    } else if (std::string(argv[i]) == "--files" && i + 1 < argc) {
      options.filesFolder = argv[++i];
    } else {
      return Usage();
    }
  }

  nlohmann::json scenario;
  if (!player::ReadScenarioFile(scenarioPath, scenario)) return player::kInvalidScenario;
  nlohmann::json transcript;
  std::string error;
  options.scenarioFolder = std::filesystem::path(scenarioPath).parent_path().string();
  const int status = player::PlayAnyScenario(scenario, transcript, error, options);
  return player::FinishPlay(status, transcript, error, scenarioPath, outPath);
}
