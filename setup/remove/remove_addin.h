#pragma once
// RemoveAddin: unregisters the add-in DLL in the system directory, deletes the machine-wide
// Excel add-in key and then the DLL and the help file.

#include "setup/common/setup_services.h"

namespace kiravel::setup {

inline constexpr char kRemoveTitle[] = "｢Kiravel｣ - 登録解除";

// The whole program: the single-instance guard around the removal. Answers the exit code.
int RemoveAddinMain(const SetupServices& services);

// The removal itself, every message under kRemoveTitle.
void RemoveAddin(const SetupServices& services);

}  // namespace kiravel::setup
