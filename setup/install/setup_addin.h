#pragma once
// SetupAddin: copies the help file and the add-in DLL from the folder it was started from into
// the system directory, registers the DLL with regsvr32 and checks the keys Excel loads it by.

#include "setup/common/setup_services.h"

namespace kiravel::setup {

inline constexpr char kSetupTitle[] = "｢Kiravel｣ - 登録";

// The whole program: the single-instance guard around the installation. Answers the exit code.
int SetupAddinMain(const SetupServices& services);

// The installation itself, every message under kSetupTitle.
void InstallAddin(const SetupServices& services);

}  // namespace kiravel::setup
