#pragma once
// Drives, free space, temporary files and the VBA file statements over kernel32 (wide calls,
// UTF-8 paths). The statements raise the VB runtime's error numbers for the Win32 errors.

#include "addin/shared/win/work_files.h"

namespace kiravel::win32 {

class Win32WorkFiles : public win::WorkFiles {
 public:
  std::string Environ(const std::string& name) override;
  std::string CurDir() override;
  win::Uint GetTempFileNameA(const std::string& pathName, const std::string& prefix,
                             win::Uint unique, std::string& tempFileName) override;
  win::Uint GetDriveTypeA(const std::string& rootPathName) override;
  bool HasProcedure(const std::string& module, const std::string& procedure) override;
  bool GetDiskFreeSpaceExA(const std::string& rootPathName, std::uint64_t* freeToCaller,
                           std::uint64_t* totalBytes, std::uint64_t* totalFree) override;
  bool GetDiskFreeSpaceA(const std::string& rootPathName, win::Dword* sectorsPerCluster,
                         win::Dword* bytesPerSector, win::Dword* freeClusters,
                         win::Dword* totalClusters) override;
  win::Uint SetErrorMode(win::Uint mode) override;
  win::Dword GetFileAttributesA(const std::string& path) override;
  win::Dword GetLastError() override;
  std::int64_t FileLen(const std::string& path) override;
  void FileCopy(const std::string& source, const std::string& destination) override;
  void Kill(const std::string& path) override;
  std::vector<std::string> Dir(const std::string& pathPattern) override;

 private:
  win::Dword lastError_ = 0;  // the error of the last call made through this object
};

}  // namespace kiravel::win32
