// The window procedures of a form's windows: a person's input turned into the form's events
// (through FormInput, which applies the contract's input rules), and the drawing of what the
// toolkit draws itself (labels, images, frames, multipages, list rows).
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "win32/forms/control_tags.h"
#include "win32/forms/dialog_drawing.h"
#include "win32/forms/form_windows.h"
#include "win32/forms/window_classes.h"
#include "win32/services/wide_text.h"

namespace kiravel::win32::dialogs {

namespace {

using fm::ControlKind;

constexpr int kPaneTabHeight = 20;

int ToPixels(double points) { return static_cast<int>(std::lround(points / fm::kPointsPerPixel)); }

int32_t KeyShift() {
  int32_t shift = 0;
  if (::GetKeyState(VK_SHIFT) < 0) shift |= fm::fmShiftMask;
  if (::GetKeyState(VK_CONTROL) < 0) shift |= fm::fmCtrlMask;
  if (::GetKeyState(VK_MENU) < 0) shift |= fm::fmAltMask;
  return shift;
}

fm::OleColor ColorBehind(const fm::Control& control) {
  return control.Parent() ? control.Parent()->BackColor() : control.Form().BackColor();
}

}  // namespace

template <typename Action>
void FormWindows::Run(Action&& action) {
  try {
    action();
  } catch (const fm::InputRefused&) {
    // What a person cannot use does nothing.
  } catch (...) {
    if (!error_) error_ = std::current_exception();
    form_.Hide();
  }
  Present();
}

LRESULT FormWindows::FrameMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (lParam) Command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      if (lParam) Scroll(reinterpret_cast<HWND>(lParam), LOWORD(wParam) | (HIWORD(wParam) << 16));
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      if (HBRUSH brush = ControlColors(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam))) {
        return reinterpret_cast<LRESULT>(brush);
      }
      break;
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      item->itemHeight = 15;
      return TRUE;
    }
    case WM_DRAWITEM:
      DrawListRow(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_ERASEBKGND: {
      RECT client{};
      ::GetClientRect(window, &client);
      const COLORREF color = WindowsColor(form_.BackColor());
      auto& brush = brushes_[color];
      if (!brush) brush = ::CreateSolidBrush(color);
      ::FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        Present();
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (!presenting_) Present();
      return 0;
    case WM_SYSCHAR:
      if (Accelerator(static_cast<wchar_t>(wParam))) return 0;
      break;
    case WM_CLOSE:
      return 0;  // a form closes only by its own handlers
    case WM_NCLBUTTONDBLCLK:
      // The window's own answer to a double-click on its title bar: maximise or restore, for a
      // window that can be sized.
      if (wParam == HTCAPTION) {
        if (::GetWindowLongW(window, GWL_STYLE) & WS_THICKFRAME) {
          ::ShowWindow(window, ::IsZoomed(window) ? SW_RESTORE : SW_MAXIMIZE);
        }
        return 0;
      }
      break;
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT FormWindows::PaneMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ControlWindow* entry = Entry(window);
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_MEASUREITEM:
    case WM_DRAWITEM:
      return FrameMessage(frame_, message, wParam, lParam);
    case WM_VSCROLL:
    case WM_HSCROLL:
      if (lParam) return FrameMessage(frame_, message, wParam, lParam);
      if (entry) ScrollFrame(*entry, LOWORD(wParam));
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintPane(window);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
      if (entry) Pressed(*entry, message, wParam, lParam);
      return 0;
    case WM_SYSCHAR:
      if (Accelerator(static_cast<wchar_t>(wParam))) return 0;
      break;
    case TCM_GETCURSEL:
      return NumberTag(window, kTagValue).value_or(-1);
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT FormWindows::ControlMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  ControlWindow* entry = Entry(window);
  const WNDPROC original = OriginalProcedure(window);
  const auto passOn = [&] { return ::CallWindowProcW(original, window, message, wParam, lParam); };
  if (!entry) return passOn();
  const ControlKind kind = entry->kind;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
      if (IsPressButtonKind(kind) || kind == ControlKind::ListBox || kind == ControlKind::SpinButton) {
        Pressed(*entry, message, wParam, lParam);
        return 0;
      }
      if (kind == ControlKind::TextBox) {
        const LRESULT result = passOn();
        Pressed(*entry, message, wParam, lParam);
        return result;
      }
      return passOn();
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      return Key(*entry, window, message, wParam, lParam);
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (IsPressButtonKind(kind)) return 0;  // Space was taken at the key's press
      return passOn();
    case WM_CHAR:
      if (wParam == L'\t' || wParam == L'\r' || wParam == 27) return 0;
      if (kind == ControlKind::TextBox || (kind == ControlKind::ComboBox && window == entry->edit)) {
        return passOn();
      }
      return 0;
    case WM_SYSCHAR:
      if (Accelerator(static_cast<wchar_t>(wParam))) return 0;
      return passOn();
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS | passOn();
    case WM_SETFOCUS: {
      const LRESULT result = passOn();
      fm::Control* control = entry->control;
      if (!presenting_ && form_.Visible() && control->CanTakeFocus() && !control->HasFocus()) {
        Run([&] { form_.MoveFocus(*control); });
      }
      return result;
    }
    default:
      return passOn();
  }
}

bool FormWindows::IsPressButtonKind(ControlKind kind) {
  return kind == ControlKind::CommandButton || kind == ControlKind::CheckBox ||
         kind == ControlKind::OptionButton;
}

void FormWindows::Pressed(ControlWindow& entry, UINT message, WPARAM keys, LPARAM point) {
  fm::Control& control = *entry.control;
  const bool down = message != WM_LBUTTONUP;
  if (entry.kind == ControlKind::SpinButton) {
    if (!down) return;
    // The half of the spin button hit: the up (right) arrow steps towards Max.
    RECT client{};
    ::GetClientRect(entry.window, &client);
    const bool across = (::GetWindowLongW(entry.window, GWL_STYLE) & UDS_HORZ) != 0;
    const bool up = across ? GET_X_LPARAM(point) >= client.right / 2 : GET_Y_LPARAM(point) < client.bottom / 2;
    Run([&] { up ? input_.SpinUp(control) : input_.SpinDown(control); });
    return;
  }
  if (entry.kind == ControlKind::ListBox) {
    auto& list = static_cast<fm::ListBox&>(control);
    if (down) {
      const LRESULT hit = ::SendMessageW(entry.window, LB_ITEMFROMPOINT, 0, point);
      const auto row = static_cast<int32_t>(LOWORD(hit));
      const bool outside = HIWORD(hit) != 0 || row >= list.ListCount();
      pressed_ = entry.window;
      Run([&] {
        input_.MouseDown(control, fm::fmButtonLeft, KeyShift());
        if (outside || !form_.Visible()) return;
        if (list.MultiSelect() == fm::fmMultiSelectSingle) {
          list.SetListIndex(row);
        } else if (keys & MK_CONTROL) {
          std::vector<int32_t> rows = list.SelectedRows();
          const auto at = std::find(rows.begin(), rows.end(), row);
          if (at == rows.end()) rows.push_back(row); else rows.erase(at);
          std::sort(rows.begin(), rows.end());
          list.SelectOnly(rows);
        } else {
          list.SelectOnly({row});
        }
      });
    } else if (pressed_ == entry.window) {
      pressed_ = nullptr;
      Run([&] { if (form_.Visible()) input_.MouseUp(control, fm::fmButtonLeft, KeyShift()); });
    }
    return;
  }
  if (down) {
    pressed_ = entry.window;
    Run([&] { input_.MouseDown(control, fm::fmButtonLeft, KeyShift()); });
    return;
  }
  if (pressed_ != entry.window) return;
  pressed_ = nullptr;
  Run([&] {
    if (form_.Visible()) input_.MouseUp(control, fm::fmButtonLeft, KeyShift());
    if (entry.kind != ControlKind::TextBox) input_.CompletePress(control);
  });
}

LRESULT FormWindows::Key(ControlWindow& entry, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  int32_t left = 0;
  Run([&] { left = input_.KeyDown(*entry.control, static_cast<int32_t>(wParam), KeyShift()); });
  const bool handledByForm = left == 0 || left == fm::vbKeyTab || left == fm::vbKeyReturn ||
                             left == fm::vbKeyEscape;
  if (handledByForm || IsPressButtonKind(entry.kind) || !form_.Visible()) return 0;
  if (left == fm::vbKeySpace && entry.kind != ControlKind::TextBox && window != entry.edit) return 0;
  // Editing keys go on to the text box; keys that move in a list move its row.
  return ::CallWindowProcW(OriginalProcedure(window), window, message, wParam, lParam);
}

void FormWindows::Command(HWND child, UINT code) {
  ControlWindow* entry = Entry(child);
  if (!entry || presenting_) return;
  fm::Control& control = *entry->control;
  switch (entry->kind) {
    case ControlKind::TextBox:
      if (code == EN_CHANGE) {
        const std::string text = Utf8(WindowText(child));
        Run([&] { input_.Type(control, text); });
      }
      break;
    case ControlKind::ComboBox:
      if (code == CBN_SELCHANGE) {
        const auto row = static_cast<int32_t>(::SendMessageW(child, CB_GETCURSEL, 0, 0));
        if (row >= 0) Run([&] { input_.Pick(control, row); });
      } else if (code == CBN_EDITCHANGE && entry->edit) {
        const std::string text = Utf8(WindowText(entry->edit));
        Run([&] { input_.Type(control, text); });
      }
      break;
    case ControlKind::ListBox:
      // A row moved by the keyboard (the mouse is taken apart in Pressed).
      if (code == LBN_SELCHANGE && !pressed_) {
        auto& list = static_cast<fm::ListBox&>(control);
        Run([&] {
          if (list.MultiSelect() == fm::fmMultiSelectSingle) {
            list.SetListIndex(static_cast<int32_t>(::SendMessageW(child, LB_GETCURSEL, 0, 0)));
          } else {
            std::vector<int32_t> rows;
            for (int32_t row = 0; row < list.ListCount(); ++row) {
              if (::SendMessageW(child, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0) rows.push_back(row);
            }
            list.SelectOnly(rows);
          }
        });
      }
      break;
    default:
      break;
  }
}

void FormWindows::Scroll(HWND bar, UINT request) {
  ControlWindow* entry = Entry(bar);
  if (!entry || entry->kind != ControlKind::ScrollBar) return;
  auto& range = static_cast<fm::RangeControl&>(*entry->control);
  const UINT code = request & 0xFFFF;
  const auto position = static_cast<int32_t>(request >> 16);
  Run([&] {
    switch (code) {
      case SB_LINEDOWN: input_.SpinUp(range); break;
      case SB_LINEUP: input_.SpinDown(range); break;
      case SB_PAGEDOWN:
        input_.SetValue(range, range.Stepped(range.LargeChange(), false));
        break;
      case SB_PAGEUP:
        input_.SetValue(range, range.Stepped(range.LargeChange(), true));
        break;
      case SB_THUMBPOSITION:
        input_.SetValue(range, BarPosition(bar, position));
        break;
      default:
        break;
    }
  });
}

void FormWindows::ScrollFrame(ControlWindow& entry, UINT request) {
  auto* frame = dynamic_cast<fm::Frame*>(entry.control);
  if (!frame) return;
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  ::GetScrollInfo(entry.window, SB_VERT, &info);
  int top = info.nPos;
  switch (request) {
    case SB_LINEUP: top -= 12; break;
    case SB_LINEDOWN: top += 12; break;
    case SB_PAGEUP: top -= static_cast<int>(info.nPage); break;
    case SB_PAGEDOWN: top += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: top = info.nTrackPos; break;
    default: return;
  }
  top = std::clamp(top, 0, std::max(0, info.nMax - static_cast<int>(info.nPage) + 1));
  Run([&] { frame->SetScrollTop(top * fm::kPointsPerPixel); });
}

bool FormWindows::Accelerator(wchar_t key) {
  const std::vector<fm::Control*> controls = form_.AllControls();
  for (size_t at = 0; at < controls.size(); ++at) {
    auto* captioned = dynamic_cast<fm::CaptionedControl*>(controls[at]);
    if (!captioned || !captioned->IsUsable()) continue;
    const std::wstring accelerator = Wide(captioned->Accelerator());
    if (accelerator.size() != 1 || std::towupper(accelerator[0]) != std::towupper(key)) continue;
    if (captioned->Kind() == ControlKind::Label || captioned->Kind() == ControlKind::Frame) {
      // A label's key goes to the next control that can take the focus.
      for (size_t next = at + 1; next < controls.size(); ++next) {
        if (controls[next]->CanTakeFocus()) {
          Run([&] { form_.MoveFocus(*controls[next]); });
          return true;
        }
      }
      return true;
    }
    Run([&] { input_.Click(*captioned); });
    return true;
  }
  return false;
}

HBRUSH FormWindows::ControlColors(HWND child, HDC dc) {
  const ControlWindow* entry = Entry(child);
  if (!entry) return nullptr;
  const fm::Control& control = *entry->control;
  const bool ownBack = control.BackStyle() == fm::fmBackStyleOpaque &&
                       entry->kind != ControlKind::CommandButton;
  const COLORREF back = WindowsColor(ownBack ? control.BackColor() : ColorBehind(control));
  ::SetBkColor(dc, back);
  ::SetTextColor(dc, control.IsUsable() ? WindowsColor(control.ForeColor()) : ::GetSysColor(COLOR_GRAYTEXT));
  auto& brush = brushes_[back];
  if (!brush) brush = ::CreateSolidBrush(back);
  return brush;
}

void FormWindows::DrawListRow(const DRAWITEMSTRUCT& item) {
  const ControlWindow* entry = Entry(item.hwndItem);
  if (!entry || (entry->kind != ControlKind::ListBox && entry->kind != ControlKind::ComboBox)) return;
  const auto& list = static_cast<const fm::ListControl&>(*entry->control);
  // A drop-down list's own field shows the row's first column only, as its text.
  const bool field = (item.itemState & ODS_COMBOBOXEDIT) != 0;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const COLORREF back = selected ? ::GetSysColor(COLOR_HIGHLIGHT) : WindowsColor(list.BackColor());
  const COLORREF text = selected ? ::GetSysColor(COLOR_HIGHLIGHTTEXT) : WindowsColor(list.ForeColor());
  HBRUSH brush = ::CreateSolidBrush(back);
  ::FillRect(item.hDC, &item.rcItem, brush);
  ::DeleteObject(brush);
  if (item.itemID == static_cast<UINT>(-1) || static_cast<int32_t>(item.itemID) >= list.ListCount()) return;
  ::SetBkMode(item.hDC, TRANSPARENT);
  ::SetTextColor(item.hDC, text);
  HGDIOBJ oldFont = ::SelectObject(item.hDC, DialogFont(false));
  // Column widths in points where set (0 hides a column); the others share what is left.
  const auto& widths = list.ColumnWidths();
  const int32_t columns = field ? 1 : std::max(1, list.ColumnCount());
  const int total = item.rcItem.right - item.rcItem.left;
  int given = 0, unset = 0;
  for (int32_t column = 0; column < columns; ++column) {
    if (static_cast<size_t>(column) < widths.size()) given += ToPixels(widths[static_cast<size_t>(column)]);
    else ++unset;
  }
  const int share = unset ? std::max(0, total - given) / unset : 0;
  int left = item.rcItem.left + 2;
  const auto& row = list.Rows()[item.itemID];
  for (int32_t column = 0; column < columns; ++column) {
    const int width = field ? total
                      : static_cast<size_t>(column) < widths.size() ? ToPixels(widths[static_cast<size_t>(column)])
                                                                     : share;
    if (width > 0 && static_cast<size_t>(column) < row.size()) {
      RECT cell{left, item.rcItem.top, left + width - 2, item.rcItem.bottom};
      const std::wstring cellText = Wide(row[static_cast<size_t>(column)]);
      ::DrawTextW(item.hDC, cellText.c_str(), static_cast<int>(cellText.size()), &cell,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    left += width;
  }
  ::SelectObject(item.hDC, oldFont);
  if (item.itemState & ODS_FOCUS) ::DrawFocusRect(item.hDC, &item.rcItem);
}

void FormWindows::PaintPane(HWND window) {
  PAINTSTRUCT paint{};
  HDC dc = ::BeginPaint(window, &paint);
  ControlWindow* entry = Entry(window);
  if (!entry) {
    ::EndPaint(window, &paint);
    return;
  }
  const fm::Control& control = *entry->control;
  RECT box{};
  ::GetClientRect(window, &box);
  const bool opaque = control.BackStyle() == fm::fmBackStyleOpaque || entry->kind != ControlKind::Label;
  const COLORREF back = WindowsColor(opaque ? control.BackColor() : ColorBehind(control));
  HBRUSH brush = ::CreateSolidBrush(back);
  ::SetBkMode(dc, TRANSPARENT);
  const COLORREF ink = control.IsUsable() ? WindowsColor(control.ForeColor()) : ::GetSysColor(COLOR_GRAYTEXT);
  ::SetTextColor(dc, ink);
  switch (entry->kind) {
    case ControlKind::Label: {
      const auto& label = static_cast<const fm::Label&>(control);
      ::FillRect(dc, &box, brush);
      RECT inside = DrawSpecialEffect(dc, box, control.SpecialEffect());
      HGDIOBJ old = ::SelectObject(dc, DialogFont(label.FontBold()));
      const std::wstring text = MarkedCaption(label.Caption(), label.Accelerator());
      ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &inside,
                  label.WordWrap() ? DT_WORDBREAK : DT_SINGLELINE);
      ::SelectObject(dc, old);
      break;
    }
    case ControlKind::Image: {
      const auto& image = static_cast<const fm::Image&>(control);
      ::FillRect(dc, &box, brush);
      const RECT inside = DrawSpecialEffect(dc, box, control.SpecialEffect());
      if (image.Picture()) {
        DrawPicture(dc, inside, *image.Picture(), image.PictureSizeMode(), RGB(0, 0, 0), back);
      }
      break;
    }
    case ControlKind::Frame: {
      const auto& frame = static_cast<const fm::Frame&>(control);
      ::FillRect(dc, &box, brush);
      HGDIOBJ old = ::SelectObject(dc, DialogFont(false));
      const std::wstring caption = MarkedCaption(frame.Caption(), frame.Accelerator());
      SIZE extent{};
      ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
      RECT border = box;
      if (!caption.empty()) border.top += extent.cy / 2;
      DrawSpecialEffect(dc, border, control.SpecialEffect());
      if (!caption.empty()) {
        RECT label{6, 0, 6 + extent.cx + 4, extent.cy};
        ::FillRect(dc, &label, brush);
        label.left += 2;
        ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &label, DT_SINGLELINE);
      }
      ::SelectObject(dc, old);
      break;
    }
    case ControlKind::MultiPage: {
      const auto& pages = static_cast<const fm::MultiPage&>(control);
      ::FillRect(dc, &box, brush);
      if (pages.Style() != fm::fmTabStyleNone) {
        HGDIOBJ old = ::SelectObject(dc, DialogFont(false));
        int left = 0;
        for (int32_t page = 0; page < pages.PageCount(); ++page) {
          const std::wstring caption = Wide(pages.Pages(page).caption);
          SIZE extent{};
          ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
          RECT tab{left, page == pages.Value() ? 0 : 2, left + extent.cx + 12, kPaneTabHeight};
          ::DrawEdge(dc, &tab, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
          ::DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &tab,
                      DT_SINGLELINE | DT_CENTER | DT_VCENTER);
          left = tab.right;
        }
        RECT body = box;
        body.top = kPaneTabHeight;
        ::DrawEdge(dc, &body, EDGE_RAISED, BF_RECT);
        ::SelectObject(dc, old);
      }
      break;
    }
    default:
      break;
  }
  ::DeleteObject(brush);
  ::EndPaint(window, &paint);
}

}  // namespace kiravel::win32::dialogs
