#include "sim/common/scripted_person.h"

namespace sim {

namespace {
const char* KindName(int kind) {
  static const char* kNames[] = {"message box", "input box", "dialog", "file dialog"};
  return kNames[kind];
}
}  // namespace

ScriptedPerson& ScriptedPerson::Answer(std::string button) {
  answers_.push_back({Scripted::Kind::MessageBox, std::move(button), {}, {}});
  return *this;
}

ScriptedPerson& ScriptedPerson::AnswerWith(
    std::function<std::string(const MessageBoxSeen& box)> choose) {
  answers_.push_back({Scripted::Kind::MessageBox, std::nullopt, {}, std::move(choose)});
  return *this;
}

ScriptedPerson& ScriptedPerson::Input(std::optional<std::string> text) {
  answers_.push_back({Scripted::Kind::InputBox, std::move(text), {}, {}});
  return *this;
}

ScriptedPerson& ScriptedPerson::Dialog(DialogActions actions) {
  answers_.push_back({Scripted::Kind::Dialog, std::nullopt, std::move(actions), {}});
  return *this;
}

ScriptedPerson& ScriptedPerson::File(std::optional<std::string> path) {
  answers_.push_back({Scripted::Kind::FileDialog, std::move(path), {}, {}});
  return *this;
}

ScriptedPerson::Scripted ScriptedPerson::Next(Scripted::Kind kind, const std::string& shown) {
  if (answers_.empty()) throw ScriptError("no scripted answer for the " + shown);
  if (answers_.front().kind != kind) {
    throw ScriptError(std::string("the next scripted answer is for a ") +
                      KindName(static_cast<int>(answers_.front().kind)) + ", not for the " + shown);
  }
  Scripted next = std::move(answers_.front());
  answers_.pop_front();
  return next;
}

std::string ScriptedPerson::AnswerMessageBox(const MessageBoxSeen& box) {
  const Scripted answer = Next(Scripted::Kind::MessageBox, Describe(box));
  return answer.choose ? answer.choose(box) : *answer.text;
}

std::optional<std::string> ScriptedPerson::AnswerInputBox(const InputBoxSeen& box) {
  return Next(Scripted::Kind::InputBox, Describe(box)).text;
}

void ScriptedPerson::UseDialog(DialogSession& dialog) {
  Next(Scripted::Kind::Dialog, "dialog that is showing").actions(dialog);
}

std::optional<std::string> ScriptedPerson::AnswerFileDialog(const FileDialogSeen& dialog) {
  return Next(Scripted::Kind::FileDialog, "\"" + dialog.title + "\"").text;
}

}  // namespace sim
