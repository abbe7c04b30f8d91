// kiravel.exe, the player built for Windows: plays a scenario against the simulated Excel and
// Windows as on Linux, or with --com through the real Quorvane.dll over COM.
//
//   kiravel play SCENARIO.json [--out TRANSCRIPT.json] [--com | --dispatch]
//
// --dispatch keeps the add-in in the player but reaches the simulated Excel through
// IDispatch, the bridge and the add-in's host adapters.

#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "player/play_command.h"
#include "player/scenario_player.h"
#include "win32/player/com_scenario_player.h"

namespace {

int Usage() {
  std::cerr << "usage: kiravel play SCENARIO.json [--out TRANSCRIPT.json] [--com | --dispatch]\n";
  return player::kInvalidScenario;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || std::string(argv[1]) != "play") return Usage();
  const std::string scenarioPath = argv[2];
  std::string outPath;
  bool throughCom = false;
  bool throughDispatch = false;
  for (int i = 3; i < argc; ++i) {
    if (std::string(argv[i]) == "--out" && i + 1 < argc) {
      outPath = argv[++i];
    } else if (std::string(argv[i]) == "--com") {
      throughCom = true;
    } else if (std::string(argv[i]) == "--dispatch") {
      throughDispatch = true;
    } else {
      return Usage();
    }
  }

  nlohmann::json scenario;
  if (!player::ReadScenarioFile(scenarioPath, scenario)) return player::kInvalidScenario;
  if (throughCom && throughDispatch) return Usage();
  if ((throughCom || throughDispatch) && scenario.is_object() && scenario.contains("run")) {
    std::cerr << scenarioPath
              << ": a setup scenario runs no add-in: --com and --dispatch play workbook "
                 "scenarios only\n";
    return player::kInvalidScenario;
  }

  namespace windows_player = kiravel::win32::player;
  nlohmann::json transcript;
  std::string error;
  const int status =
      throughCom        ? windows_player::PlayScenarioThroughCom(scenario, transcript, error)
      : throughDispatch ? windows_player::PlayScenarioThroughDispatch(scenario, transcript, error)
                        : player::PlayAnyScenario(scenario, transcript, error);
  return player::FinishPlay(status, transcript, error, scenarioPath, outPath);
}
