#pragma once
// System facts the add-in reads.

#include <cstdint>
#include <string>

#include "addin/shared/win/types.h"

namespace kiravel::win {

// OSVERSIONINFOA: dwOSVersionInfoSize must be 148 when it is given to GetVersionExA.
struct OsVersionInfoA {
  Dword dwOSVersionInfoSize = 148;
  Dword dwMajorVersion = 0;
  Dword dwMinorVersion = 0;
  Dword dwBuildNumber = 0;
  Dword dwPlatformId = 0;    // 2: Windows NT
  std::string szCSDVersion;  // "Service Pack 2"
};

namespace platform_id {
inline constexpr Dword kWin32Windows = 1;
inline constexpr Dword kWin32Nt = 2;
}  // namespace platform_id

class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  // Fills the buffer (whose size is its capacity) with the system directory and a NUL, as
  // GetSystemDirectoryA does; answers the length written, or the size needed when it is too small.
  virtual Dword GetSystemDirectoryA(std::string& buffer) = 0;
  // The system's version; false when the structure's size is not 148.
  virtual bool GetVersionExA(OsVersionInfoA& info) = 0;
};

}  // namespace kiravel::win
