#pragma once
// Basic Win32 types and constants shared by the Windows-services contract.

#include <cstdint>

namespace kiravel::win {

using Hwnd = std::uintptr_t;  // 0 is no window
using Dword = std::uint32_t;

inline constexpr Hwnd kHwndTopmost = static_cast<Hwnd>(-1);
inline constexpr Hwnd kHwndNotopmost = static_cast<Hwnd>(-2);

inline constexpr int32_t GWL_STYLE = -16;
inline constexpr int32_t GWL_EXSTYLE = -20;
inline constexpr int32_t GWL_WNDPROC = -4;

inline constexpr Dword WS_EX_TOPMOST = 0x00000008;
inline constexpr Dword WS_POPUP = 0x80000000;
inline constexpr Dword WS_VISIBLE = 0x10000000;
inline constexpr Dword WS_CAPTION = 0x00C00000;
inline constexpr Dword WS_SYSMENU = 0x00080000;
inline constexpr Dword WS_THICKFRAME = 0x00040000;

inline constexpr Dword SWP_NOSIZE = 0x0001;
inline constexpr Dword SWP_NOMOVE = 0x0002;
inline constexpr Dword SWP_NOZORDER = 0x0004;
inline constexpr Dword SWP_NOACTIVATE = 0x0010;

inline constexpr Dword WM_CLOSE = 0x0010;

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect&) const = default;
};

}  // namespace kiravel::win
