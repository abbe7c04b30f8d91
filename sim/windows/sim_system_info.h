#pragma once

#include <string>

#include "addin/shared/win/system_info.h"

namespace sim::windows {

class SimSystemInfo : public kiravel::win::SystemInfo {
 public:
  explicit SimSystemInfo(std::string systemDirectory = "C:\\WINDOWS\\system32")
      : systemDirectory_(std::move(systemDirectory)) {}

  const std::string& SystemDirectory() const { return systemDirectory_; }
  void SetSystemDirectory(std::string directory) { systemDirectory_ = std::move(directory); }

  kiravel::win::Dword GetSystemDirectoryA(std::string& buffer) override;

  // The version GetVersionExA reports: Windows XP SP2 (NT 5.1) unless set.
  void SetVersion(kiravel::win::OsVersionInfoA version) { version_ = std::move(version); }
  bool GetVersionExA(kiravel::win::OsVersionInfoA& info) override;

 private:
  std::string systemDirectory_;
  kiravel::win::OsVersionInfoA version_{
      148, 5, 1, 2600, kiravel::win::platform_id::kWin32Nt, "Service Pack 2"};
};

}  // namespace sim::windows
