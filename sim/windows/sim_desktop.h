#pragma once
// The simulated desktop: top-level windows with classes, titles, styles and owning processes,
// and message boxes that a person answers. Everything a person sees is recorded in the event log.

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "addin/shared/win/desktop.h"
#include "sim/common/event_log.h"
#include "sim/common/person.h"
#include "sim/windows/sim_desktop_hooks.h"

namespace sim::windows {

using kiravel::win::Dword;
using kiravel::win::Hwnd;

struct WindowRecord {
  std::string className;
  std::function<std::string()> title;
  Dword processId = 0;
  Dword threadId = 0;
  int32_t style = 0;
  int32_t exStyle = 0;
  kiravel::win::Rect rect;
};

class SimDesktop : public kiravel::win::Desktop {
 public:
  // The process and user-interface thread the add-in runs in (Excel's).
  static constexpr Dword kCurrentProcessId = 4242;
  static constexpr Dword kCurrentThreadId = 4243;

  SimDesktop(EventLog& log, Person& person);

  // A top-level window whose title is computed when asked (Excel's main window follows its
  // caption) or fixed.
  Hwnd AddWindow(std::string className, std::function<std::string()> title,
                 Dword processId = kCurrentProcessId);
  Hwnd AddWindow(std::string className, const std::string& title,
                 Dword processId = kCurrentProcessId);
  void DestroyWindow(Hwnd window);
  // Hands a window handle over to another process, as Windows may reuse a closed handle.
  void ReassignWindow(Hwnd window, Dword processId);
  const WindowRecord* Window(Hwnd window) const;
  WindowRecord* Window(Hwnd window);
  int DoEventsCount() const { return doEvents_; }
  EventLog& Log() { return log_; }
  Person& person() { return person_; }

  Hwnd FindWindowA(const std::optional<std::string>& className,
                   const std::optional<std::string>& title) override;
  int32_t GetWindowLongA(Hwnd window, int32_t index) override;
  int32_t SetWindowLongA(Hwnd window, int32_t index, int32_t value) override;
  bool SetWindowPos(Hwnd window, Hwnd insertAfter, int32_t x, int32_t y, int32_t cx, int32_t cy,
                    Dword flags) override;
  bool IsWindow(Hwnd window) override;
  Dword GetWindowThreadProcessId(Hwnd window, Dword* processId) override;
  Dword GetCurrentProcessId() override { return kCurrentProcessId; }
  Dword GetCurrentThreadId() override { return kCurrentThreadId; }
  std::intptr_t SendMessageA(Hwnd window, Dword message, std::uintptr_t wParam,
                             std::intptr_t lParam) override;
  void AppActivate(const std::string& title) override;
  void DoEvents() override { ++doEvents_; }
  int32_t MsgBox(const std::string& prompt, int32_t style, const std::string& title) override;

  // --- Dialog windows (sim_desktop_hooks.cpp) ------------------------------------------------
  int32_t MessageBoxWithHelp(const std::string& prompt, int32_t style, const std::string& title,
                             const std::string& helpFile, int32_t helpContext) override;
  kiravel::win::ReplacedWindowProc SetWindowProc(Hwnd window, kiravel::win::WindowProc procedure,
                                                 void* context) override;
  bool RestoreWindowProc(Hwnd window, kiravel::win::ReplacedWindowProc previous) override;
  std::intptr_t CallWindowProcA(kiravel::win::ReplacedWindowProc previous, Hwnd window,
                                Dword message, std::uintptr_t wParam,
                                std::intptr_t lParam) override;
  bool DrawMenuBar(Hwnd window) override;
  Hwnd GetActiveWindow() override;
  bool GetWindowRect(Hwnd window, kiravel::win::Rect& rect) override;
  Hwnd GetParent(Hwnd window) override;
  bool SetDlgItemTextA(Hwnd dialog, int32_t item, const std::string& text) override;
  kiravel::win::Hhook SetWindowsHookExA(int32_t hookId, kiravel::win::HookProc procedure,
                                        void* context, std::uintptr_t instance,
                                        Dword threadId) override;
  bool UnhookWindowsHookEx(kiravel::win::Hhook hook) override;
  Dword GetTickCount() override;
  Dword GetSysColor(int32_t index) override;
  // --- Drawing lock and foreground (sim_desktop_drawing.cpp) ---------------------------------
  static constexpr Hwnd kDesktopWindow = 0x10000;
  bool LockWindowUpdate(Hwnd window) override;
  Hwnd GetDesktopWindow() override { return kDesktopWindow; }
  bool SetForegroundWindow(Hwnd window) override;
  // The window whose drawing is locked (the desktop while picture export works), 0 for none.
  Hwnd LockedWindow() const { return lockedWindow_; }
  Hwnd ForegroundWindow() const { return foreground_; }

  // Makes the window the active one; the current thread's CBT hooks hear cbt_code::kActivate first.
  // Answers how many hooks heard it.
  int ActivateWindow(Hwnd window);
  // Sends a message through the window's procedure (the last one installed, or the window's
  // own, which maximises or restores the window on a double-click on its title bar).
  std::intptr_t DeliverMessage(Hwnd window, Dword message, std::uintptr_t wParam,
                               std::intptr_t lParam);
  // A person drags the window's bottom-right corner: only a window with a sizing border
  // (window_style::kThickFrame) changes size. Answers whether it did.
  bool DragWindowBorder(Hwnd window, int32_t dx, int32_t dy);
  // A person sees a close box only on a window with a system menu.
  bool HasCloseBox(Hwnd window) const;
  int FrameRedraws(Hwnd window) const;
  size_t HookCount() const { return hooks_.hooks.size(); }
  // Procedures installed by SetWindowProc and not yet restored, on every window.
  size_t SubclassCount() const { return hooks_.subclasses.size(); }
  // A child window that is item id of a dialog window (a button of the file dialog).
  Hwnd AddDialogItem(Hwnd dialog, int32_t item, std::string text);
  std::optional<std::string> DialogItemText(Hwnd dialog, int32_t item) const;
  // The tick counter: tests move it forward or set it (to just below a wrap, say); every
  // DoEvents lets kMillisecondsPerDoEvents pass as well.
  void AdvanceTicks(Dword milliseconds) { hooks_.tickBase += milliseconds; }
  void SetTickCount(Dword ticks);

 private:
  friend class MessageBoxWindow;
  DesktopHookState hooks_;

  EventLog& log_;
  Person& person_;
  std::map<Hwnd, WindowRecord> windows_;  // by handle, in creation order
  Hwnd nextHandle_ = 0x10010;
  Hwnd foreground_ = 0;
  Hwnd lockedWindow_ = 0;
  int doEvents_ = 0;
};

// The transcript's names for a message box's parts, and the answer codes behind button names.
std::string MessageBoxIconName(int32_t style);
std::string MessageBoxButtonsName(int32_t style);
int MessageBoxDefaultButton(int32_t style);
// The answer code of a button caption on a box of those buttons; nullopt when the box has no
// such button.
std::optional<int32_t> MessageBoxAnswerCode(int32_t style, const std::string& button);

}  // namespace sim::windows
