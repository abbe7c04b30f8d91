#include "win32/forms/win32_toolkit.h"

#include <commctrl.h>

#include "win32/forms/control_tags.h"
#include "win32/forms/dialog_drawing.h"
#include "win32/forms/form_windows.h"
#include "win32/services/wide_text.h"

namespace kiravel::win32::dialogs {

namespace fm = kiravel::forms;

Win32Toolkit::Win32Toolkit(HINSTANCE module) : module_(module) {}

Win32Toolkit::~Win32Toolkit() = default;

FormWindows* Win32Toolkit::Find(const fm::UserForm& form) const {
  const auto found = forms_.find(&form);
  return found == forms_.end() ? nullptr : found->second.get();
}

HWND Win32Toolkit::WindowOf(const fm::UserForm& form) const {
  const FormWindows* windows = Find(form);
  return windows ? windows->Frame() : nullptr;
}

void Win32Toolkit::Load(fm::UserForm& form) {
  forms_[&form] = std::make_unique<FormWindows>(form, module_);
  placed_[&form] = false;
}

void Win32Toolkit::Unload(fm::UserForm& form) {
  forms_.erase(&form);
  placed_.erase(&form);
}

void Win32Toolkit::Changed(fm::UserForm& form, fm::FormChange change) {
  FormWindows* windows = Find(form);
  if (!windows) return;
  if (change == fm::FormChange::Position) windows->PlaceFrame();
  windows->Present();
  // A page switch of a form that shows, told to whoever watches the window's messages, once
  // the windows show the new page.
  if (change == fm::FormChange::Page && form.Visible()) {
    ::SendMessageW(windows->Frame(), PageShownMessage(), 0, 0);
  }
}

fm::TextExtent Win32Toolkit::MeasureText(const std::string& text, double wrapWidth) const {
  HDC screen = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(screen, DialogFont(false));
  const std::wstring wide = Wide(text);
  RECT box{0, 0, wrapWidth > 0 ? static_cast<LONG>(wrapWidth / fm::kPointsPerPixel) : 0, 0};
  ::DrawTextW(screen, wide.empty() ? L" " : wide.c_str(), wide.empty() ? 1 : static_cast<int>(wide.size()), &box,
              DT_CALCRECT | DT_NOPREFIX | (wrapWidth > 0 ? DT_WORDBREAK : 0));
  ::SelectObject(screen, old);
  ::ReleaseDC(nullptr, screen);
  return {wide.empty() ? 0 : box.right * fm::kPointsPerPixel, box.bottom * fm::kPointsPerPixel};
}

double Win32Toolkit::ScrollBarWidth() const {
  return ::GetSystemMetrics(SM_CXVSCROLL) * fm::kPointsPerPixel;
}

void Win32Toolkit::CentreOverActiveWindow(fm::UserForm& form) {
  RECT owner{};
  HWND active = ::GetActiveWindow();
  if (!active || !::GetWindowRect(active, &owner)) {
    owner = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  }
  form.SetLeft(owner.left * fm::kPointsPerPixel + ((owner.right - owner.left) * fm::kPointsPerPixel - form.Width()) / 2);
  form.SetTop(owner.top * fm::kPointsPerPixel + ((owner.bottom - owner.top) * fm::kPointsPerPixel - form.Height()) / 2);
}

void Win32Toolkit::Show(fm::UserForm& form) {
  form.BeginShow();
  FormWindows* windows = Find(form);
  if (!windows) {
    form.EndShow();
    return;
  }
  HWND frame = windows->Frame();
  HWND previous = ::GetActiveWindow();
  if (!placed_[&form]) {
    CentreOverActiveWindow(form);
    placed_[&form] = true;
  }
  windows->PlaceFrame();
  // The other windows of the thread take no input while the form shows.
  const bool ownerWasEnabled = previous && previous != frame && ::IsWindowEnabled(previous);
  windows->CountShowing();
  windows->Present();
  ::ShowWindow(frame, SW_SHOW);
  ::SetActiveWindow(frame);
  if (ownerWasEnabled) ::EnableWindow(previous, FALSE);
  form.RunActivate();
  windows->Present();
  windows->MarkReady();
  MSG message{};
  bool quit = false;
  while (form.Visible() && !windows->HasError()) {
    const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
    if (got == 0 || got == -1) {
      quit = got == 0;
      form.Hide();
      break;
    }
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  form.EndShow();
  if (ownerWasEnabled) ::EnableWindow(previous, TRUE);
  ::ShowWindow(frame, SW_HIDE);
  if (previous && ::IsWindow(previous)) ::SetActiveWindow(previous);
  if (quit) ::PostQuitMessage(static_cast<int>(message.wParam));
  if (std::exception_ptr error = windows->TakeError()) std::rethrow_exception(error);
}

}  // namespace kiravel::win32::dialogs
