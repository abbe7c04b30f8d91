#pragma once
// regsvr32 on the simulated machine: loads the DLL its arguments name and calls its
// DllRegisterServer, or DllUnregisterServer with /u. Any .dll or .dl_ file is taken to be the
// add-in's DLL; the composition root supplies its entry points, which then run with the
// rights of the user who started regsvr32.

#include <cstdint>
#include <functional>
#include <string>

#include "sim/windows/file_system_sim.h"
#include "sim/windows/processes_sim.h"

namespace sim::windows {

// Calls the DLL's DllRegisterServer (unregister false) or DllUnregisterServer; answers the
// HRESULT.
using RegistrationEntry = std::function<std::int32_t(const std::string& dllPath, bool unregister)>;

// regsvr32's exit codes.
inline constexpr kiravel::win::Dword kRegsvr32Ok = 0;
inline constexpr kiravel::win::Dword kRegsvr32BadArguments = 1;
inline constexpr kiravel::win::Dword kRegsvr32LoadFailed = 3;
inline constexpr kiravel::win::Dword kRegsvr32NoEntryPoint = 4;
inline constexpr kiravel::win::Dword kRegsvr32RegistrationFailed = 5;

Program MakeRegsvr32(SimFileSystem& files, RegistrationEntry entry);

}  // namespace sim::windows
