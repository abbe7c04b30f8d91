#pragma once
// The user32 side of Windows that the add-in uses: finding and styling windows, window
// ownership, message boxes and message processing.

#include <cstdint>
#include <optional>
#include <string>

#include "addin/shared/win/types.h"

namespace kiravel::win {

class Desktop {
 public:
  virtual ~Desktop() = default;

  // The first top-level window with that class and title; an absent argument matches any.
  virtual Hwnd FindWindowA(const std::optional<std::string>& className,
                           const std::optional<std::string>& title) = 0;
  virtual int32_t GetWindowLongA(Hwnd window, int32_t index) = 0;
  virtual int32_t SetWindowLongA(Hwnd window, int32_t index, int32_t value) = 0;
  virtual bool SetWindowPos(Hwnd window, Hwnd insertAfter, int32_t x, int32_t y, int32_t cx,
                            int32_t cy, Dword flags) = 0;
  virtual bool IsWindow(Hwnd window) = 0;
  // The thread that made the window; its process in processId.
  virtual Dword GetWindowThreadProcessId(Hwnd window, Dword* processId) = 0;
  virtual Dword GetCurrentProcessId() = 0;
  virtual Dword GetCurrentThreadId() = 0;
  virtual std::intptr_t SendMessageA(Hwnd window, Dword message, std::uintptr_t wParam,
                                     std::intptr_t lParam) = 0;
  // Activates the application window whose title is given (VBA AppActivate); an error when
  // there is none.
  virtual void AppActivate(const std::string& title) = 0;
  // Lets pending window messages be processed (VBA DoEvents).
  virtual void DoEvents() = 0;
  // A modal message box (VBA MsgBox): style is buttons + icon + default button; answers vbOK...
  virtual int32_t MessageBox(const std::string& prompt, int32_t style, const std::string& title) = 0;
};

}  // namespace kiravel::win
