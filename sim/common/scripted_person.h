#pragma once
// A person who answers from a fixed list, in order, for tests. Running out of answers, or an
// answer of the wrong kind, raises ScriptError naming the prompt.

#include <deque>
#include <optional>
#include <string>

#include "sim/common/person.h"

namespace sim {

class ScriptedPerson : public Person {
 public:
  ScriptedPerson& Answer(std::string button);           // the next message box
  ScriptedPerson& Input(std::optional<std::string> text);  // the next input box (nullopt cancels)

  std::string AnswerMessageBox(const nlohmann::json& box) override;
  std::optional<std::string> AnswerInputBox(const nlohmann::json& box) override;

  bool Finished() const { return answers_.empty(); }
  size_t Remaining() const { return answers_.size(); }

 private:
  struct Scripted {
    enum class Kind { MessageBox, InputBox } kind;
    std::optional<std::string> text;
  };
  Scripted Next(Scripted::Kind kind, const nlohmann::json& prompt);
  std::deque<Scripted> answers_;
};

}  // namespace sim
