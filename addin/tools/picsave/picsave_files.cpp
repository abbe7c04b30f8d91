#include "addin/tools/picsave/picsave_files.h"

#include "addin/core/host_error.h"
#include "addin/shared/win/error_codes.h"
#include "addin/shared/win/file_system.h"
#include "addin/tools/picsave/picsave_text.h"

namespace kiravel::picsave {

namespace {

std::string UpToNul(const std::string& text) { return text.substr(0, text.find('\0')); }

std::string Trimmed(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace

std::string RootOf(const std::string& path) { return path.substr(0, 3); }

std::uint64_t RequiredDestinationBytes(std::int64_t workFileLength) {
  return (static_cast<std::uint64_t>(workFileLength) / 512 + 1) * 512;
}

std::string GetWorkFolder(AddinContext& context) {
  auto& files = context.windows.files;
  for (const char* name : {"tmp", "temp"}) {
    const std::string value = ValueOr([&] { return files.Environ(name); }, std::string());
    if (!value.empty()) return value;
  }
  const std::string personal = GetSpecialFolder(context, win::csidl::kPersonal);
  if (!personal.empty()) return personal;
  return ValueOr([&] { return files.CurDir(); }, std::string());
}

std::string GetSpecialFolder(AddinContext& context, int32_t csidl) {
  auto& shell = context.windows.shell;
  return ValueOr(
      [&] {
        win::Pidl pidl = 0;
        const win::Hwnd owner = context.windows.desktop.GetActiveWindow();
        if (shell.SHGetSpecialFolderLocation(owner, csidl, pidl) != 0) return std::string();
        std::string path(260, '\0');
        const bool found = shell.SHGetPathFromIDListA(pidl, path);
        shell.CoTaskMemFree(pidl);
        return found ? UpToNul(path) : std::string();
      },
      std::string());
}

std::string MakeWorkFileName(AddinContext& context) {
  std::string name(260, '\0');
  context.windows.files.GetTempFileNameA(GetWorkFolder(context), "qv", 0, name);
  return Trimmed(UpToNul(name));
}

std::uint64_t GetDriveFreeBytes(AddinContext& context, const std::string& root) {
  auto& files = context.windows.files;
  if (files.HasProcedure("kernel32", "GetDiskFreeSpaceExA")) {
    std::uint64_t free = 0, total = 0, totalFree = 0;
    if (!files.GetDiskFreeSpaceExA(root, &free, &total, &totalFree)) return 0;
    return totalFree;
  }
  win::Dword sectors = 0, bytes = 0, clusters = 0, all = 0;
  if (!files.GetDiskFreeSpaceA(root, &sectors, &bytes, &clusters, &all)) return 0;
  return std::uint64_t{sectors} * bytes * clusters;
}

std::uint32_t GetDriveKind(AddinContext& context, const std::string& path) {
  if (path.empty()) return 0;
  const std::uint32_t kind =
      ValueOr([&] { return context.windows.files.GetDriveTypeA(path.substr(0, 1) + ":\\"); }, 0u);
  return kind == win::drive_type::kRemovable || kind == win::drive_type::kFixed ? kind : 0;
}

std::optional<std::string> CheckSaveDrive(AddinContext& context, const std::string& path) {
  const std::uint32_t kind = GetDriveKind(context, path);
  if (kind == 0) return std::string(picsave_text::kDriveKind);
  if (kind != win::drive_type::kRemovable) return std::nullopt;
  auto& files = context.windows.files;
  std::optional<std::string> refusal;
  files.SetErrorMode(win::error_mode::kFailCriticalErrors);
  if (files.GetFileAttributesA(RootOf(path)) == win::file_attribute::kInvalid) {
    const win::Dword error = files.GetLastError();
    const std::string drive = path.substr(0, 2);
    if (error == win::drive_error::kNotReady) {
      refusal = drive + picsave_text::kNoDisk;
    } else if (error == win::drive_error::kGeneralFailure) {
      refusal = drive + picsave_text::kNotFormatted;
    } else {
      refusal = drive + picsave_text::kDiskError;
    }
  }
  files.SetErrorMode(0);
  return refusal;
}

std::optional<FileVersion> GetFileVersionNumbers(AddinContext& context, const std::string& path) {
  auto& shell = context.windows.shell;
  win::Dword handle = 0;
  const win::Dword size = shell.GetFileVersionInfoSizeA(path, &handle);
  if (size == 0) return std::nullopt;
  std::vector<std::uint8_t> block;
  if (!shell.GetFileVersionInfoA(path, handle, size, block)) return std::nullopt;
  win::FixedFileInfo info;
  if (!shell.VerQueryValueA(block, "\\", info)) return std::nullopt;
  return FileVersion{info.dwFileVersionMS >> 16, info.dwFileVersionMS & 0xFFFF};
}

std::string ShellOpenErrorText(std::intptr_t result) {
  switch (result) {
    case win::shell_error::kOutOfMemory:
      return picsave_text::kShellOutOfMemory;
    case win::shell_error::kFileNotFound:
      return picsave_text::kShellFileNotFound;
    case win::shell_error::kPathNotFound:
      return picsave_text::kShellPathNotFound;
    case win::shell_error::kBadFormat:
      return picsave_text::kShellBadFormat;
    default:
      return picsave_text::kShellOther;
  }
}

}  // namespace kiravel::picsave
