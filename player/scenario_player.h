#pragma once
// Plays one workbook scenario: builds the simulated platform it describes, connects the add-in,
// performs the steps as a person would and writes the transcript.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace player {

enum ExitStatus : int {
  kCompleted = 0,       // every step performed, nothing left waiting
  kUnfinished = 1,      // a prompt no step answers, or steps left over (transcript has "error")
  kInvalidScenario = 2  // not a valid scenario (error names the JSON path)
};

struct PlayOptions {
  // --files DIR: the files a run writes on the simulated drives are also written under DIR, one
  // folder per drive ("C:\Data\x.png" to DIR/C/Data/x.png).
  std::string filesFolder;
  // The folder workbook files named in the scenario are found from (workbooks[].file, save).
  std::string scenarioFolder;
};

// Fills transcript (for kCompleted and kUnfinished) or error (for kInvalidScenario).
int PlayScenario(const nlohmann::json& scenario, nlohmann::json& transcript, std::string& error,
                 const PlayOptions& options = {});

// Either kind of scenario: one that runs a setup program (it has "run" instead of workbooks)
// or a workbook scenario.
int PlayAnyScenario(const nlohmann::json& scenario, nlohmann::json& transcript, std::string& error,
                    const PlayOptions& options = {});

}  // namespace player
