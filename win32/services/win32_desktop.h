#pragma once
// The desktop through user32: windows found, styled and moved, message boxes, the add-in's
// window procedures and hooks (window_subclass.h, thread_hooks.h), and message processing.

#include "addin/shared/win/desktop.h"
#include "addin/shared/win/help_viewer.h"

namespace kiravel::win32 {

class Win32Desktop : public win::Desktop {
 public:
  // help opens the file of a message box's Help button.
  explicit Win32Desktop(win::HelpViewer& help) : help_(help) {}

  win::Hwnd FindWindowA(const std::optional<std::string>& className,
                        const std::optional<std::string>& title) override;
  int32_t GetWindowLongA(win::Hwnd window, int32_t index) override;
  int32_t SetWindowLongA(win::Hwnd window, int32_t index, int32_t value) override;
  bool SetWindowPos(win::Hwnd window, win::Hwnd insertAfter, int32_t x, int32_t y, int32_t cx,
                    int32_t cy, win::Dword flags) override;
  bool IsWindow(win::Hwnd window) override;
  win::Dword GetWindowThreadProcessId(win::Hwnd window, win::Dword* processId) override;
  win::Dword GetCurrentProcessId() override;
  win::Dword GetCurrentThreadId() override;
  std::intptr_t SendMessageA(win::Hwnd window, win::Dword message, std::uintptr_t wParam,
                             std::intptr_t lParam) override;
  // The visible top-level window with exactly that title, else the first whose title starts
  // with it, is brought to the foreground; error 5 when there is none (as VBA's AppActivate).
  void AppActivate(const std::string& title) override;
  void DoEvents() override;
  // MessageBoxW owned by the thread's active window.
  int32_t MsgBox(const std::string& prompt, int32_t style, const std::string& title) override;
  // The same with a Help button that opens the help file at the context (HH_HELP_CONTEXT).
  int32_t MessageBoxWithHelp(const std::string& prompt, int32_t style, const std::string& title,
                             const std::string& helpFile, int32_t helpContext) override;
  win::ReplacedWindowProc SetWindowProc(win::Hwnd window, win::WindowProc procedure,
                                        void* context) override;
  bool RestoreWindowProc(win::Hwnd window, win::ReplacedWindowProc previous) override;
  std::intptr_t CallWindowProcA(win::ReplacedWindowProc previous, win::Hwnd window,
                                win::Dword message, std::uintptr_t wParam,
                                std::intptr_t lParam) override;
  bool DrawMenuBar(win::Hwnd window) override;
  win::Hwnd GetActiveWindow() override;
  bool GetWindowRect(win::Hwnd window, win::Rect& rect) override;
  win::Hwnd GetParent(win::Hwnd window) override;
  bool SetDlgItemTextA(win::Hwnd dialog, int32_t item, const std::string& text) override;
  // Hooks of the calling thread; the instance is not needed for them.
  win::Hhook SetWindowsHookExA(int32_t hookId, win::HookProc procedure, void* context,
                               std::uintptr_t instance, win::Dword threadId) override;
  bool UnhookWindowsHookEx(win::Hhook hook) override;
  win::Dword GetTickCount() override;
  win::Dword GetSysColor(int32_t index) override;
  bool LockWindowUpdate(win::Hwnd window) override;
  win::Hwnd GetDesktopWindow() override;
  bool SetForegroundWindow(win::Hwnd window) override;

 private:
  win::HelpViewer& help_;
};

}  // namespace kiravel::win32
