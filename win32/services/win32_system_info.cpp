#include "win32/services/win32_system_info.h"

#include <windows.h>

#include "win32/services/buffer_copy.h"
#include "win32/services/wide_text.h"

namespace kiravel::win32 {

win::Dword Win32SystemInfo::GetSystemDirectoryA(std::string& buffer) {
  wchar_t directory[MAX_PATH + 1] = {};
  const UINT length = ::GetSystemDirectoryW(directory, MAX_PATH + 1);
  if (length == 0 || length > MAX_PATH) return 0;
  return FillOrNeed(buffer, Utf8(std::wstring(directory, length)));
}

// GetVersionExW (the system's own version, without a manifest's compatibility answer on the
// systems the add-in runs on), the service pack text in UTF-8.
bool Win32SystemInfo::GetVersionExA(win::OsVersionInfoA& info) {
  if (info.dwOSVersionInfoSize != 148) return false;
  OSVERSIONINFOW native{};
  native.dwOSVersionInfoSize = sizeof native;
  if (!::GetVersionExW(&native)) return false;
  info.dwMajorVersion = native.dwMajorVersion;
  info.dwMinorVersion = native.dwMinorVersion;
  info.dwBuildNumber = native.dwBuildNumber;
  info.dwPlatformId = native.dwPlatformId;
  info.szCSDVersion = Utf8(native.szCSDVersion);
  return true;
}

}  // namespace kiravel::win32
