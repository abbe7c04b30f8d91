#pragma once
// The user32 side of Windows that the add-in uses: finding and styling windows, window
// ownership, message boxes and message processing.

#include <cstdint>
#include <optional>
#include <string>

#include "addin/shared/win/types.h"
#include "addin/shared/win/window_hooks.h"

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
  virtual int32_t MsgBox(const std::string& prompt, int32_t style, const std::string& title) = 0;

  // --- Dialog windows: procedures, hooks, the active window, item texts and time ------------
  // The same as MsgBox, with a help file and context that the box's Help button opens.
  virtual int32_t MessageBoxWithHelp(const std::string& prompt, int32_t style,
                                     const std::string& title, const std::string& helpFile,
                                     int32_t helpContext) = 0;
  // Subclasses the window: its messages go to procedure, called with context, until the
  // previous procedure is restored. Answers the previous procedure (0 on failure: no window, no
  // procedure). A window subclassed twice chains: the second procedure's previous one is the
  // first. On Win32: SetWindowLongPtrA(GWLP_WNDPROC) to a procedure of the implementation that
  // finds {procedure, context, previous} in a property of the window (SetProp, one for each
  // installation), or SetWindowSubclass with that record as reference data.
  virtual ReplacedWindowProc SetWindowProc(Hwnd window, WindowProc procedure, void* context) = 0;
  // Gives the window back the procedure SetWindowProc answered, dropping the one it installed;
  // false when the window or the procedure is unknown. On Win32: SetWindowLongPtrA back and
  // RemoveProp, or RemoveWindowSubclass.
  virtual bool RestoreWindowProc(Hwnd window, ReplacedWindowProc previous) = 0;
  // Passes a message on to the procedure a subclassing procedure replaced (CallWindowProcA, or
  // DefSubclassProc); 0 when there is none.
  virtual std::intptr_t CallWindowProcA(ReplacedWindowProc previous, Hwnd window, Dword message,
                                        std::uintptr_t wParam, std::intptr_t lParam) = 0;
  // Redraws the window's frame after a style change.
  virtual bool DrawMenuBar(Hwnd window) = 0;
  // The active window of the current thread; 0 when none.
  virtual Hwnd GetActiveWindow() = 0;
  // The window's rectangle in screen pixels.
  virtual bool GetWindowRect(Hwnd window, Rect& rect) = 0;
  virtual Hwnd GetParent(Hwnd window) = 0;
  virtual bool SetDlgItemTextA(Hwnd dialog, int32_t item, const std::string& text) = 0;
  // Installs a hook for one thread; procedure is called with context. Answers the hook, 0 on
  // failure. The procedure may unhook itself while it is called. On Win32: SetWindowsHookExA
  // with a procedure of the implementation that finds {procedure, context} in a record kept per
  // thread and hook type, and answers what procedure answers.
  virtual Hhook SetWindowsHookExA(int32_t hookId, HookProc procedure, void* context,
                                  std::uintptr_t instance, Dword threadId) = 0;
  virtual bool UnhookWindowsHookEx(Hhook hook) = 0;
  // Milliseconds since the system started, wrapping at 2^32.
  virtual Dword GetTickCount() = 0;
  // A system colour as R + 256·G + 65536·B.
  virtual Dword GetSysColor(int32_t index) = 0;

  // --- Drawing lock and the foreground window (picture export) -------------------------------
  // Stops the window (and its children) from drawing until LockWindowUpdate(0); false while
  // another window is locked.
  virtual bool LockWindowUpdate(Hwnd window) = 0;
  virtual Hwnd GetDesktopWindow() = 0;
  virtual bool SetForegroundWindow(Hwnd window) = 0;
};

}  // namespace kiravel::win
