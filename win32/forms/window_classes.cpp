#include "win32/forms/window_classes.h"

#include "addin/shared/forms/dialog_toolkit.h"
#include "win32/forms/form_windows.h"
#include "win32/services/wide_text.h"

namespace kiravel::win32::dialogs {

namespace {

constexpr wchar_t kFormProperty[] = L"Kiravel.Form";
constexpr wchar_t kOriginalProperty[] = L"Kiravel.Original";

LRESULT CALLBACK FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (FormWindows* windows = FormWindowsOf(window)) {
    return windows->FrameMessage(window, message, wParam, lParam);
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK PaneProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (FormWindows* windows = FormWindowsOf(window)) {
    return windows->PaneMessage(window, message, wParam, lParam);
  }
  // Created before it is attached: what a child sends its parent meanwhile goes up.
  if (message == WM_MEASUREITEM || message == WM_NOTIFY || message == WM_COMMAND) {
    return ::SendMessageW(::GetParent(window), message, wParam, lParam);
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT CALLBACK ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (FormWindows* windows = FormWindowsOf(window)) {
    return windows->ControlMessage(window, message, wParam, lParam);
  }
  return ::CallWindowProcW(OriginalProcedure(window), window, message, wParam, lParam);
}

}  // namespace

void RegisterWindowClasses(HINSTANCE module) {
  static bool registered = false;
  if (registered) return;
  registered = true;
  const auto add = [module](const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = module;
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    ::RegisterClassExW(&windowClass);
  };
  add(Wide(kiravel::forms::kDialogWindowClass).c_str(), &FrameProcedure);
  add(kPaneClass, &PaneProcedure);
}

FormWindows* FormWindowsOf(HWND window) {
  return static_cast<FormWindows*>(::GetPropW(window, kFormProperty));
}

void AttachFormWindows(HWND window, FormWindows* windows) {
  ::SetPropW(window, kFormProperty, windows);
}

void DetachFormWindows(HWND window) { ::RemovePropW(window, kFormProperty); }

WNDPROC SubclassControl(HWND window) {
  const auto original = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlProcedure)));
  ::SetPropW(window, kOriginalProperty, reinterpret_cast<HANDLE>(original));
  return original;
}

WNDPROC OriginalProcedure(HWND window) {
  return reinterpret_cast<WNDPROC>(::GetPropW(window, kOriginalProperty));
}

}  // namespace kiravel::win32::dialogs
