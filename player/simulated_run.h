#pragma once
// One run of a workbook scenario on the simulated platform, shared by every way of playing it
// (the Linux player, and the Windows player with the add-in in the player, behind IDispatch or
// in the real DLL): the platform the scenario describes, the steps of the top level, and the
// transcript.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "player/step_person.h"
#include "sim/common/event_log.h"
#include "sim/excel/sim_excel.h"
#include "sim/forms/sim_toolkit.h"
#include "sim/windows/sim_windows.h"

namespace player {

// The platform of one run, built in dependency order.
struct SimulatedRun {
  explicit SimulatedRun(const nlohmann::json& steps);

  sim::EventLog log;
  StepPerson person;
  sim::windows::SimWindows windows;
  sim::excel::SimExcel excel;
  sim::forms::SimToolkit toolkit;
  std::string scenarioFolder;  // where the scenario's workbook files are named from
};

// The run a valid scenario describes, its workbooks, settings and clipboard loaded; nullptr
// with the error (the JSON path of the fault) for an invalid one.
std::unique_ptr<SimulatedRun> LoadRun(const nlohmann::json& scenario, std::string& error,
                                      const std::string& scenarioFolder = "");

// How the add-in is reached, for the steps that connect and disconnect it; afterEach, when
// given, runs after every step (to take up what stopped the run out of sight).
struct AddinSteps {
  std::function<void()> connect;
  std::function<void()> disconnect;
  std::function<void()> afterEach;
};

// Performs the steps under the cursor that belong to the top level; the prompts that come up
// meanwhile take their own steps through the person.
void PerformSteps(SimulatedRun& run, const AddinSteps& addin);

// The transcript. The settings are given, as they may be the real registry's; so may the
// clipboard's text (nullopt: the simulated clipboard's).
nlohmann::json Transcript(SimulatedRun& run, const nlohmann::json& settings,
                          const std::optional<std::string>& clipboardText,
                          const nlohmann::json& error);
// The simulated settings store in the scenario's shape: { SECTION: { KEY: TEXT } }.
nlohmann::json SimulatedSettings(const SimulatedRun& run);

}  // namespace player
