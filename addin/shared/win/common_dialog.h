#pragma once
// The common file dialog (comdlg32): the Open dialog, with a hook procedure that the add-in
// uses to relabel its buttons.

#include <cstdint>
#include <string>

#include "addin/shared/win/types.h"
#include "addin/shared/win/window_hooks.h"

namespace kiravel::win {

namespace open_file_flag {
inline constexpr Dword kHideReadOnly = 0x00000004;
inline constexpr Dword kNoChangeDir = 0x00000008;
inline constexpr Dword kEnableHook = 0x00000020;
inline constexpr Dword kExtensionDifferent = 0x00000400;
inline constexpr Dword kPathMustExist = 0x00000800;
inline constexpr Dword kNoNetworkButton = 0x00020000;
inline constexpr Dword kExplorer = 0x00080000;
}  // namespace open_file_flag

// OPENFILENAMEA of 76 bytes (the ANSI structure of Windows 95 and NT 4). The string members are
// buffers: lpstrFilter pairs of description and pattern, each ended by a NUL, the list by a
// second; lpstrFile and lpstrFileTitle hold their capacity in characters (nMaxFile,
// nMaxFileTitle), the chosen path and title coming back before the first NUL.
struct OpenFileNameA {
  Dword lStructSize = 76;
  Hwnd hwndOwner = 0;
  std::uintptr_t hInstance = 0;
  std::string lpstrFilter;
  Dword nFilterIndex = 0;
  std::string lpstrFile;
  Dword nMaxFile = 0;
  std::string lpstrFileTitle;
  Dword nMaxFileTitle = 0;
  std::string lpstrInitialDir;
  std::string lpstrTitle;
  Dword Flags = 0;
  std::string lpstrDefExt;  // the default extension; a leading "." is skipped
  // Called with the dialog window's messages while open_file_flag::kEnableHook is set, with
  // hookContext (Win32: lCustData, found again by the implementation's own hook).
  WindowProc lpfnHook = nullptr;
  void* hookContext = nullptr;
};

class CommonDialogs {
 public:
  virtual ~CommonDialogs() = default;
  // Shows the dialog modally; true when the person chose a file (lpstrFile holds it), false for
  // Cancel or a failure.
  virtual bool GetOpenFileNameA(OpenFileNameA& dialog) = 0;
};

}  // namespace kiravel::win
