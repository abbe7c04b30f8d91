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

 private:
  std::string systemDirectory_;
};

}  // namespace sim::windows
