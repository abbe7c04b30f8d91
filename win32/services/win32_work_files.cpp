#include "win32/services/win32_work_files.h"

#include <windows.h>

#include "addin/core/host_error.h"
#include "win32/services/wide_text.h"

namespace kiravel::win32 {

namespace {

// The VB runtime's error for a failed file statement.
[[noreturn]] void RaiseVbFileError(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      RaiseError(53);
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      RaiseError(76);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      RaiseError(61);
    case ERROR_TOO_MANY_OPEN_FILES:
      RaiseError(67);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_WRITE_PROTECT:
      RaiseError(70);
    default:
      RaiseError(75);
  }
}

}  // namespace

std::string Win32WorkFiles::Environ(const std::string& name) {
  const std::wstring wide = Wide(name);
  const DWORD needed = ::GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
  if (needed == 0) return "";
  std::wstring value(needed, L'\0');
  const DWORD length = ::GetEnvironmentVariableW(wide.c_str(), value.data(), needed);
  value.resize(length);
  return Utf8(value);
}

std::string Win32WorkFiles::CurDir() {
  wchar_t folder[MAX_PATH + 1] = {};
  const DWORD length = ::GetCurrentDirectoryW(MAX_PATH + 1, folder);
  return length == 0 || length > MAX_PATH ? std::string() : Utf8(std::wstring(folder, length));
}

win::Uint Win32WorkFiles::GetTempFileNameA(const std::string& pathName, const std::string& prefix,
                                           win::Uint unique, std::string& tempFileName) {
  wchar_t name[MAX_PATH + 1] = {};
  const UINT answer =
      ::GetTempFileNameW(Wide(pathName).c_str(), Wide(prefix).c_str(), unique, name);
  lastError_ = answer == 0 ? ::GetLastError() : 0;
  tempFileName = answer == 0 ? std::string() : Utf8(name);
  return answer;
}

win::Uint Win32WorkFiles::GetDriveTypeA(const std::string& rootPathName) {
  return ::GetDriveTypeW(Wide(rootPathName).c_str());
}

bool Win32WorkFiles::HasProcedure(const std::string& module, const std::string& procedure) {
  HMODULE handle = ::GetModuleHandleW(Wide(module).c_str());
  return handle && ::GetProcAddress(handle, procedure.c_str()) != nullptr;
}

bool Win32WorkFiles::GetDiskFreeSpaceExA(const std::string& rootPathName,
                                         std::uint64_t* freeToCaller, std::uint64_t* totalBytes,
                                         std::uint64_t* totalFree) {
  ULARGE_INTEGER caller{}, total{}, free{};
  const bool ok = ::GetDiskFreeSpaceExW(Wide(rootPathName).c_str(), &caller, &total, &free) != 0;
  lastError_ = ok ? 0 : ::GetLastError();
  if (ok) {
    if (freeToCaller) *freeToCaller = caller.QuadPart;
    if (totalBytes) *totalBytes = total.QuadPart;
    if (totalFree) *totalFree = free.QuadPart;
  }
  return ok;
}

bool Win32WorkFiles::GetDiskFreeSpaceA(const std::string& rootPathName,
                                       win::Dword* sectorsPerCluster, win::Dword* bytesPerSector,
                                       win::Dword* freeClusters, win::Dword* totalClusters) {
  DWORD sectors = 0, bytes = 0, free = 0, total = 0;
  const bool ok =
      ::GetDiskFreeSpaceW(Wide(rootPathName).c_str(), &sectors, &bytes, &free, &total) != 0;
  lastError_ = ok ? 0 : ::GetLastError();
  if (ok) {
    if (sectorsPerCluster) *sectorsPerCluster = sectors;
    if (bytesPerSector) *bytesPerSector = bytes;
    if (freeClusters) *freeClusters = free;
    if (totalClusters) *totalClusters = total;
  }
  return ok;
}

win::Uint Win32WorkFiles::SetErrorMode(win::Uint mode) { return ::SetErrorMode(mode); }

win::Dword Win32WorkFiles::GetFileAttributesA(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
  lastError_ = attributes == INVALID_FILE_ATTRIBUTES ? ::GetLastError() : 0;
  return attributes;
}

win::Dword Win32WorkFiles::GetLastError() { return lastError_; }

std::int64_t Win32WorkFiles::FileLen(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(Wide(path).c_str(), GetFileExInfoStandard, &data))
    RaiseVbFileError(::GetLastError());
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) RaiseError(53);
  return static_cast<std::int64_t>((static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) |
                                   data.nFileSizeLow);
}

void Win32WorkFiles::FileCopy(const std::string& source, const std::string& destination) {
  if (!::CopyFileW(Wide(source).c_str(), Wide(destination).c_str(), FALSE))
    RaiseVbFileError(::GetLastError());
}

void Win32WorkFiles::Kill(const std::string& path) {
  if (!::DeleteFileW(Wide(path).c_str())) RaiseVbFileError(::GetLastError());
}

// The files (not folders) the pattern names, in the order the file system lists them.
std::vector<std::string> Win32WorkFiles::Dir(const std::string& pathPattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(Wide(pathPattern).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    // Dir answers "" for no match and for a folder that is not there.
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_NO_MORE_FILES ||
        error == ERROR_PATH_NOT_FOUND)
      return names;
    RaiseVbFileError(error);
  }
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names.push_back(Utf8(found.cFileName));
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return names;
}

}  // namespace kiravel::win32
