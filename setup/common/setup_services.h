#pragma once
// The Windows services the setup programs reach the machine through: the desktop (window
// search and message boxes), the system directory, the registry, files and processes. A
// composition root (the player, a test, the Windows executables) fills it with one platform.

#include "addin/shared/win/desktop.h"
#include "addin/shared/win/file_system.h"
#include "addin/shared/win/processes.h"
#include "addin/shared/win/registry.h"
#include "addin/shared/win/system_info.h"

namespace kiravel::setup {

struct SetupServices {
  win::Desktop& desktop;
  win::SystemInfo& system;
  win::Registry& registry;
  win::FileSystem& files;
  win::Processes& processes;
};

}  // namespace kiravel::setup
