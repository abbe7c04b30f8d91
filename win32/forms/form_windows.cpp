#include "win32/forms/form_windows.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "win32/forms/control_tags.h"
#include "win32/forms/dialog_drawing.h"
#include "win32/forms/window_classes.h"
#include "win32/services/wide_text.h"

namespace kiravel::win32::dialogs {

namespace {

using fm::ControlKind;

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr int kTabHeight = 20;   // pixels of a multipage's tab row
constexpr int kListRowHeight = 15;

int Pixels(double points) { return static_cast<int>(std::lround(points / fm::kPointsPerPixel)); }

bool IsPane(ControlKind kind) {
  return kind == ControlKind::Label || kind == ControlKind::Image || kind == ControlKind::Frame ||
         kind == ControlKind::MultiPage;
}

std::wstring RowText(const std::vector<std::string>& cells) {
  std::string joined;
  for (size_t at = 0; at < cells.size(); ++at) {
    if (at) joined += '\t';
    joined += cells[at];
  }
  return Wide(joined);
}

void SetTextIfChanged(HWND window, const std::wstring& text) {
  if (WindowText(window) != text) ::SetWindowTextW(window, text.c_str());
}

// The window class and styles of a control's window.
struct WindowKind {
  const wchar_t* className;
  DWORD style;
  DWORD extendedStyle;
};

WindowKind KindOf(const fm::Control& control) {
  switch (control.Kind()) {
    case ControlKind::CommandButton: return {L"BUTTON", BS_PUSHBUTTON, 0};
    case ControlKind::CheckBox: return {L"BUTTON", BS_CHECKBOX | BS_MULTILINE, 0};
    case ControlKind::OptionButton: return {L"BUTTON", BS_RADIOBUTTON | BS_MULTILINE, 0};
    case ControlKind::TextBox: return {L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE};
    case ControlKind::ComboBox: {
      const auto& combo = static_cast<const fm::ComboBox&>(control);
      const DWORD style = combo.Style() == fm::fmStyleDropDownList ? CBS_DROPDOWNLIST
                                                                   : CBS_DROPDOWN | CBS_AUTOHSCROLL;
      // Drawn by the toolkit, as a list box is, so that every column shows in the drop-down.
      return {L"COMBOBOX", style | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL, 0};
    }
    case ControlKind::ListBox: {
      const auto& list = static_cast<const fm::ListBox&>(control);
      DWORD style = LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT |
                    WS_VSCROLL;
      if (list.MultiSelect() == fm::fmMultiSelectMulti) style |= LBS_MULTIPLESEL;
      if (list.MultiSelect() == fm::fmMultiSelectExtended) style |= LBS_EXTENDEDSEL;
      return {L"LISTBOX", style, WS_EX_CLIENTEDGE};
    }
    case ControlKind::SpinButton: {
      const auto& range = static_cast<const fm::RangeControl&>(control);
      const bool across = range.Orientation() == fm::fmOrientationHorizontal ||
                          (range.Orientation() == fm::fmOrientationAuto &&
                           control.Width() > control.Height());
      return {UPDOWN_CLASSW, across ? DWORD{UDS_HORZ} : DWORD{0}, 0};
    }
    case ControlKind::ScrollBar: {
      const auto& range = static_cast<const fm::RangeControl&>(control);
      const bool across = range.Orientation() == fm::fmOrientationHorizontal ||
                          (range.Orientation() == fm::fmOrientationAuto &&
                           control.Width() > control.Height());
      return {L"SCROLLBAR", across ? DWORD{SBS_HORZ} : DWORD{SBS_VERT}, 0};
    }
    default: return {kPaneClass, 0, 0};
  }
}

}  // namespace

FormWindows::FormWindows(fm::UserForm& form, HINSTANCE module) : form_(form), input_(form) {
  RegisterWindowClasses(module);
  INITCOMMONCONTROLSEX common{sizeof common, ICC_UPDOWN_CLASS | ICC_STANDARD_CLASSES};
  ::InitCommonControlsEx(&common);
  const std::wstring dialogClass = Wide(fm::kDialogWindowClass);
  frame_ = ::CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, dialogClass.c_str(),
                             Wide(form.Caption()).c_str(), kDialogStyle, 0, 0, 0, 0, nullptr,
                             nullptr, module, nullptr);
  AttachFormWindows(frame_, this);
  SetTextTag(frame_, kTagName, form.Name());
  PlaceFrame();
  Present();
}

FormWindows::~FormWindows() {
  for (ControlWindow& entry : controls_) Destroy(entry);
  RemoveTags(frame_);
  DetachFormWindows(frame_);
  ::DestroyWindow(frame_);
  for (auto& [color, brush] : brushes_) ::DeleteObject(brush);
}

std::exception_ptr FormWindows::TakeError() { return std::exchange(error_, nullptr); }

void FormWindows::CountShowing() { SetNumberTag(frame_, kTagShows, ++showings_); }

void FormWindows::MarkReady() { SetNumberTag(frame_, kTagReady, showings_); }

void FormWindows::PlaceFrame() {
  // The add-in lays its forms out over their whole Width and Height: that is the window's
  // client area, its caption and borders (of the style it has now) added around it.
  RECT outer{0, 0, Pixels(form_.Width()), Pixels(form_.Height())};
  ::AdjustWindowRectEx(&outer, static_cast<DWORD>(::GetWindowLongW(frame_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(::GetWindowLongW(frame_, GWL_EXSTYLE)));
  ::SetWindowPos(frame_, nullptr, Pixels(form_.Left()), Pixels(form_.Top()),
                 outer.right - outer.left, outer.bottom - outer.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

FormWindows::ControlWindow* FormWindows::Entry(HWND window) {
  for (ControlWindow& entry : controls_) {
    if (entry.window == window || (entry.edit && entry.edit == window)) return &entry;
  }
  return nullptr;
}

FormWindows::ControlWindow* FormWindows::Entry(const fm::Control* control) {
  for (ControlWindow& entry : controls_) {
    if (entry.control == control) return &entry;
  }
  return nullptr;
}

const FormWindows::ControlWindow* FormWindows::Entry(const fm::Control* control) const {
  for (const ControlWindow& entry : controls_) {
    if (entry.control == control) return &entry;
  }
  return nullptr;
}

HWND FormWindows::ParentWindow(const fm::Control& control) const {
  if (const ControlWindow* parent = Entry(control.Parent())) return parent->window;
  return frame_;
}

RECT FormWindows::ControlRect(const fm::Control& control) const {
  int originX = 0, originY = 0;
  if (const auto* frame = dynamic_cast<const fm::Frame*>(control.Parent())) {
    const int border = frame->SpecialEffect() == fm::fmSpecialEffectFlat ? 0 : 2;
    originX = border - Pixels(frame->ScrollLeft());
    originY = border - Pixels(frame->ScrollTop());
  } else if (const auto* pages = dynamic_cast<const fm::MultiPage*>(control.Parent())) {
    if (pages->Style() != fm::fmTabStyleNone) originY = kTabHeight;
  }
  const int left = originX + Pixels(control.Left()), top = originY + Pixels(control.Top());
  int height = Pixels(control.Height());
  // A combo box's window includes its dropped-down list.
  if (control.Kind() == ControlKind::ComboBox) height += 8 * kListRowHeight;
  return {left, top, left + Pixels(control.Width()), top + height};
}

void FormWindows::Create(fm::Control& control) {
  const WindowKind kind = KindOf(control);
  const RECT at = ControlRect(control);
  ControlWindow entry;
  entry.control = &control;
  entry.name = control.Name();
  entry.kind = control.Kind();
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS | kind.style;
  if (control.Kind() == ControlKind::Frame || control.Kind() == ControlKind::MultiPage) {
    style |= WS_CLIPCHILDREN;
  }
  entry.window = ::CreateWindowExW(kind.extendedStyle, kind.className, L"", style, at.left,
                                   at.top, at.right - at.left, at.bottom - at.top,
                                   ParentWindow(control), nullptr,
                                   reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(frame_, GWLP_HINSTANCE)),
                                   nullptr);
  if (!entry.window) return;
  ::SendMessageW(entry.window, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont(false)), FALSE);
  if (!IsPane(control.Kind())) {
    entry.original = SubclassControl(entry.window);
    if (control.Kind() == ControlKind::ComboBox) {
      COMBOBOXINFO info{};
      info.cbSize = sizeof info;
      if (::GetComboBoxInfo(entry.window, &info) && info.hwndItem && info.hwndItem != entry.window) {
        entry.edit = info.hwndItem;
        entry.originalEdit = SubclassControl(entry.edit);
        AttachFormWindows(entry.edit, this);
      }
    }
  }
  AttachFormWindows(entry.window, this);
  SetTextTag(entry.window, kTagName, control.Name());
  SetNumberTag(entry.window, kTagKind, static_cast<long>(control.Kind()));
  controls_.push_back(std::move(entry));
}

void FormWindows::Destroy(ControlWindow& entry) {
  if (!entry.window) return;
  if (entry.edit) {
    DetachFormWindows(entry.edit);
    ::SetWindowLongPtrW(entry.edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry.originalEdit));
  }
  RemoveTags(entry.window);
  DetachFormWindows(entry.window);
  if (entry.original) {
    ::SetWindowLongPtrW(entry.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(entry.original));
  }
  ::DestroyWindow(entry.window);
  if (entry.bitmap) ::DeleteObject(entry.bitmap);
  entry = ControlWindow{};
}

void FormWindows::Present() {
  if (presenting_) return;
  presenting_ = true;
  // Windows of controls that went away (a window of a container takes its children with it,
  // so the children are destroyed first).
  const std::vector<fm::Control*> controls = form_.AllControls();
  for (auto entry = controls_.rbegin(); entry != controls_.rend(); ++entry) {
    const fm::Control* control = form_.FindControl(entry->name);
    if (control != entry->control || (control && control->Kind() != entry->kind)) Destroy(*entry);
  }
  std::erase_if(controls_, [](const ControlWindow& entry) { return entry.window == nullptr; });
  for (fm::Control* control : controls) {
    if (!Entry(control)) Create(*control);
  }
  // Forms draws a control added later over one added before (a label drawn as a frame under
  // the options inside it): the window of the control added last is on top of its siblings.
  // Tab and the arrow keys go by the contract's order, not by this one.
  std::map<HWND, HWND> after;  // by parent window, the sibling placed last
  for (auto control = controls.rbegin(); control != controls.rend(); ++control) {
    ControlWindow* entry = Entry(*control);
    if (!entry) continue;
    const HWND parent = ::GetParent(entry->window);
    const auto placed = after.find(parent);
    const HWND previous = placed == after.end() ? HWND_TOP : placed->second;
    if (::GetWindow(entry->window, GW_HWNDPREV) != (previous == HWND_TOP ? nullptr : previous)) {
      ::SetWindowPos(entry->window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    after[parent] = entry->window;
  }
  for (ControlWindow& entry : controls_) PresentControl(entry);
  // The title is kept by the window itself, past the add-in's ANSI procedure, which would take
  // it through the system's code page.
  const std::wstring title = Wide(form_.Caption());
  wchar_t shown[512] = {};
  ::InternalGetWindowText(frame_, shown, 512);
  if (title != shown) ::DefWindowProcW(frame_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()));
  const fm::Control* active = form_.ActiveControl();
  const ControlWindow* focused = active ? Entry(active) : nullptr;
  SetNumberTag(frame_, kTagFocus,
               focused ? std::optional<long>(static_cast<long>(reinterpret_cast<INT_PTR>(focused->window)))
                       : std::nullopt);
  if (form_.Visible() && ::GetActiveWindow() == frame_) {
    HWND wanted = focused && active->IsUsable() ? (focused->edit ? focused->edit : focused->window) : frame_;
    if (::GetFocus() != wanted) ::SetFocus(wanted);
  }
  if (!form_.Visible() && ::IsWindowVisible(frame_)) {
    ::ShowWindow(frame_, SW_HIDE);
  }
  ::InvalidateRect(frame_, nullptr, TRUE);
  presenting_ = false;
}

void FormWindows::PresentControl(ControlWindow& entry) {
  fm::Control& control = *entry.control;
  HWND window = entry.window;
  const RECT at = ControlRect(control);
  RECT now{};
  ::GetWindowRect(window, &now);
  ::MapWindowPoints(HWND_DESKTOP, ::GetParent(window), reinterpret_cast<POINT*>(&now), 2);
  if (now.left != at.left || now.top != at.top || now.right != at.right || now.bottom != at.bottom) {
    ::MoveWindow(window, at.left, at.top, at.right - at.left, at.bottom - at.top, TRUE);
  }
  bool shows = control.Visible();
  if (const auto* pages = dynamic_cast<const fm::MultiPage*>(control.Parent())) {
    shows = shows && pages->Value() == control.PageIndex();
  }
  if (((::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0) != shows) {
    ::ShowWindow(window, shows ? SW_SHOWNA : SW_HIDE);
  }
  bool enabled = control.Enabled();
  for (const fm::Control* up = control.Parent(); up; up = up->Parent()) enabled = enabled && up->Enabled();
  if ((::IsWindowEnabled(window) != FALSE) != enabled) ::EnableWindow(window, enabled);

  if (const auto* captioned = dynamic_cast<const fm::CaptionedControl*>(&control)) {
    SetTextIfChanged(window, MarkedCaption(captioned->Caption(), captioned->Accelerator()));
  }
  switch (control.Kind()) {
    case ControlKind::CommandButton: {
      const auto& button = static_cast<const fm::CommandButton&>(control);
      const LONG style = ::GetWindowLongW(window, GWL_STYLE);
      const LONG kind = button.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
      if ((style & 0xF) != kind) ::SendMessageW(window, BM_SETSTYLE, static_cast<WPARAM>(kind), TRUE);
      PresentButtonPicture(entry);
      break;
    }
    case ControlKind::CheckBox:
    case ControlKind::OptionButton: {
      const WPARAM checked = static_cast<const fm::ToggleControl&>(control).Value() ? BST_CHECKED : BST_UNCHECKED;
      if (static_cast<WPARAM>(::SendMessageW(window, BM_GETCHECK, 0, 0)) != checked) {
        ::SendMessageW(window, BM_SETCHECK, checked, 0);
      }
      break;
    }
    case ControlKind::TextBox: {
      const auto& box = static_cast<const fm::TextBox&>(control);
      ::SendMessageW(window, EM_SETLIMITTEXT, static_cast<WPARAM>(box.MaxLength()), 0);
      SetTextIfChanged(window, Wide(box.Text()));
      break;
    }
    case ControlKind::ComboBox:
    case ControlKind::ListBox:
      PresentList(entry);
      break;
    case ControlKind::SpinButton:
    case ControlKind::ScrollBar:
      PresentRange(entry);
      break;
    case ControlKind::MultiPage:
      SetNumberTag(window, kTagValue, static_cast<const fm::MultiPage&>(control).Value());
      break;
    case ControlKind::Frame: {
      const auto& frame = static_cast<const fm::Frame&>(control);
      const bool bar = (frame.ScrollBars() & fm::fmScrollBarsVertical) != 0;
      ::ShowScrollBar(window, SB_VERT, bar);
      if (bar) {
        SCROLLINFO info{sizeof info, SIF_ALL, 0, Pixels(frame.ScrollHeight()),
                        static_cast<UINT>(Pixels(frame.InsideHeight())), Pixels(frame.ScrollTop()), 0};
        ::SetScrollInfo(window, SB_VERT, &info, TRUE);
      }
      break;
    }
    default:
      break;
  }
  PresentTags(entry);
  if (IsPane(control.Kind())) ::InvalidateRect(window, nullptr, TRUE);
}

void FormWindows::PresentList(ControlWindow& entry) {
  auto& list = static_cast<fm::ListControl&>(*entry.control);
  const bool combo = entry.kind == ControlKind::ComboBox;
  std::vector<std::wstring> rows;
  for (const auto& row : list.Rows()) rows.push_back(RowText(row));
  HWND window = entry.window;
  if (rows != entry.rows) {
    ::SendMessageW(window, combo ? CB_RESETCONTENT : LB_RESETCONTENT, 0, 0);
    for (const std::wstring& row : rows) {
      ::SendMessageW(window, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
    entry.rows = rows;
  }
  if (combo) {
    auto& box = static_cast<fm::ComboBox&>(list);
    const LRESULT current = ::SendMessageW(window, CB_GETCURSEL, 0, 0);
    if (current != box.ListIndex()) ::SendMessageW(window, CB_SETCURSEL, static_cast<WPARAM>(box.ListIndex()), 0);
    if (entry.edit) SetTextIfChanged(entry.edit, Wide(box.Text()));
    return;
  }
  auto& box = static_cast<fm::ListBox&>(list);
  if (box.MultiSelect() == fm::fmMultiSelectSingle) {
    if (::SendMessageW(window, LB_GETCURSEL, 0, 0) != box.ListIndex()) {
      ::SendMessageW(window, LB_SETCURSEL, static_cast<WPARAM>(box.ListIndex()), 0);
    }
  } else {
    for (int32_t row = 0; row < box.ListCount(); ++row) {
      const bool selected = box.Selected(row);
      if ((::SendMessageW(window, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0) != selected) {
        ::SendMessageW(window, LB_SETSEL, selected, row);
      }
    }
    if (box.ListIndex() >= 0) ::SendMessageW(window, LB_SETCARETINDEX, static_cast<WPARAM>(box.ListIndex()), FALSE);
  }
  if (::SendMessageW(window, LB_GETTOPINDEX, 0, 0) != box.TopIndex()) {
    ::SendMessageW(window, LB_SETTOPINDEX, static_cast<WPARAM>(box.TopIndex()), 0);
  }
}

void FormWindows::PresentRange(ControlWindow& entry) {
  const auto& range = static_cast<const fm::RangeControl&>(*entry.control);
  // The orientation follows the control's shape as it is now (Orientation automatic), not as
  // it was when the window was made.
  const DWORD mask = entry.kind == ControlKind::SpinButton ? DWORD{UDS_HORZ} : DWORD{SBS_VERT};
  const DWORD wanted = KindOf(range).style & mask;
  const auto style = static_cast<DWORD>(::GetWindowLongW(entry.window, GWL_STYLE));
  if ((style & mask) != wanted) {
    ::SetWindowLongW(entry.window, GWL_STYLE, static_cast<LONG>((style & ~mask) | wanted));
    ::InvalidateRect(entry.window, nullptr, TRUE);
  }
  if (entry.kind == ControlKind::SpinButton) {
    ::SendMessageW(entry.window, UDM_SETRANGE32, static_cast<WPARAM>(range.Min()), range.Max());
    ::SendMessageW(entry.window, UDM_SETPOS32, 0, range.Value());
    return;
  }
  // Forms puts Min at the top (left) end and Max at the bottom (right) end, either way round;
  // a Windows scroll bar runs from its lower bound there, so a range with Min above Max is
  // shown mirrored.
  const bool reversed = range.Min() > range.Max();
  SetNumberTag(entry.window, kTagReversed, reversed ? std::optional<long>(1) : std::nullopt);
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_POS | SIF_PAGE | SIF_DISABLENOSCROLL,
                  std::min(range.Min(), range.Max()), std::max(range.Min(), range.Max()), 0,
                  reversed ? range.Min() + range.Max() - range.Value() : range.Value(), 0};
  ::SetScrollInfo(entry.window, SB_CTL, &info, TRUE);
}

void FormWindows::PresentButtonPicture(ControlWindow& entry) {
  const auto& button = static_cast<const fm::CommandButton&>(*entry.control);
  const void* picture = button.Picture().get();
  if (picture == entry.bitmapOf) return;
  entry.bitmapOf = picture;
  HBITMAP bitmap = button.Picture() ? PictureBitmap(*button.Picture(), WindowsColor(button.ForeColor()),
                                                    WindowsColor(button.BackColor()))
                                    : nullptr;
  LONG style = ::GetWindowLongW(entry.window, GWL_STYLE);
  style = bitmap ? (style | BS_BITMAP) : (style & ~BS_BITMAP);
  ::SetWindowLongW(entry.window, GWL_STYLE, style);
  ::SendMessageW(entry.window, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
  if (entry.bitmap) ::DeleteObject(entry.bitmap);
  entry.bitmap = bitmap;
}

void FormWindows::PresentTags(ControlWindow& entry) {
  const fm::Control& control = *entry.control;
  HWND window = entry.window;
  SetNumberTag(window, kTagEnabled, control.Enabled() ? 1 : 0);
  SetNumberTag(window, kTagVisible, control.Visible() ? 1 : 0);
  SetNumberTag(window, kTagPage, control.PageIndex() >= 0 ? std::optional<long>(control.PageIndex()) : std::nullopt);
  const auto* label = dynamic_cast<const fm::Label*>(&control);
  SetNumberTag(window, kTagBold, label && label->FontBold() ? std::optional<long>(1) : std::nullopt);
  const bool showsBack = control.Kind() == ControlKind::Image ||
                         (control.Kind() == ControlKind::Label && control.BackStyle() == fm::fmBackStyleOpaque);
  SetNumberTag(window, kTagBackColor,
               showsBack ? std::optional<long>(static_cast<long>(control.BackColor())) : std::nullopt);
  const bool drawsEffect = IsPane(control.Kind()) && control.Kind() != ControlKind::MultiPage &&
                           control.SpecialEffect() != fm::fmSpecialEffectFlat;
  SetNumberTag(window, kTagEffect, drawsEffect ? std::optional<long>(control.SpecialEffect()) : std::nullopt);
  std::optional<std::string> picture;
  if (const auto* image = dynamic_cast<const fm::Image*>(&control); image && image->Picture()) {
    picture = image->Picture()->Description();
  }
  if (const auto* button = dynamic_cast<const fm::CommandButton*>(&control); button && button->Picture()) {
    picture = button->Picture()->Description();
  }
  SetTextTag(window, kTagPicture, picture);
  if (const auto* list = dynamic_cast<const fm::ListControl*>(&control)) {
    SetNumberTag(window, kTagColumns, list->ColumnCount());
    std::optional<std::string> widths;
    if (!list->ColumnWidths().empty()) {
      widths = "";
      for (double width : list->ColumnWidths()) {
        char number[32];
        std::snprintf(number, sizeof number, "%.17g", width);
        *widths += (widths->empty() ? "" : ";") + std::string(number);
      }
    }
    SetTextTag(window, kTagWidths, widths);
    const auto* box = dynamic_cast<const fm::ListBox*>(&control);
    SetNumberTag(window, kTagListIndex,
                 box && box->MultiSelect() != fm::fmMultiSelectSingle ? std::optional<long>(box->ListIndex())
                                                                     : std::nullopt);
  }
}

}  // namespace kiravel::win32::dialogs
