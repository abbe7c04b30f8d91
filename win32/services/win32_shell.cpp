#include "win32/services/win32_shell.h"

#include <algorithm>

#include <windows.h>
// after windows.h
#include <shellapi.h>
#include <shlobj.h>

#include "addin/core/host_error.h"
#include "win32/services/handles.h"
#include "win32/services/wide_text.h"

namespace kiravel::win32 {

namespace {

const wchar_t* WideOrNull(const std::wstring& text) {
  return text.empty() ? nullptr : text.c_str();
}

}  // namespace

win::Long Win32Shell::SHGetSpecialFolderLocation(win::Hwnd owner, int32_t folder, win::Pidl& pidl) {
  LPITEMIDLIST list = nullptr;
  const HRESULT result = ::SHGetSpecialFolderLocation(AsNative<HWND>(owner), folder, &list);
  pidl = SUCCEEDED(result) ? AsNumber(list) : 0;
  return static_cast<win::Long>(result);
}

bool Win32Shell::SHGetPathFromIDListA(win::Pidl pidl, std::string& path) {
  wchar_t folder[MAX_PATH + 1] = {};
  if (!::SHGetPathFromIDListW(AsNative<LPCITEMIDLIST>(pidl), folder)) return false;
  const std::string utf8 = Utf8(folder);
  path.assign(std::max<std::size_t>({path.size(), MAX_PATH, utf8.size() + 1}), '\0');
  path.replace(0, utf8.size(), utf8);
  return true;
}

void Win32Shell::CoTaskMemFree(win::Pidl pidl) { ::CoTaskMemFree(AsNative<void*>(pidl)); }

std::intptr_t Win32Shell::FindExecutableA(const std::string& file, const std::string& directory,
                                          std::string& result) {
  wchar_t program[MAX_PATH + 1] = {};
  const std::wstring wideDirectory = Wide(directory);
  const auto answer = reinterpret_cast<std::intptr_t>(
      ::FindExecutableW(Wide(file).c_str(), WideOrNull(wideDirectory), program));
  result = answer > 32 ? Utf8(program) : std::string();
  return answer;
}

std::intptr_t Win32Shell::ShellExecuteA(win::Hwnd owner, const std::string& operation,
                                        const std::string& file, const std::string& parameters,
                                        const std::string& directory, int32_t showCommand) {
  const std::wstring wideOperation = Wide(operation), wideParameters = Wide(parameters),
                     wideDirectory = Wide(directory);
  return reinterpret_cast<std::intptr_t>(
      ::ShellExecuteW(AsNative<HWND>(owner), WideOrNull(wideOperation), Wide(file).c_str(),
                      WideOrNull(wideParameters), WideOrNull(wideDirectory), showCommand));
}

// The process id, as VBA's Shell answers; error 53 when the program cannot be started.
double Win32Shell::Shell(const std::string& commandLine, int32_t windowStyle) {
  std::wstring line = Wide(commandLine);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(windowStyle);
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
    RaiseError(53);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return static_cast<double>(process.dwProcessId);
}

win::Dword Win32Shell::GetFileVersionInfoSizeA(const std::string& file, win::Dword* handle) {
  DWORD zero = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(Wide(file).c_str(), &zero);
  if (handle) *handle = zero;
  return size;
}

bool Win32Shell::GetFileVersionInfoA(const std::string& file, win::Dword handle, win::Dword length,
                                     std::vector<std::uint8_t>& data) {
  data.assign(length, 0);
  return ::GetFileVersionInfoW(Wide(file).c_str(), handle, length, data.data()) != 0;
}

bool Win32Shell::VerQueryValueA(const std::vector<std::uint8_t>& block, const std::string& subBlock,
                                win::FixedFileInfo& info) {
  void* value = nullptr;
  UINT length = 0;
  if (block.empty() || !::VerQueryValueW(block.data(), Wide(subBlock).c_str(), &value, &length) ||
      !value || length < sizeof(VS_FIXEDFILEINFO))
    return false;
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  info.dwSignature = fixed->dwSignature;
  info.dwStrucVersion = fixed->dwStrucVersion;
  info.dwFileVersionMS = fixed->dwFileVersionMS;
  info.dwFileVersionLS = fixed->dwFileVersionLS;
  info.dwProductVersionMS = fixed->dwProductVersionMS;
  info.dwProductVersionLS = fixed->dwProductVersionLS;
  info.dwFileFlagsMask = fixed->dwFileFlagsMask;
  info.dwFileFlags = fixed->dwFileFlags;
  info.dwFileOS = fixed->dwFileOS;
  info.dwFileType = fixed->dwFileType;
  info.dwFileSubtype = fixed->dwFileSubtype;
  info.dwFileDateMS = fixed->dwFileDateMS;
  info.dwFileDateLS = fixed->dwFileDateLS;
  return true;
}

}  // namespace kiravel::win32
