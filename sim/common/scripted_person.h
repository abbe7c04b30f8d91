#pragma once
// A person who answers from a fixed list, in order, for tests. Running out of answers, or an
// answer of the wrong kind, raises ScriptError naming the prompt.
//
// Dialogs are scripted as stretches of actions on the showing dialog, queued among the other
// answers in the order a person meets them:
//   person.Dialog([](sim::DialogSession& d) { d.Click("optType2"); d.Click("cmdOK"); })
//         .Answer("OK");
// (sim/forms/dialog_script.h turns a scenario's JSON actions into such a stretch.)

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "sim/common/person.h"

namespace sim {

class ScriptedPerson : public Person {
 public:
  using DialogActions = std::function<void(DialogSession&)>;

  ScriptedPerson& Answer(std::string button);           // the next message box
  // The next message box, answered by a look at it (and at whatever else shows meanwhile).
  ScriptedPerson& AnswerWith(std::function<std::string(const MessageBoxSeen& box)> choose);
  ScriptedPerson& Input(std::optional<std::string> text);  // the next input box (nullopt cancels)
  ScriptedPerson& Dialog(DialogActions actions);          // the next stretch on a dialog
  ScriptedPerson& File(std::optional<std::string> path);  // the next file dialog (nullopt cancels)

  std::string AnswerMessageBox(const MessageBoxSeen& box) override;
  std::optional<std::string> AnswerInputBox(const InputBoxSeen& box) override;
  void UseDialog(DialogSession& dialog) override;
  std::optional<std::string> AnswerFileDialog(const FileDialogSeen& dialog) override;

  bool Finished() const { return answers_.empty(); }
  size_t Remaining() const { return answers_.size(); }

 private:
  struct Scripted {
    enum class Kind { MessageBox, InputBox, Dialog, FileDialog } kind;
    std::optional<std::string> text;
    DialogActions actions;
    std::function<std::string(const MessageBoxSeen&)> choose;
  };
  // The next answer, which must be of this kind; shown names the prompt in errors.
  Scripted Next(Scripted::Kind kind, const std::string& shown);
  std::deque<Scripted> answers_;
};

}  // namespace sim
