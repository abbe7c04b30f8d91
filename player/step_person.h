#pragma once
// The person of a scenario: answers message boxes, input boxes and dialogs from the scenario's
// steps, in the order a person meets them. One cursor walks the steps; whatever asks for an
// answer takes the step under the cursor, which must be of the right kind.

#include <cstddef>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "sim/common/person.h"

namespace player {

class StepPerson : public sim::Person {
 public:
  explicit StepPerson(const nlohmann::json& steps) : steps_(steps) {}

  bool AtEnd() const;
  // The next step for the top level to perform; moves the cursor past it.
  const nlohmann::json& TakeStep();
  size_t Cursor() const { return cursor_; }
  // "steps[N]" for the step at index N.
  static std::string StepPath(size_t index);
  // A message of the run prefixed with the path of the step last taken ("steps[2]: ..."),
  // unless it names a step already or none has been taken.
  std::string NamingLastStep(const std::string& message) const;

  std::string AnswerMessageBox(const sim::MessageBoxSeen& box) override;
  std::optional<std::string> AnswerInputBox(const sim::InputBoxSeen& box) override;
  // Takes the next step, which must be a dialog step, and performs its actions on the dialog.
  void UseDialog(sim::DialogSession& dialog) override;
  // The actions of the next step, which must be a dialog step for the dialog named; path
  // becomes the step's path ("steps[3].dialog").
  const nlohmann::json& TakeDialogStep(const std::string& dialogName, std::string& path);
  // Takes the next step, which must be a file step: the path typed, or null for Cancel.
  std::optional<std::string> AnswerFileDialog(const sim::FileDialogSeen& dialog) override;

 private:
  // The step under the cursor when it has this key; a ScriptError naming what was shown
  // otherwise.
  const nlohmann::json& Expect(const char* key, const std::string& shown);

  const nlohmann::json& steps_;
  size_t cursor_ = 0;  // steps before it have been taken
};

}  // namespace player
