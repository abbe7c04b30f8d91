#pragma once
// The person in front of the simulated desktop: whoever answers message boxes, input boxes
// and dialogs. Tests script one with ScriptedPerson; the player answers from a scenario's steps.

#include <optional>
#include <stdexcept>
#include <string>

#include "sim/common/events.h"

namespace sim {

// A dialog that shows, as the person meets it (sim/forms/dialog_session.h): its controls by
// name, what a person can do with them, and what it shows.
class DialogSession;

// A prompt that the script does not answer, or an answer that does not fit the prompt. It is
// deliberately not a host error: the add-in cannot catch it, so it ends the run where it arose.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Person {
 public:
  virtual ~Person() = default;
  // The box as it shows (no answer yet). Answers the caption of the button pressed: "OK",
  // "Cancel", "Yes", "No", "Abort", "Retry", "Ignore".
  virtual std::string AnswerMessageBox(const MessageBoxSeen& box) = 0;
  // The box as it shows, with the text it offers. Answers the text typed, or nullopt for Cancel.
  virtual std::optional<std::string> AnswerInputBox(const InputBoxSeen& box) = 0;
  // A modal dialog shows: act on it (click, type, pick, ...) for one stretch of the script. The
  // toolkit calls again for as long as the dialog still shows after a call returns, so a person
  // with nothing more for it must raise ScriptError. Message boxes that the dialog's handlers
  // open meanwhile come to AnswerMessageBox, in the order they appear.
  virtual void UseDialog(DialogSession& dialog);
  // The common file dialog shows: answers the path typed into its name box (a name alone is
  // taken in the folder shown), or nullopt for Cancel. A person who does not expect one raises
  // ScriptError.
  virtual std::optional<std::string> AnswerFileDialog(const FileDialogSeen& dialog);
};

}  // namespace sim
