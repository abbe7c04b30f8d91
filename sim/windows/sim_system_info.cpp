#include "sim/windows/sim_system_info.h"

#include "sim/windows/ansi_buffer.h"

namespace sim::windows {

kiravel::win::Dword SimSystemInfo::GetSystemDirectoryA(std::string& buffer) {
  return FillAnsiBuffer(systemDirectory_, buffer);
}

bool SimSystemInfo::GetVersionExA(kiravel::win::OsVersionInfoA& info) {
  if (info.dwOSVersionInfoSize != 148) return false;
  info = version_;
  return true;
}

}  // namespace sim::windows
