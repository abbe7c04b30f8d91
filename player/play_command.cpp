#include "player/play_command.h"

#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "player/scenario_player.h"
#include "player/scenario_text.h"

namespace player {

bool ReadScenarioFile(const std::string& scenarioPath, nlohmann::json& scenario) {
  std::ifstream in(scenarioPath, std::ios::binary);
  if (!in) {
    std::cerr << scenarioPath << ": cannot be read\n";
    return false;
  }
  // Read no further than one piece beyond the limit: enough to refuse a file that is too large.
  std::string scenarioText;
  std::string piece(1 << 16, '\0');
  while (scenarioText.size() <= kMaxScenarioBytes &&
         in.read(piece.data(), static_cast<std::streamsize>(piece.size())).gcount() > 0) {
    scenarioText.append(piece, 0, static_cast<size_t>(in.gcount()));
  }
  std::string readError;
  if (!ReadScenarioText(scenarioText, scenario, readError)) {
    std::cerr << scenarioPath << ": " << readError << "\n";
    return false;
  }
  return true;
}

int FinishPlay(int status, const nlohmann::json& transcript, const std::string& error,
               const std::string& scenarioPath, const std::string& outPath) {
  if (status == kInvalidScenario) {
    std::cerr << scenarioPath << ": " << error << "\n";
    return status;
  }
  const std::string text = transcript.dump(2) + "\n";
  if (outPath.empty()) {
    std::cout << text;
  } else {
    std::ofstream out(outPath, std::ios::binary);
    out << text;
    if (!out) {
      std::cerr << outPath << ": cannot be written\n";
      return kUnfinished;
    }
  }
  if (status == kUnfinished && transcript["error"].is_string()) {
    std::cerr << scenarioPath << ": " << transcript["error"].get<std::string>() << "\n";
  }
  return status;
}

}  // namespace player
