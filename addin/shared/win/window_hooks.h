#pragma once
// Window procedures, hooks and the numbers that go with them: what dialog support needs to
// subclass a dialog window, centre a message box with a CBT hook and relabel the file dialog.

#include <cstdint>

#include "addin/shared/win/types.h"

namespace kiravel::win {

// A window procedure and a hook procedure of the add-in, called back with the context pointer
// they were installed with (the add-in passes its AddinContext), so that they need no global
// state. Windows itself calls procedures without such a pointer; an implementation on Win32
// installs a procedure of its own that finds the record {procedure, context} and calls through:
// for a window, a property of the window (SetProp) or comctl32's subclass reference data
// (SetWindowSubclass); for a hook, a record kept for the installing thread, looked up by hook.
using WindowProc = std::intptr_t (*)(void* context, Hwnd window, Dword message,
                                     std::uintptr_t wParam, std::intptr_t lParam);
using HookProc = std::intptr_t (*)(void* context, int32_t code, std::uintptr_t wParam,
                                   std::intptr_t lParam);
using Hhook = std::uintptr_t;  // 0 is no hook

// The procedure a window had before SetWindowProc replaced it: opaque to the add-in, which only
// passes it to CallWindowProcA and RestoreWindowProc. 0 is none. On Win32 it is the previous
// WNDPROC, or a token of the subclass when the implementation uses SetWindowSubclass.
using ReplacedWindowProc = std::intptr_t;

namespace window_long {
inline constexpr int32_t kHInstance = -6;
}  // namespace window_long

namespace window_message {
inline constexpr Dword kInitDialog = 0x0110;
inline constexpr Dword kNcLButtonDblClk = 0x00A3;
}  // namespace window_message
namespace hit_test {
inline constexpr std::uintptr_t kCaption = 2;
}  // namespace hit_test

namespace hook_type {
inline constexpr int32_t kCbt = 5;
}  // namespace hook_type
namespace cbt_code {
inline constexpr int32_t kActivate = 5;
}  // namespace cbt_code

namespace sys_color {
inline constexpr int32_t kWindow = 5;
inline constexpr int32_t kBtnFace = 15;
inline constexpr int32_t kBtnShadow = 16;
inline constexpr int32_t kBtnText = 18;
}  // namespace sys_color

}  // namespace kiravel::win
