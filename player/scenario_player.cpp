#include "player/scenario_player.h"

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "addin/core/dsr_addin.h"
#include "player/setup_scenario.h"
#include "player/simulated_run.h"
#include "sim/windows/workbook_machine.h"

namespace player {

namespace {

// With --files, the files the run wrote become real files too; a file that cannot be written
// there is the transcript's error.
void ExportFiles(SimulatedRun& run, const PlayOptions& options, nlohmann::json& transcript) {
  if (options.filesFolder.empty()) return;
  int written = 0;
  const std::string fault =
      sim::windows::ExportWrittenFiles(run.windows, options.filesFolder, written);
  if (!fault.empty() && transcript["error"].is_null()) transcript["error"] = fault;
}

}  // namespace

int PlayScenario(const nlohmann::json& scenario, nlohmann::json& transcript, std::string& error,
                 const PlayOptions& options) {
  const std::unique_ptr<SimulatedRun> run = LoadRun(scenario, error, options.scenarioFolder);
  if (!run) return kInvalidScenario;
  kiravel::dsrAddin addin(run->windows.Services(), &run->toolkit);
  const auto transcriptWith = [&](const nlohmann::json& failure) {
    nlohmann::json described = Transcript(*run, SimulatedSettings(*run), std::nullopt, failure);
    ExportFiles(*run, options, described);
    return described;
  };

  // What stops the run is told with the step that was being taken.
  const StepPerson& person = run->person;
  try {
    const auto connect = [&] { addin.IDTExtensibility2_OnConnection(run->excel.Application()); };
    connect();
    PerformSteps(*run, {connect, [&] { addin.IDTExtensibility2_OnDisconnection(); }, {}});
  } catch (const sim::ScriptError& e) {
    transcript = transcriptWith(person.NamingLastStep(e.what()));
    return kUnfinished;
  } catch (const std::exception& e) {
    // A fault of the simulation itself: still no crash, and the state so far is reported.
    transcript =
        transcriptWith(person.NamingLastStep(std::string("the simulation failed: ") + e.what()));
    return kUnfinished;
  }
  transcript = transcriptWith(nullptr);
  return transcript["error"].is_null() ? kCompleted : kUnfinished;
}

int PlayAnyScenario(const nlohmann::json& scenario, nlohmann::json& transcript, std::string& error,
                    const PlayOptions& options) {
  return scenario.is_object() && scenario.contains("run")
             ? PlaySetupScenario(scenario, transcript, error)
             : PlayScenario(scenario, transcript, error, options);
}

}  // namespace player
