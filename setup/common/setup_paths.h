#pragma once
// Where the setup programs find things: the folder they were started from, the system
// directory, whether a file exists and when it was last written, and the shell copy.

#include <cstdint>
#include <optional>
#include <string>

#include "addin/shared/win/file_system.h"
#include "addin/shared/win/processes.h"
#include "addin/shared/win/system_info.h"

namespace kiravel::setup {

// The running program's folder with its trailing separator (from a 1024-byte module path).
std::string ProgramFolder(win::Processes& processes);
// The system directory without a trailing separator (from a 260-byte buffer).
std::string SystemDirectory(win::SystemInfo& system);

// Where the help file and the DLL are installed: in the system directory.
struct InstalledFiles {
  std::string help;
  std::string dll;
};
InstalledFiles InstalledFilesIn(const std::string& systemDirectory);

bool FileExists(win::FileSystem& files, const std::string& path);
// The file's last write, local time, as an MS-DOS date (high word) and time (low word), so
// that two values compare in time order with two-second resolution; nullopt when unreadable.
std::optional<std::uint32_t> FileDosDateTime(win::FileSystem& files, const std::string& path);
// Whether the first file was last written earlier than the second, as DOS date-time values.
bool IsWrittenEarlier(win::FileSystem& files, const std::string& first, const std::string& second);

// Copies one file with the shell's file operation, silently and without confirmation.
bool ShellCopy(win::FileSystem& files, const std::string& from, const std::string& to);

}  // namespace kiravel::setup
