#include "sim/windows/sim_system_info.h"

#include <algorithm>

namespace sim::windows {

kiravel::win::Dword SimSystemInfo::GetSystemDirectoryA(std::string& buffer) {
  const size_t length = systemDirectory_.size();
  if (buffer.size() < length + 1) return static_cast<kiravel::win::Dword>(length + 1);
  std::copy(systemDirectory_.begin(), systemDirectory_.end(), buffer.begin());
  buffer[length] = '\0';
  return static_cast<kiravel::win::Dword>(length);
}

}  // namespace sim::windows
