#pragma once
// Window procedures, hooks and the numbers that go with them: what dialog support needs to
// subclass a dialog window, centre a message box with a CBT hook and relabel the file dialog.

#include <cstdint>

#include "addin/shared/win/types.h"

namespace kiravel::win {

// A window procedure and a hook procedure, as Windows calls them back.
using WindowProc = std::intptr_t (*)(Hwnd window, Dword message, std::uintptr_t wParam,
                                     std::intptr_t lParam);
using HookProc = std::intptr_t (*)(int32_t code, std::uintptr_t wParam, std::intptr_t lParam);
using Hhook = std::uintptr_t;  // 0 is no hook

// The address of a procedure as SetWindowLongPtrA and CallWindowProcA take it.
inline std::intptr_t ProcAddress(WindowProc procedure) {
  return reinterpret_cast<std::intptr_t>(procedure);
}

inline constexpr int32_t GWL_HINSTANCE = -6;

inline constexpr Dword WM_INITDIALOG = 0x0110;
inline constexpr Dword WM_NCLBUTTONDBLCLK = 0x00A3;
inline constexpr std::uintptr_t HTCAPTION = 2;

inline constexpr int32_t WH_CBT = 5;
inline constexpr int32_t HCBT_ACTIVATE = 5;

inline constexpr int32_t COLOR_WINDOW = 5;
inline constexpr int32_t COLOR_BTNFACE = 15;

}  // namespace kiravel::win
