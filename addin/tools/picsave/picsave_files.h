#pragma once
// The file, drive, shell and version routines of picture export (cls01PicSave's module level):
// the work folder and work files, drive kinds, free space, the save-drive test, special folders,
// program versions and the texts of ShellExecuteA's failures.

#include <cstdint>
#include <optional>
#include <string>

#include "addin/core/addin_context.h"

namespace kiravel::picsave {

// The environment variable tmp, else temp, else My Documents, else the current folder.
std::string GetWorkFolder(AddinContext& context);
// The folder of a CSIDL (SHGetSpecialFolderLocation, SHGetPathFromIDList); "" on failure.
std::string GetSpecialFolder(AddinContext& context, int32_t csidl);
// A new work file in the work folder ("qv" prefix), created empty; "" when none can be made.
std::string MakeWorkFileName(AddinContext& context);
// The free bytes of a drive's root (GetDiskFreeSpaceExA where kernel32 has it).
std::uint64_t GetDriveFreeBytes(AddinContext& context, const std::string& root);
// DRIVE_REMOVABLE (2) or DRIVE_FIXED (3) for the drive of the path, 0 for any other.
std::uint32_t GetDriveKind(AddinContext& context, const std::string& path);
// Why the path's drive cannot take the picture, or nullopt when it can.
std::optional<std::string> CheckSaveDrive(AddinContext& context, const std::string& path);
// The file version's major and minor numbers; nullopt without a version resource.
struct FileVersion {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
};
std::optional<FileVersion> GetFileVersionNumbers(AddinContext& context, const std::string& path);
// The message for a ShellExecuteA result of 31 or less.
std::string ShellOpenErrorText(std::intptr_t result);
// The bytes a copy of a work file of that length needs at its destination: its length in whole
// sectors of 512 bytes, one sector more (the destination must have more free than this).
std::uint64_t RequiredDestinationBytes(std::int64_t workFileLength);
// The first three characters: the root of a drive path.
std::string RootOf(const std::string& path);

}  // namespace kiravel::picsave
