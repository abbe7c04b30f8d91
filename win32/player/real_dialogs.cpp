#include "win32/player/real_dialogs.h"

#include <commctrl.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "addin/shared/forms/control.h"
#include "sim/common/event_transcript.h"
#include "sim/common/person.h"
#include "sim/forms/dialog_script.h"
#include "win32/bridge/bridge.h"
#include "win32/forms/control_tags.h"
#include "win32/player/dialog_screenshot.h"
#include "win32/player/real_dialog_reader.h"
#include "win32/services/wide_text.h"

namespace kiravel::win32::player {

namespace {

using nlohmann::json;
using kiravel::forms::ControlKind;

thread_local RealDialogs* current = nullptr;

// What the dialog refuses, named by the dialog (the action's path is put before it).
class Refused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

ControlKind KindOf(HWND control) {
  return static_cast<ControlKind>(dialogs::NumberTag(control, dialogs::kTagKind).value_or(0));
}

LPARAM Point(int x, int y) { return MAKELPARAM(x, y); }

LPARAM Centre(HWND window) {
  RECT client{};
  ::GetClientRect(window, &client);
  return Point(client.right / 2, client.bottom / 2);
}

// The keyboard with the shift keys of a shift state held down, for as long as it lives.
class HeldShift {
 public:
  explicit HeldShift(int32_t shift) {
    ::GetKeyboardState(saved_);
    BYTE held[256];
    ::GetKeyboardState(held);
    const auto hold = [&](int key, bool down) { held[key] = down ? 0x80 : 0; };
    hold(VK_SHIFT, shift & kiravel::forms::fmShiftMask);
    hold(VK_CONTROL, shift & kiravel::forms::fmCtrlMask);
    hold(VK_MENU, shift & kiravel::forms::fmAltMask);
    ::SetKeyboardState(held);
  }
  ~HeldShift() { ::SetKeyboardState(saved_); }
  HeldShift(const HeldShift&) = delete;
  HeldShift& operator=(const HeldShift&) = delete;

 private:
  BYTE saved_[256];
};

void Press(HWND window, LPARAM at, WPARAM keys = 0) {
  ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
}
void Release(HWND window, LPARAM at, WPARAM keys = 0) {
  ::SendMessageW(window, WM_LBUTTONUP, keys, at);
}

// The window that takes keys for a control (a drop-down combo box's edit field).
HWND KeyWindow(HWND control) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (KindOf(control) == ControlKind::ComboBox && ::GetComboBoxInfo(control, &info) && info.hwndItem &&
      info.hwndItem != control) {
    return info.hwndItem;
  }
  return control;
}

void ClickRow(HWND list, int row, WPARAM keys) {
  RECT client{}, item{};
  ::GetClientRect(list, &client);
  ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  if (item.top < 0 || item.bottom > client.bottom) {
    ::SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(row), 0);
    ::SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
  const LPARAM at = Point((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  Press(list, at, keys);
  Release(list, at, keys);
}

}  // namespace

RealDialogs::RealDialogs(sim::EventLog& log, ::player::StepPerson& person)
    : log_(log), person_(person) {
  current = this;
  activation_ = ::SetWindowsHookExW(WH_CBT, &ActivationHook, nullptr, ::GetCurrentThreadId());
  messages_ = ::SetWindowsHookExW(WH_CALLWNDPROCRET, &MessageHook, nullptr, ::GetCurrentThreadId());
}

RealDialogs::~RealDialogs() {
  current = nullptr;
  if (activation_) ::UnhookWindowsHookEx(activation_);
  if (messages_) ::UnhookWindowsHookEx(messages_);
}

LRESULT CALLBACK RealDialogs::ActivationHook(int code, WPARAM wParam, LPARAM lParam) {
  RealDialogs* self = current;
  if (code == HCBT_ACTIVATE && self) {
    const auto window = reinterpret_cast<HWND>(wParam);
    if (IsToolkitDialog(window)) self->Shown(window);
  }
  return ::CallNextHookEx(self ? self->activation_ : nullptr, code, wParam, lParam);
}

LRESULT CALLBACK RealDialogs::MessageHook(int code, WPARAM wParam, LPARAM lParam) {
  RealDialogs* self = current;
  if (code == HC_ACTION && self) {
    const auto& sent = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (sent.message == dialogs::PageShownMessage() && IsToolkitDialog(sent.hwnd) &&
        !bridge::HasForeignFailure()) {
      self->log_.Record(ReadDialog(sent.hwnd));
      if (sent.hwnd == self->dialog_) self->PictureForTheDocumentation(L"-passing");
    }
  }
  return ::CallNextHookEx(self ? self->messages_ : nullptr, code, wParam, lParam);
}

void RealDialogs::Shown(HWND dialog) {
  // Activated again after a message box over it: the same showing.
  const long showing = dialogs::NumberTag(dialog, dialogs::kTagShows).value_or(0);
  if (dialog == dialog_ && showing == seenShowing_) return;
  dialog_ = dialog;
  seenShowing_ = showing;
  if (bridge::HasForeignFailure()) {
    ::PostQuitMessage(0);
    return;
  }
  log_.Record(ReadDialog(dialog));
  ::SetTimer(nullptr, 0, 1, &Act);
}

void CALLBACK RealDialogs::Act(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  RealDialogs* self = current;
  if (!self || !self->dialog_ || !::IsWindowVisible(self->dialog_)) return;
  // Only once the dialog waits for the person (UserForm_Activate has finished, its own waits
  // run this timer too) and while it is in front (a message box over it is answered first).
  const auto ready = dialogs::NumberTag(self->dialog_, dialogs::kTagReady);
  if (ready != self->seenShowing_ || !::IsWindowEnabled(self->dialog_) ||
      ::GetActiveWindow() != self->dialog_) {
    // Still in UserForm_Activate (letting messages run): a page that shows only meanwhile.
    if (ready != self->seenShowing_ && ::GetActiveWindow() == self->dialog_) {
      self->PictureForTheDocumentation(L"-passing");
    }
    ::SetTimer(nullptr, 0, 10, &Act);
    return;
  }
  self->PictureForTheDocumentation(L"");
  try {
    self->PerformNextStep();
  } catch (...) {
    // It cannot go through the dialog's message loop: the dialog's loop is ended, and the run
    // stops when the DLL has returned.
    bridge::NoteForeignFailure(std::current_exception());
    ::PostQuitMessage(0);
  }
}

// KIRAVEL_DIALOG_PICTURES names a folder: each dialog is pictured there as it first waits for
// the person (NAME.bmp; NAME-pageN.bmp for each page of a form with pages), for the
// screenshots of the documentation; the dialog is also pictured while its UserForm_Activate
// lets messages run and as it switches pages (NAME-pageN-passing.bmp), for a page that never
// waits for the person (a progress page). A picture already there is kept.
void RealDialogs::PictureForTheDocumentation(const wchar_t* suffix) const {
  wchar_t folder[MAX_PATH] = {};
  if (!::GetEnvironmentVariableW(L"KIRAVEL_DIALOG_PICTURES", folder, MAX_PATH)) return;
  const sim::DialogSeen seen = ReadDialog(dialog_);
  const bool paged = std::any_of(seen.controls.begin(), seen.controls.end(), [](const auto& control) {
    return control.second.page.has_value();
  });
  std::wstring file = std::wstring(folder) + L"\\" + Wide(seen.name);
  if (paged) file += L"-page" + std::to_wstring(seen.page);
  file += std::wstring(suffix) + L".bmp";
  if (::GetFileAttributesW(file.c_str()) == INVALID_FILE_ATTRIBUTES) SaveWindowPicture(dialog_, file);
}

void RealDialogs::PerformNextStep() {
  const std::string name = dialogs::TextTag(dialog_, dialogs::kTagName);
  std::string path;
  const json& actions = person_.TakeDialogStep(name, path);
  if (auto fault = sim::forms::DialogActionsFault(actions, path)) throw sim::ScriptError(*fault);
  for (size_t index = 0; index < actions.size(); ++index) {
    const json& action = actions[index];
    const std::string where = path + "[" + std::to_string(index) + "]." + action.begin().key();
    try {
      if (!::IsWindowVisible(dialog_)) throw Refused(name + ": it is no longer showing");
      Perform(action.begin().key(), action.begin().value());
    } catch (const Refused& refused) {
      throw sim::ScriptError(where + ": " + refused.what());
    }
    if (bridge::HasForeignFailure()) return;
  }
  if (::IsWindowVisible(dialog_)) ::SetTimer(nullptr, 0, 1, &Act);
}

void RealDialogs::Perform(const std::string& verb, const json& argument) {
  const std::string dialogName = dialogs::TextTag(dialog_, dialogs::kTagName);
  const std::string name = argument.is_string() ? argument.get<std::string>() : argument[0].get<std::string>();
  HWND control = FindControlWindow(dialog_, name);
  if (!control) throw Refused(dialogName + ": " + dialogName + " has no control named \"" + name + "\"");
  const std::string quoted = dialogName + ": \"" + name + "\"";
  if (verb == "expect") {
    const json shown = sim::ControlShownJson(ReadControl(control));
    for (const auto& [property, value] : argument[1].items()) {
      if (!shown.contains(property)) throw Refused(quoted + " shows no " + property);
      if (shown[property] != value) {
        throw Refused(quoted + " shows " + property + " " + shown[property].dump() + ", not " + value.dump());
      }
    }
    return;
  }
  if (!::IsWindowVisible(control)) throw Refused(quoted + " is not showing");
  if (!::IsWindowEnabled(control)) throw Refused(quoted + " is disabled");
  const ControlKind kind = KindOf(control);
  if (verb == "click") {
    const LPARAM at = Centre(control);
    Press(control, at);
    Release(control, at);
  } else if (verb == "mouseDown") {
    Press(control, Centre(control));
  } else if (verb == "mouseUp") {
    Release(control, Centre(control));
  } else if (verb == "key") {
    const auto key = static_cast<WPARAM>(argument[1].get<int32_t>());
    const int32_t shift = argument.size() == 3 ? argument[2].get<int32_t>() : 0;
    HWND target = KeyWindow(control);
    if (kind == ControlKind::Label || kind == ControlKind::Image || kind == ControlKind::Frame ||
        kind == ControlKind::MultiPage) {
      throw Refused(quoted + " cannot take the focus, so it receives no keys");
    }
    ::SetFocus(target);
    HeldShift held(shift);
    const bool alt = (shift & kiravel::forms::fmAltMask) != 0;
    ::SendMessageW(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, key, 1);
    if (::IsWindow(target)) ::SendMessageW(target, alt ? WM_SYSKEYUP : WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
  } else if (verb == "type") {
    if (kind == ControlKind::ComboBox && (::GetWindowLongW(control, GWL_STYLE) & 3) == CBS_DROPDOWNLIST) {
      throw Refused(quoted + " is a drop-down list; pick one of its rows instead");
    }
    if (kind != ControlKind::TextBox && kind != ControlKind::ComboBox) {
      throw Refused(quoted + " takes no typing");
    }
    // Click into the field, select what it holds, and type over it (a backspace for nothing).
    HWND field = KeyWindow(control);
    const LPARAM at = Centre(field);
    Press(field, at);
    Release(field, at);
    ::SendMessageW(field, EM_SETSEL, 0, -1);
    const std::wstring text = Wide(argument[1].get<std::string>());
    if (text.empty()) ::SendMessageW(field, WM_CHAR, VK_BACK, 1);
    for (wchar_t unit : text) ::SendMessageW(field, WM_CHAR, unit, 1);
  } else if (verb == "pick") {
    const int row = argument[1].get<int32_t>();
    const bool combo = kind == ControlKind::ComboBox;
    const auto count = ::SendMessageW(control, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
    if (row < 0 || row >= count) {
      throw Refused(quoted + " has no row " + std::to_string(row) + " (it has " + std::to_string(count) + " rows)");
    }
    if (combo) {
      // Drop the list down and click the row in it.
      ::SendMessageW(control, CB_SHOWDROPDOWN, TRUE, 0);
      COMBOBOXINFO info{};
      info.cbSize = sizeof info;
      ::GetComboBoxInfo(control, &info);
      if (info.hwndList) ClickRow(info.hwndList, row, 0);
      if (::SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0)) ::SendMessageW(control, CB_SHOWDROPDOWN, FALSE, 0);
    } else {
      ClickRow(control, row, 0);
    }
  } else if (verb == "select") {
    const auto rows = argument[1].get<std::vector<int32_t>>();
    const auto count = ::SendMessageW(control, LB_GETCOUNT, 0, 0);
    for (int32_t row : rows) {
      if (row < 0 || row >= count) {
        throw Refused(quoted + " has no row " + std::to_string(row) + " (it has " + std::to_string(count) + " rows)");
      }
    }
    // The first row clicked, the others added with Ctrl held.
    for (size_t at = 0; at < rows.size(); ++at) {
      HeldShift held(at == 0 ? 0 : kiravel::forms::fmCtrlMask);
      ClickRow(control, rows[at], at == 0 ? 0 : MK_CONTROL);
    }
  } else if (verb == "set" || verb == "spinUp" || verb == "spinDown") {
    const bool spin = kind == ControlKind::SpinButton;
    if (!spin && kind != ControlKind::ScrollBar) throw Refused(quoted + " is not a scroll bar or spin button");
    const sim::ControlShown shown = ReadControl(control);
    const bool across = spin ? (::GetWindowLongW(control, GWL_STYLE) & UDS_HORZ) != 0
                             : (::GetWindowLongW(control, GWL_STYLE) & SBS_VERT) == 0;
    RECT client{};
    ::GetClientRect(control, &client);
    const LPARAM upArrow = across ? Point(client.right * 3 / 4, client.bottom / 2) : Point(client.right / 2, client.bottom / 4);
    const LPARAM downArrow = across ? Point(client.right / 4, client.bottom / 2) : Point(client.right / 2, client.bottom * 3 / 4);
    const UINT scroll = across ? WM_HSCROLL : WM_VSCROLL;
    const auto step = [&](bool up) {
      if (spin) {
        Press(control, up ? upArrow : downArrow);
        Release(control, up ? upArrow : downArrow);
      } else {
        ::SendMessageW(::GetParent(control), scroll, up ? SB_LINEDOWN : SB_LINEUP, reinterpret_cast<LPARAM>(control));
      }
    };
    if (verb != "set") return step(verb == "spinUp");
    const int32_t value = argument[1].get<int32_t>();
    const int32_t low = std::min(*shown.min, *shown.max), high = std::max(*shown.min, *shown.max);
    if (value < low || value > high) {
      throw Refused(quoted + " cannot be set to " + std::to_string(value) + ": it runs from " +
                    std::to_string(*shown.min) + " to " + std::to_string(*shown.max));
    }
    if (!spin) {
      // The thumb dragged to the value and let go.
      ::SendMessageW(::GetParent(control), scroll, MAKEWPARAM(SB_THUMBPOSITION, dialogs::BarPosition(control, value)), reinterpret_cast<LPARAM>(control));
      return;
    }
    for (int guard = 0; guard < 100000; ++guard) {
      const int32_t now = ReadControl(control).value.value_or(value);
      if (now == value) return;
      step((value > now) == (*shown.max >= *shown.min));
    }
  }
}

}  // namespace kiravel::win32::player
