#include "sim/common/scripted_person.h"

namespace sim {

ScriptedPerson& ScriptedPerson::Answer(std::string button) {
  answers_.push_back({Scripted::Kind::MessageBox, std::move(button)});
  return *this;
}

ScriptedPerson& ScriptedPerson::Input(std::optional<std::string> text) {
  answers_.push_back({Scripted::Kind::InputBox, std::move(text)});
  return *this;
}

ScriptedPerson::Scripted ScriptedPerson::Next(Scripted::Kind kind, const nlohmann::json& prompt) {
  const char* what = kind == Scripted::Kind::MessageBox ? "message box" : "input box";
  if (answers_.empty()) {
    throw ScriptError(std::string("no scripted answer for the ") + what + " " + prompt.dump());
  }
  Scripted next = answers_.front();
  if (next.kind != kind) {
    throw ScriptError(std::string("the next scripted answer is not for a ") + what + ": " +
                      prompt.dump());
  }
  answers_.pop_front();
  return next;
}

std::string ScriptedPerson::AnswerMessageBox(const nlohmann::json& box) {
  return *Next(Scripted::Kind::MessageBox, box).text;
}

std::optional<std::string> ScriptedPerson::AnswerInputBox(const nlohmann::json& box) {
  return Next(Scripted::Kind::InputBox, box).text;
}

}  // namespace sim
