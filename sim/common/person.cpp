#include "sim/common/person.h"

namespace sim {

void Person::UseDialog(DialogSession&) {
  throw ScriptError("a dialog is showing, but this person has no answers for dialogs");
}

}  // namespace sim
