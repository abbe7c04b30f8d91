#include "player/step_person.h"

#include <nlohmann/json.hpp>

#include "sim/forms/dialog_script.h"
#include "sim/forms/dialog_session.h"

namespace player {

std::string StepPerson::StepPath(size_t index) { return "steps[" + std::to_string(index) + "]"; }

std::string StepPerson::NamingLastStep(const std::string& message) const {
  if (cursor_ == 0 || message.starts_with("steps[")) return message;
  return StepPath(cursor_ - 1) + ": " + message;
}

bool StepPerson::AtEnd() const { return cursor_ >= steps_.size(); }

const nlohmann::json& StepPerson::TakeStep() { return steps_.at(cursor_++); }

const nlohmann::json& StepPerson::Expect(const char* key, const std::string& shown) {
  if (AtEnd()) throw sim::ScriptError("no step is left to answer the " + shown);
  const nlohmann::json& step = steps_[cursor_];
  if (!step.contains(key)) {
    throw sim::ScriptError(StepPath(cursor_) + " is " + step.dump() + ", but the " + shown +
                           " is waiting for an answer");
  }
  ++cursor_;
  return step[key];
}

std::string StepPerson::AnswerMessageBox(const sim::MessageBoxSeen& box) {
  return Expect("answer", sim::Describe(box)).get<std::string>();
}

std::optional<std::string> StepPerson::AnswerInputBox(const sim::InputBoxSeen& box) {
  const nlohmann::json& input = Expect("input", sim::Describe(box));
  if (input.is_null()) return std::nullopt;
  return input.get<std::string>();
}

const nlohmann::json& StepPerson::TakeDialogStep(const std::string& dialogName, std::string& path) {
  path = StepPath(cursor_) + ".dialog";
  return Expect("dialog", "dialog \"" + dialogName + "\"");
}

std::optional<std::string> StepPerson::AnswerFileDialog(const sim::FileDialogSeen& dialog) {
  const nlohmann::json& file = Expect("file", sim::Describe(dialog));
  if (file.is_null()) return std::nullopt;
  return file.get<std::string>();
}

void StepPerson::UseDialog(sim::DialogSession& dialog) {
  std::string path;
  const nlohmann::json& actions = TakeDialogStep(dialog.Name(), path);
  sim::forms::PerformDialogActions(dialog, actions, path);
}

}  // namespace player
