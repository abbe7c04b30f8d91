#pragma once
// Drives, free space, temporary files and the VBA file statements the add-in's work files need
// (kernel32 and the VB runtime). The Win32 calls answer as Win32 does; the VBA statements raise
// the runtime's errors as HostError: 53 file not found, 61 disk full, 67 too many files,
// 70 permission denied, 75 path/file access error, 76 path not found.

#include <cstdint>
#include <string>
#include <vector>

#include "addin/shared/win/types.h"

namespace kiravel::win {

using Uint = std::uint32_t;

namespace drive_type {
inline constexpr Uint kUnknown = 0;
inline constexpr Uint kNoRootDir = 1;
inline constexpr Uint kRemovable = 2;
inline constexpr Uint kFixed = 3;
inline constexpr Uint kRemote = 4;
inline constexpr Uint kCdRom = 5;
inline constexpr Uint kRamDisk = 6;
}  // namespace drive_type

namespace error_mode {
inline constexpr Uint kFailCriticalErrors = 0x0001;
}  // namespace error_mode

// What GetLastError answers after a failed GetFileAttributesA of a drive's root.
namespace drive_error {
inline constexpr Dword kNotReady = 21;  // no disk in the drive
inline constexpr Dword kUnrecognizedMedia = 1785;
inline constexpr Dword kGeneralFailure = 31;  // the disk is not formatted
}  // namespace drive_error

class WorkFiles {
 public:
  virtual ~WorkFiles() = default;

  // VBA Environ(name): the variable's value, "" when it is not set.
  virtual std::string Environ(const std::string& name) = 0;
  // VBA CurDir: the current folder.
  virtual std::string CurDir() = 0;

  // Makes a file name in the folder from the prefix (at most three characters used) and a
  // unique number (0: the system picks one and creates the empty file). tempFileName is a
  // buffer of 260 characters that receives the full name and NULs. Answers the number used, 0 on
  // failure (a folder that does not exist).
  virtual Uint GetTempFileNameA(const std::string& pathName, const std::string& prefix, Uint unique,
                                std::string& tempFileName) = 0;
  // A drive_type of the root ("C:\").
  virtual Uint GetDriveTypeA(const std::string& rootPathName) = 0;
  // Whether the module exports the procedure (GetModuleHandleA and GetProcAddress).
  virtual bool HasProcedure(const std::string& module, const std::string& procedure) = 0;
  // Bytes free to the caller, in total, and free in total on the drive of the root; false when
  // the drive cannot be read.
  virtual bool GetDiskFreeSpaceExA(const std::string& rootPathName, std::uint64_t* freeToCaller,
                                   std::uint64_t* totalBytes, std::uint64_t* totalFree) = 0;
  virtual bool GetDiskFreeSpaceA(const std::string& rootPathName, Dword* sectorsPerCluster,
                                 Dword* bytesPerSector, Dword* freeClusters,
                                 Dword* totalClusters) = 0;
  // Sets the process's error mode; answers the previous one.
  virtual Uint SetErrorMode(Uint mode) = 0;
  // file_attribute::kInvalid on failure, with the reason in GetLastError.
  virtual Dword GetFileAttributesA(const std::string& path) = 0;
  virtual Dword GetLastError() = 0;

  // VBA FileLen: the file's length in bytes.
  virtual std::int64_t FileLen(const std::string& path) = 0;
  // VBA FileCopy: copies the file over whatever is at the destination.
  virtual void FileCopy(const std::string& source, const std::string& destination) = 0;
  // VBA Kill: deletes the file.
  virtual void Kill(const std::string& path) = 0;
  // VBA Dir with a path and pattern ("C:\Recent\*.*"), called again until it answers "": the
  // names (without folder) of the files that match, in the folder's order.
  virtual std::vector<std::string> Dir(const std::string& pathPattern) = 0;
};

}  // namespace kiravel::win
