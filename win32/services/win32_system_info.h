#pragma once
// The system directory (GetSystemDirectoryW, as UTF-8).

#include "addin/shared/win/system_info.h"

namespace kiravel::win32 {

class Win32SystemInfo : public win::SystemInfo {
 public:
  win::Dword GetSystemDirectoryA(std::string& buffer) override;
  bool GetVersionExA(win::OsVersionInfoA& info) override;
};

}  // namespace kiravel::win32
