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
  Hwnd ForegroundWindow() const { return foreground_; }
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
  int32_t MessageBox(const std::string& prompt, int32_t style, const std::string& title) override;

 private:
  EventLog& log_;
  Person& person_;
  std::map<Hwnd, WindowRecord> windows_;  // by handle, in creation order
  Hwnd nextHandle_ = 0x10010;
  Hwnd foreground_ = 0;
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
