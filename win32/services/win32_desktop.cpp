#include "win32/services/win32_desktop.h"

#include <windows.h>

#include <vector>

#include "addin/core/host_error.h"
#include "win32/services/thread_hooks.h"
#include "win32/services/wide_text.h"
#include "win32/services/window_subclass.h"

#include "win32/services/handles.h"

namespace kiravel::win32 {
namespace {


std::wstring TitleOf(HWND window) {
  std::wstring title(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  title.resize(static_cast<size_t>(::GetWindowTextW(window, title.data(),
                                                    static_cast<int>(title.size()))));
  return title;
}

BOOL CALLBACK CollectVisible(HWND window, LPARAM list) {
  if (::IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

std::vector<HWND> VisibleTopLevelWindows() {
  std::vector<HWND> windows;
  ::EnumWindows(&CollectVisible, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// The help a message box's Help button opens; one message box with help is open at a time on
// the thread.
struct MessageHelp {
  win::HelpViewer* viewer = nullptr;
  std::string file;
};
thread_local MessageHelp messageHelp;

void CALLBACK OpenMessageHelp(LPHELPINFO info) {
  if (!messageHelp.viewer || !info) return;
  messageHelp.viewer->HtmlHelpA(0, messageHelp.file, 0x000F /* HH_HELP_CONTEXT */,
                                static_cast<std::uintptr_t>(info->dwContextId));
}

}  // namespace

win::Hwnd Win32Desktop::FindWindowA(const std::optional<std::string>& className,
                                    const std::optional<std::string>& title) {
  const std::wstring wideClass = className ? Wide(*className) : std::wstring();
  const std::wstring wideTitle = title ? Wide(*title) : std::wstring();
  return AsNumber(::FindWindowW(className ? wideClass.c_str() : nullptr,
                              title ? wideTitle.c_str() : nullptr));
}

int32_t Win32Desktop::GetWindowLongA(win::Hwnd window, int32_t index) {
  return static_cast<int32_t>(::GetWindowLongA(AsNative<HWND>(window), index));
}

int32_t Win32Desktop::SetWindowLongA(win::Hwnd window, int32_t index, int32_t value) {
  return static_cast<int32_t>(::SetWindowLongA(AsNative<HWND>(window), index, value));
}

bool Win32Desktop::SetWindowPos(win::Hwnd window, win::Hwnd insertAfter, int32_t x, int32_t y,
                                int32_t cx, int32_t cy, win::Dword flags) {
  return ::SetWindowPos(AsNative<HWND>(window), AsNative<HWND>(insertAfter), x, y, cx, cy, flags) != 0;
}

bool Win32Desktop::IsWindow(win::Hwnd window) { return ::IsWindow(AsNative<HWND>(window)) != 0; }

win::Dword Win32Desktop::GetWindowThreadProcessId(win::Hwnd window, win::Dword* processId) {
  DWORD process = 0;
  const DWORD thread = ::GetWindowThreadProcessId(AsNative<HWND>(window), &process);
  if (processId) *processId = process;
  return thread;
}

win::Dword Win32Desktop::GetCurrentProcessId() { return ::GetCurrentProcessId(); }

win::Dword Win32Desktop::GetCurrentThreadId() { return ::GetCurrentThreadId(); }

std::intptr_t Win32Desktop::SendMessageA(win::Hwnd window, win::Dword message,
                                         std::uintptr_t wParam, std::intptr_t lParam) {
  return ::SendMessageA(AsNative<HWND>(window), message, wParam, lParam);
}

void Win32Desktop::AppActivate(const std::string& title) {
  const std::wstring wanted = Wide(title);
  HWND prefixMatch = nullptr;
  for (HWND window : VisibleTopLevelWindows()) {
    const std::wstring text = TitleOf(window);
    if (text == wanted) {
      ::SetForegroundWindow(window);
      return;
    }
    if (!prefixMatch && text.compare(0, wanted.size(), wanted) == 0) prefixMatch = window;
  }
  if (!prefixMatch) RaiseError(kErrInvalidProcedureCall);
  ::SetForegroundWindow(prefixMatch);
}

void Win32Desktop::DoEvents() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

int32_t Win32Desktop::MsgBox(const std::string& prompt, int32_t style, const std::string& title) {
  return ::MessageBoxW(::GetActiveWindow(), Wide(prompt).c_str(), Wide(title).c_str(),
                       static_cast<UINT>(style));
}

int32_t Win32Desktop::MessageBoxWithHelp(const std::string& prompt, int32_t style,
                                         const std::string& title, const std::string& helpFile,
                                         int32_t helpContext) {
  const std::wstring text = Wide(prompt);
  const std::wstring caption = Wide(title);
  MSGBOXPARAMSW params{};
  params.cbSize = sizeof params;
  params.hwndOwner = ::GetActiveWindow();
  params.lpszText = text.c_str();
  params.lpszCaption = caption.c_str();
  params.dwStyle = static_cast<DWORD>(style) | MB_HELP;
  params.dwContextHelpId = static_cast<DWORD_PTR>(helpContext);
  params.lpfnMsgBoxCallback = &OpenMessageHelp;
  const MessageHelp outer = messageHelp;
  messageHelp = {&help_, helpFile};
  const int answer = ::MessageBoxIndirectW(&params);
  messageHelp = outer;
  return answer;
}

win::ReplacedWindowProc Win32Desktop::SetWindowProc(win::Hwnd window, win::WindowProc procedure,
                                                    void* context) {
  return SubclassWindow(window, procedure, context);
}

bool Win32Desktop::RestoreWindowProc(win::Hwnd window, win::ReplacedWindowProc previous) {
  return RestoreSubclassedWindow(window, previous);
}

std::intptr_t Win32Desktop::CallWindowProcA(win::ReplacedWindowProc previous, win::Hwnd window,
                                            win::Dword message, std::uintptr_t wParam,
                                            std::intptr_t lParam) {
  return CallReplacedWindowProc(previous, window, message, wParam, lParam);
}

bool Win32Desktop::DrawMenuBar(win::Hwnd window) { return ::DrawMenuBar(AsNative<HWND>(window)) != 0; }

win::Hwnd Win32Desktop::GetActiveWindow() { return AsNumber(::GetActiveWindow()); }

bool Win32Desktop::GetWindowRect(win::Hwnd window, win::Rect& rect) {
  RECT found{};
  if (!::GetWindowRect(AsNative<HWND>(window), &found)) return false;
  rect = {found.left, found.top, found.right, found.bottom};
  return true;
}

win::Hwnd Win32Desktop::GetParent(win::Hwnd window) { return AsNumber(::GetParent(AsNative<HWND>(window))); }

bool Win32Desktop::SetDlgItemTextA(win::Hwnd dialog, int32_t item, const std::string& text) {
  return ::SetDlgItemTextW(AsNative<HWND>(dialog), item, Wide(text).c_str()) != 0;
}

win::Hhook Win32Desktop::SetWindowsHookExA(int32_t hookId, win::HookProc procedure, void* context,
                                           std::uintptr_t, win::Dword threadId) {
  return InstallThreadHook(hookId, procedure, context, threadId);
}

bool Win32Desktop::UnhookWindowsHookEx(win::Hhook hook) { return RemoveThreadHook(hook); }

win::Dword Win32Desktop::GetTickCount() { return ::GetTickCount(); }

win::Dword Win32Desktop::GetSysColor(int32_t index) { return ::GetSysColor(index); }

bool Win32Desktop::LockWindowUpdate(win::Hwnd window) {
  return ::LockWindowUpdate(AsNative<HWND>(window)) != 0;
}

win::Hwnd Win32Desktop::GetDesktopWindow() { return AsNumber(::GetDesktopWindow()); }

bool Win32Desktop::SetForegroundWindow(win::Hwnd window) {
  return ::SetForegroundWindow(AsNative<HWND>(window)) != 0;
}

}  // namespace kiravel::win32
