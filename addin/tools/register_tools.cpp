#include "addin/core/command_registry.h"

namespace kiravel {

// Each tool adds its line here when it is built, e.g.
//   registry.Register(15, [](AddinContext& c, std::string& title, bool&) {
//     return cls11Sheet2Text(c).ConvertSheetToText(title); });
// A command without an entry still runs its preconditions and guard, then reports that its
// tool is not built yet.
void RegisterTools(CommandRegistry&) {}

}  // namespace kiravel
