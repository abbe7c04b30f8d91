#include "player/scenario_validation.h"

#include <set>

#include <nlohmann/json.hpp>

#include "player/step_person.h"
#include "player/workbook_files.h"
#include "sim/forms/dialog_script.h"

namespace player {

namespace {

bool IsCaptionPath(const nlohmann::json& click) {
  if (click.is_string()) return !click.get<std::string>().empty();
  if (!click.is_array() || click.empty()) return false;
  for (const auto& caption : click) {
    if (!caption.is_string()) return false;
  }
  return true;
}

void ValidateStep(const nlohmann::json& step, const std::string& path) {
  if (!step.is_object() || step.empty()) throw ScenarioError(path, "a step is an object");
  if (step.contains("click")) {
    if (!IsCaptionPath(step["click"])) {
      throw ScenarioError(path + ".click", "a caption or a list of captions");
    }
    for (const auto& [key, value] : step.items()) {
      if (key == "bar") {
        if (!value.is_string()) throw ScenarioError(path + ".bar", "a command bar name");
      } else if (key != "click") {
        throw ScenarioError(path + "." + key, "not part of a click step");
      }
    }
    return;
  }
  if (step.contains("save")) return ValidateSaveStep(step, path);
  if (step.size() != 1) throw ScenarioError(path, "a step has one key");
  const auto only = step.begin();
  const std::string key = only.key();
  const nlohmann::json& value = only.value();
  if (key == "answer") {
    if (!IsButtonName(value)) {
      throw ScenarioError(path + ".answer", "one of OK, Cancel, Yes, No, Abort, Retry, Ignore");
    }
  } else if (key == "input") {
    if (!value.is_string() && !value.is_null()) {
      throw ScenarioError(path + ".input", "a reference as typed, or null to cancel");
    }
  } else if (key == "file") {
    if (!value.is_string() && !value.is_null()) {
      throw ScenarioError(path + ".file",
                          "a path as typed into the file dialog, or null to cancel");
    }
  } else if (key == "dialog") {
    if (!value.is_array()) throw ScenarioError(path + ".dialog", "a list of dialog actions");
    if (auto fault = sim::forms::DialogActionsFault(value, path + ".dialog")) {
      throw ScenarioError::WithPath(*fault);
    }
  } else if (key == "connect" || key == "disconnect") {
    if (!value.is_boolean() || !value.get<bool>()) throw ScenarioError(path + "." + key, "true");
  } else {
    throw ScenarioError(path + "." + key, "unknown step");
  }
}

}  // namespace

void ValidateMembers(const nlohmann::json& scenario) {
  static const std::set<std::string> kMembers{"description", "excel",     "workbooks", "settings",
                                              "clipboard",   "machine",   "steps"};
  for (const auto& [name, value] : scenario.items()) {
    if (!kMembers.contains(name)) {
      throw ScenarioError(name, "not a member of a scenario (description, excel, workbooks, "
                                "settings, clipboard, machine, steps; run, from for a setup program)");
    }
  }
}

void ValidateClipboard(const nlohmann::json& scenario) {
  if (!scenario.contains("clipboard")) return;
  const auto& clipboard = scenario["clipboard"];
  if (!clipboard.is_object()) throw ScenarioError("clipboard", "an object of text and failures");
  for (const auto& [name, value] : clipboard.items()) {
    const std::string path = "clipboard." + name;
    if (name == "text") {
      if (!value.is_string()) throw ScenarioError(path, "a text");
    } else if (name == "heldByAnotherWindow" || name == "allocationFails" || name == "lockFails" ||
               name == "setDataFails") {
      if (!value.is_boolean()) throw ScenarioError(path, "true or false");
    } else {
      throw ScenarioError(path, "not a member of the clipboard (text, heldByAnotherWindow, "
                                "allocationFails, lockFails, setDataFails)");
    }
  }
}

void ValidateSettings(const nlohmann::json& scenario) {
  if (!scenario.contains("settings")) return;
  const auto& sections = scenario["settings"];
  if (!sections.is_object()) throw ScenarioError("settings", "{ SECTION: { KEY: TEXT } }");
  for (const auto& [section, keys] : sections.items()) {
    if (!keys.is_object()) throw ScenarioError("settings." + section, "{ KEY: TEXT }");
    for (const auto& [key, value] : keys.items()) {
      if (!value.is_string()) throw ScenarioError("settings." + section + "." + key, "a text");
    }
  }
}

bool IsButtonName(const nlohmann::json& answer) {
  static const std::set<std::string> kButtons{"OK", "Cancel", "Yes", "No", "Abort", "Retry", "Ignore"};
  return answer.is_string() && kButtons.contains(answer.get<std::string>());
}

void ValidateSteps(const nlohmann::json& scenario) {
  if (!scenario.contains("steps")) return;
  const auto& steps = scenario["steps"];
  if (!steps.is_array()) throw ScenarioError("steps", "a list of steps");
  for (size_t i = 0; i < steps.size(); ++i) ValidateStep(steps[i], StepPerson::StepPath(i));
}

}  // namespace player
