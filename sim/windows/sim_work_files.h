#pragma once
// The work-file services over the simulated file system and drives: environment variables, the
// current folder, temporary file names, drive kinds and free space, the error mode and the VBA
// file statements, which fail as the runtime does (a full disk, a folder with too many files).

#include <map>
#include <string>

#include "addin/shared/win/work_files.h"
#include "sim/windows/file_system_sim.h"
#include "sim/windows/sim_drives.h"

namespace sim::windows {

class SimWorkFiles : public kiravel::win::WorkFiles {
 public:
  using Uint = kiravel::win::Uint;
  using Dword = kiravel::win::Dword;

  SimWorkFiles(SimFileSystem& files, SimDrives& drives) : files_(files), drives_(drives) {}

  std::map<std::string, std::string>& Environment() { return environment_; }  // by upper case
  void SetEnvironment(const std::string& name, const std::string& value);
  bool IsSet(const std::string& name) const;
  void SetCurrentFolder(std::string folder) { currentFolder_ = std::move(folder); }
  // Whether kernel32 exports GetDiskFreeSpaceExA (Windows 95 before OSR2 did not).
  void SetHasDiskFreeSpaceEx(bool has) { hasDiskFreeSpaceEx_ = has; }
  // The machine's clock for the files written (ticks of local time).
  void SetNow(std::int64_t localTime) { now_ = localTime; }
  std::int64_t Now() const { return now_; }
  Uint ErrorMode() const { return errorMode_; }
  // Writes a file as a program does: the drive's space is taken (an error when it is short).
  void Write(const std::string& path, std::vector<std::uint8_t> data);

  std::string Environ(const std::string& name) override;
  std::string CurDir() override { return currentFolder_; }
  Uint GetTempFileNameA(const std::string& pathName, const std::string& prefix, Uint unique,
                        std::string& tempFileName) override;
  Uint GetDriveTypeA(const std::string& rootPathName) override;
  bool HasProcedure(const std::string& module, const std::string& procedure) override;
  bool GetDiskFreeSpaceExA(const std::string& rootPathName, std::uint64_t* freeToCaller,
                           std::uint64_t* totalBytes, std::uint64_t* totalFree) override;
  bool GetDiskFreeSpaceA(const std::string& rootPathName, Dword* sectorsPerCluster,
                         Dword* bytesPerSector, Dword* freeClusters, Dword* totalClusters) override;
  Uint SetErrorMode(Uint mode) override;
  Dword GetFileAttributesA(const std::string& path) override;
  Dword GetLastError() override { return lastError_; }
  std::int64_t FileLen(const std::string& path) override;
  void FileCopy(const std::string& source, const std::string& destination) override;
  void Kill(const std::string& path) override;
  std::vector<std::string> Dir(const std::string& pathPattern) override;

 private:
  // The drive of a path that can be read now; nullptr (and the reason in lastError_) else.
  SimDrive* ReadyDrive(const std::string& path);
  // Checks that a file of length bytes can be written at path (replacing what is there) and
  // takes its space; raises the runtime's error otherwise.
  void Allocate(const std::string& path, std::uint64_t length);

  SimFileSystem& files_;
  SimDrives& drives_;
  std::map<std::string, std::string> environment_;
  std::string currentFolder_ = "C:\\";
  bool hasDiskFreeSpaceEx_ = true;
  Uint errorMode_ = 0;
  Dword lastError_ = 0;
  Uint nextUnique_ = 1;
  std::int64_t now_ = 0;
};

// Whether a file name matches a pattern of * and ? (as Dir matches, ignoring ASCII case; "*.*"
// matches every name).
bool MatchesFilePattern(const std::string& name, const std::string& pattern);

}  // namespace sim::windows
