#pragma once
// The facts about the machine and the user that decide what the setup programs may do.

#include "addin/shared/win/processes.h"
#include "addin/shared/win/registry.h"

namespace kiravel::setup {

// Whether the key can be opened read-only (it is closed again at once).
bool CanOpenKey(win::Registry& registry, win::Hkey root, const char* key);

bool IsServerRegistered(win::Registry& registry);        // the class key
bool IsUserAddinKeyPresent(win::Registry& registry);     // the per-user Excel add-in key
bool IsMachineAddinKeyPresent(win::Registry& registry);  // the machine-wide Excel add-in key

// Whether the current process token holds the built-in Administrators group; false when the
// token or its groups cannot be read (into 1024 bytes).
bool IsAdministrator(win::Processes& processes);

// Whether the registration is another user's and this one may not change it: on Windows NT the
// per-user key is missing and the current user is no administrator.
bool IsOtherUsersRegistration(win::Registry& registry, win::Processes& processes, bool nt);

// Whether the environment variable OS, blanks trimmed at both ends, is "Windows_NT".
bool IsNT(win::Processes& processes);

}  // namespace kiravel::setup
