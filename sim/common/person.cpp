#include "sim/common/person.h"

namespace sim {

void Person::UseDialog(DialogSession&) {
  throw ScriptError("a dialog is showing, but this person has no answers for dialogs");
}

std::optional<std::string> Person::AnswerFileDialog(const FileDialogSeen& dialog) {
  throw ScriptError("a " + Describe(dialog) + " is showing, but this person has no answers for it");
}

}  // namespace sim
