#pragma once
// The shell and version resources over shell32 and version.dll (wide calls, UTF-8 paths), and
// VBA's Shell over CreateProcessW.

#include "addin/shared/win/shell.h"

namespace kiravel::win32 {

class Win32Shell : public win::ShellServices {
 public:
  win::Long SHGetSpecialFolderLocation(win::Hwnd owner, int32_t folder, win::Pidl& pidl) override;
  bool SHGetPathFromIDListA(win::Pidl pidl, std::string& path) override;
  void CoTaskMemFree(win::Pidl pidl) override;
  std::intptr_t FindExecutableA(const std::string& file, const std::string& directory,
                                std::string& result) override;
  std::intptr_t ShellExecuteA(win::Hwnd owner, const std::string& operation,
                              const std::string& file, const std::string& parameters,
                              const std::string& directory, int32_t showCommand) override;
  double Shell(const std::string& commandLine, int32_t windowStyle) override;
  win::Dword GetFileVersionInfoSizeA(const std::string& file, win::Dword* handle) override;
  bool GetFileVersionInfoA(const std::string& file, win::Dword handle, win::Dword length,
                           std::vector<std::uint8_t>& data) override;
  bool VerQueryValueA(const std::vector<std::uint8_t>& block, const std::string& subBlock,
                      win::FixedFileInfo& info) override;
};

}  // namespace kiravel::win32
