#pragma once
// The shell and the programs it starts (shell32, ole32's task memory, version.dll and VBA's
// Shell): special folders, the program associated with a file, opening a file, starting a
// program, and the version resource of a program file.

#include <cstdint>
#include <string>
#include <vector>

#include "addin/shared/win/error_codes.h"
#include "addin/shared/win/types.h"

namespace kiravel::win {

using Pidl = std::uintptr_t;  // an item identifier list, freed with CoTaskMemFree; 0 is none

namespace csidl {
inline constexpr int32_t kPersonal = 5;  // My Documents
inline constexpr int32_t kRecent = 8;    // the Recent folder
}  // namespace csidl

namespace show_command {
inline constexpr int32_t kShowNormal = 1;   // SW_SHOWNORMAL
inline constexpr int32_t kNormalFocus = 1;  // VBA vbNormalFocus
}  // namespace show_command

// ShellExecuteA and FindExecutableA answer a number above 32 for success, else an error.
namespace shell_error {
inline constexpr std::intptr_t kOutOfMemory = 0;
inline constexpr std::intptr_t kFileNotFound = 2;
inline constexpr std::intptr_t kPathNotFound = 3;
inline constexpr std::intptr_t kBadFormat = 11;
inline constexpr std::intptr_t kNoAssociation = 31;
}  // namespace shell_error

// VS_FIXEDFILEINFO: the fixed part of a version resource.
struct FixedFileInfo {
  Dword dwSignature = 0xFEEF04BD;
  Dword dwStrucVersion = 0x00010000;
  Dword dwFileVersionMS = 0;  // major in the high word, minor in the low word
  Dword dwFileVersionLS = 0;  // build and revision
  Dword dwProductVersionMS = 0;
  Dword dwProductVersionLS = 0;
  Dword dwFileFlagsMask = 0;
  Dword dwFileFlags = 0;
  Dword dwFileOS = 0;
  Dword dwFileType = 0;
  Dword dwFileSubtype = 0;
  Dword dwFileDateMS = 0;
  Dword dwFileDateLS = 0;
};

class ShellServices {
 public:
  virtual ~ShellServices() = default;

  // S_OK (0) with the folder's identifier list, or a failure code.
  virtual Long SHGetSpecialFolderLocation(Hwnd owner, int32_t folder, Pidl& pidl) = 0;
  // Fills the buffer (260 characters) with the folder's path and NULs.
  virtual bool SHGetPathFromIDListA(Pidl pidl, std::string& path) = 0;
  virtual void CoTaskMemFree(Pidl pidl) = 0;

  // The program that opens the file (in the folder): result is a buffer of 260 characters that
  // receives its path and NULs. Answers more than 32, or a shell_error.
  virtual std::intptr_t FindExecutableA(const std::string& file, const std::string& directory,
                                        std::string& result) = 0;
  // Runs the verb on the file ("open"); more than 32, or a shell_error.
  virtual std::intptr_t ShellExecuteA(Hwnd owner, const std::string& operation,
                                      const std::string& file, const std::string& parameters,
                                      const std::string& directory, int32_t showCommand) = 0;
  // VBA Shell: starts the command line; answers the task id. Error 53 when the program is not
  // there.
  virtual double Shell(const std::string& commandLine, int32_t windowStyle) = 0;

  // The size of the file's version resource, 0 when it has none (handle receives 0).
  virtual Dword GetFileVersionInfoSizeA(const std::string& file, Dword* handle) = 0;
  // Reads the version resource into data (length bytes).
  virtual bool GetFileVersionInfoA(const std::string& file, Dword handle, Dword length,
                                   std::vector<std::uint8_t>& data) = 0;
  // The fixed file information of a resource read by GetFileVersionInfoA (sub-block "\").
  virtual bool VerQueryValueA(const std::vector<std::uint8_t>& block, const std::string& subBlock,
                              FixedFileInfo& info) = 0;
};

}  // namespace kiravel::win
