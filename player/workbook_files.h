#pragma once
// Workbook files in scenarios: `workbooks[].file` opens a .xlsx file (relative to the scenario)
// in the simulated Excel, and a `save` step saves a workbook to one. Builds without the .xlsx
// library (the Windows build) refuse both with a message saying so.

#include <ostream>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "sim/excel/fixture.h"

namespace player {

// Opens `workbooks[]` entries that name a file: { "file": "book.xlsx", "name": ..., "path": ...,
// "hidden": ..., "active": ..., "activeSheet": ..., "selection": ..., "activeCell": ... }.
// What the file holds that is not modelled is told once per kind on `warnings`.
sim::excel::WorkbookFileOpener WorkbookFileOpenerFrom(const std::string& scenarioFolder,
                                                      std::ostream& warnings);

// Performs a `{ "save": FILE, "workbook": NAME }` step (the active workbook without
// "workbook"); raises sim::ScriptError naming the step when the workbook cannot be saved.
void SaveWorkbookStep(const sim::excel::ExcelModel& model, const nlohmann::json& step,
                      const std::string& stepPath, const std::string& scenarioFolder);

// Throws ScenarioError unless a step with "save" is { "save": FILE } with an optional
// "workbook": NAME.
void ValidateSaveStep(const nlohmann::json& step, const std::string& path);

// A file named relative to the scenario's folder ("" for the current one); absolute names stay.
std::string ScenarioRelative(const std::string& scenarioFolder, const std::string& file);

}  // namespace player
