#include "player/simulated_run.h"

#include <iostream>
#include <vector>

#include "addin/core/addin_menus.h"
#include "addin/shared/settings.h"
#include "player/scenario_validation.h"
#include "player/workbook_files.h"
#include "sim/common/event_transcript.h"
#include "sim/excel/fixture.h"
#include "sim/windows/workbook_machine.h"

namespace player {
namespace {

using nlohmann::json;

std::vector<std::string> CaptionPath(const json& click) {
  std::vector<std::string> path{kiravel::kAddinPopupCaption};
  if (click.is_string()) {
    path.push_back(click.get<std::string>());
  } else {
    for (const auto& caption : click) path.push_back(caption.get<std::string>());
  }
  return path;
}

// The transcript's "clipboard": the cells Excel's copy mode marks, else the text given, else
// the text the simulated clipboard holds, else the picture it holds, else null.
json DescribeClipboard(SimulatedRun& run, const std::optional<std::string>& text) {
  const auto& model = run.excel.Model();
  if (model.copiedCells) return sim::excel::DescribeCopiedCells(model);
  if (text) return json{{"text", *text}};
  if (const auto simulated = run.windows.clipboard.Text()) return json{{"text", *simulated}};
  return sim::windows::DescribeClipboardPicture(run.windows);
}

// The scenario's "clipboard": what another program left there and how it fails.
void LoadClipboard(sim::windows::SimClipboard& clipboard, const json& described) {
  const auto flag = [&](const char* name) { return described.value(name, false); };
  if (described.contains("text")) clipboard.PutText(described["text"].get<std::string>());
  clipboard.SetHeldByAnotherWindow(flag("heldByAnotherWindow"));
  clipboard.SetAllocationFails(flag("allocationFails"));
  clipboard.SetLockFails(flag("lockFails"));
  clipboard.SetClipboardDataFails(flag("setDataFails"));
}

}  // namespace

SimulatedRun::SimulatedRun(const json& steps)
    : person(steps),
      windows(log, person),
      excel(log, person, windows.desktop),
      toolkit(windows.desktop) {
  excel.UseClipboard(windows.clipboard);
  excel.UsePictureServices(windows.workFiles);
}

std::unique_ptr<SimulatedRun> LoadRun(const json& scenario, std::string& error, const std::string& scenarioFolder) {
  static const json kNoSteps = json::array();
  if (!scenario.is_object()) {
    error = "(top): a scenario is a JSON object";
    return nullptr;
  }
  try {
    ValidateMembers(scenario);
    ValidateSteps(scenario);
    ValidateSettings(scenario);
    ValidateClipboard(scenario);
    auto run =
        std::make_unique<SimulatedRun>(scenario.contains("steps") ? scenario["steps"] : kNoSteps);
    const json settings = scenario.value("settings", json::object());
    for (const auto& [section, keys] : settings.items()) {
      for (const auto& [key, value] : keys.items()) {
        run->windows.settings.SaveSetting(
            kiravel::kSettingsApplication, section, key,
            value.is_string() ? value.get<std::string>() : value.dump());
      }
    }
    if (scenario.contains("clipboard"))
      LoadClipboard(run->windows.clipboard, scenario["clipboard"]);
    if (scenario.contains("machine"))
      sim::windows::LoadWorkbookMachine(scenario["machine"], run->windows);
    run->scenarioFolder = scenarioFolder;
    sim::excel::LoadFixture(run->excel.Model(), scenario, WorkbookFileOpenerFrom(scenarioFolder, std::cerr));
    return run;
  } catch (const ScenarioError& e) {
    error = e.what();
  } catch (const sim::windows::MachineFormatError& e) {
    error = e.what();
  } catch (const sim::excel::FixtureError& e) {
    error = e.what();
  } catch (const json::exception& e) {
    error = std::string("(scenario): ") + e.what();
  }
  return nullptr;
}

void PerformSteps(SimulatedRun& run, const AddinSteps& addin) {
  auto& person = run.person;
  while (!person.AtEnd()) {
    const size_t index = person.Cursor();
    const json& step = person.TakeStep();
    if (step.contains("click")) {
      const std::string bar = step.value("bar", std::string(kiravel::kWorksheetMenuBar));
      run.excel.ClickMenu(bar, CaptionPath(step["click"]));
    } else if (step.contains("save")) {
      SaveWorkbookStep(run.excel.Model(), step, StepPerson::StepPath(index), run.scenarioFolder);
    } else if (step.contains("connect")) {
      addin.connect();
    } else if (step.contains("disconnect")) {
      addin.disconnect();
    } else {
      const std::string kind = step.begin().key();
      const char* what = kind == "answer"  ? "message box"
                         : kind == "input" ? "input box"
                         : kind == "file"  ? "file dialog"
                                           : "dialog";
      throw sim::ScriptError(StepPerson::StepPath(index) + " answers a " +
                             std::string(what) + ", but none is showing");
    }
    if (addin.afterEach) addin.afterEach();
  }
}

json Transcript(SimulatedRun& run, const json& settings,
                const std::optional<std::string>& clipboardText, const json& error) {
  json transcript = {{"events", sim::EventsJson(run.log)},
                     {"clipboard", DescribeClipboard(run, clipboardText)},
                     {"excel", sim::excel::DescribeExcelSettings(run.excel.Model())},
                     {"menus", sim::excel::DescribeMenus(run.excel.Model())},
                     {"workbooks", sim::excel::DescribeWorkbooks(run.excel.Model())},
                     {"settings", settings},
                     {"error", error}};
  // Only runs that wrote files or started programs name them.
  if (json files = sim::windows::DescribeWrittenFiles(run.windows); !files.empty()) {
    transcript["files"] = std::move(files);
  }
  if (json started = sim::windows::DescribeStartedPrograms(run.windows); !started.empty()) {
    transcript["processes"] = std::move(started);
  }
  return transcript;
}

json SimulatedSettings(const SimulatedRun& run) {
  json sections = json::object();
  for (const auto& [section, keys] : run.windows.settings.SectionsOf(kiravel::kSettingsApplication)) {
    for (const auto& [key, value] : keys) sections[section][key] = value;
  }
  return sections;
}

}  // namespace player
