#pragma once
// The person in front of the simulated desktop: whoever answers message boxes, input boxes
// and dialogs. Tests script one with ScriptedPerson; the player answers from a scenario's steps.

#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace sim {

// A prompt that the script does not answer, or an answer that does not fit the prompt. It is
// deliberately not a host error: the add-in cannot catch it, so it ends the run where it arose.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Person {
 public:
  virtual ~Person() = default;
  // box is the transcript body of the message box (title, text, icon, buttons, defaultButton).
  // Answers the caption of the button pressed: "OK", "Cancel", "Yes", "No", "Abort", "Retry",
  // "Ignore".
  virtual std::string AnswerMessageBox(const nlohmann::json& box) = 0;
  // box holds title, prompt and default. Answers the text typed, or nullopt for Cancel.
  virtual std::optional<std::string> AnswerInputBox(const nlohmann::json& box) = 0;
};

}  // namespace sim
