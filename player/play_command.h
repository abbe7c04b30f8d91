#pragma once
// What every build of `kiravel play` does around playing: reading the scenario file within its
// bounds, and writing the transcript with the messages a person reads on standard error.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace player {

// Fills scenario, or tells on standard error why the file cannot be played and answers false.
bool ReadScenarioFile(const std::string& scenarioPath, nlohmann::json& scenario);

// Ends a play that answered status: the transcript to outPath (standard output when empty),
// the error to standard error; answers the exit status.
int FinishPlay(int status, const nlohmann::json& transcript, const std::string& error,
               const std::string& scenarioPath, const std::string& outPath);

}  // namespace player
