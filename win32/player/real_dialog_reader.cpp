#include "win32/player/real_dialog_reader.h"

#include <commctrl.h>

#include <cstdlib>
#include <vector>

#include "addin/shared/forms/control.h"
#include "sim/forms/dialog_snapshot.h"
#include "win32/forms/control_tags.h"
#include "win32/services/wide_text.h"

namespace kiravel::win32::player {

namespace {

using dialogs::NumberTag;
using dialogs::TextTag;
using kiravel::forms::ControlKind;

std::vector<std::string> Cells(const std::wstring& row) {
  std::vector<std::string> cells;
  size_t start = 0;
  for (;;) {
    const size_t tab = row.find(L'\t', start);
    cells.push_back(Utf8(row.substr(start, tab == std::wstring::npos ? std::wstring::npos : tab - start)));
    if (tab == std::wstring::npos) return cells;
    start = tab + 1;
  }
}

std::wstring ListText(HWND list, bool combo, int row) {
  const auto length = ::SendMessageW(list, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
  std::wstring text(static_cast<size_t>(length > 0 ? length : 0) + 1, L'\0');
  ::SendMessageW(list, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length > 0 ? length : 0));
  return text;
}

void ReadList(HWND window, bool combo, sim::ControlShown& shown) {
  std::vector<std::vector<std::string>> rows;
  const auto count = ::SendMessageW(window, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  for (int row = 0; row < count; ++row) {
    const std::wstring text = ListText(window, combo, row);
    rows.push_back(Cells(text));
  }
  shown.list = rows;
  if (const std::string widths = TextTag(window, dialogs::kTagWidths); !widths.empty()) {
    std::vector<double> parsed;
    size_t start = 0;
    while (start <= widths.size()) {
      const size_t end = widths.find(';', start);
      parsed.push_back(std::strtod(widths.substr(start, end - start).c_str(), nullptr));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    shown.columnWidths = parsed;
  }
  if (combo) {
    shown.listIndex = static_cast<int32_t>(::SendMessageW(window, CB_GETCURSEL, 0, 0));
    // A drop-down list's text is its row's, every column joined by tabs: the first is its text.
    const std::string text = Utf8(dialogs::WindowText(window));
    shown.text = text.substr(0, text.find('\t'));
    return;
  }
  const bool multi = (::GetWindowLongW(window, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
  std::vector<int32_t> selected;
  if (multi) {
    shown.listIndex = static_cast<int32_t>(NumberTag(window, dialogs::kTagListIndex).value_or(-1));
    for (int row = 0; row < count; ++row) {
      if (::SendMessageW(window, LB_GETSEL, static_cast<WPARAM>(row), 0) > 0) selected.push_back(row);
    }
  } else {
    shown.listIndex = static_cast<int32_t>(::SendMessageW(window, LB_GETCURSEL, 0, 0));
    if (*shown.listIndex >= 0) selected.push_back(*shown.listIndex);
  }
  shown.selected = selected;
}

struct Search {
  std::string name;
  HWND found = nullptr;
  std::vector<HWND> all;
};

BOOL CALLBACK Collect(HWND window, LPARAM search) {
  auto& wanted = *reinterpret_cast<Search*>(search);
  if (!::GetPropW(window, dialogs::kTagName)) return TRUE;
  if (wanted.name.empty()) {
    wanted.all.push_back(window);
    return TRUE;
  }
  if (TextTag(window, dialogs::kTagName) == wanted.name) {
    wanted.found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

bool IsToolkitDialog(HWND window) {
  wchar_t name[64] = {};
  ::GetClassNameW(window, name, 64);
  return Utf8(name) == kiravel::forms::kDialogWindowClass && ::GetPropW(window, dialogs::kTagName);
}

HWND FindControlWindow(HWND dialog, const std::string& name) {
  Search search{name, nullptr, {}};
  ::EnumChildWindows(dialog, &Collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string ControlName(HWND control) { return TextTag(control, dialogs::kTagName); }

sim::ControlShown ReadControl(HWND window) {
  sim::ControlShown shown;
  const auto kind = static_cast<ControlKind>(NumberTag(window, dialogs::kTagKind).value_or(0));
  shown.enabled = NumberTag(window, dialogs::kTagEnabled).value_or(1) != 0;
  shown.visible = NumberTag(window, dialogs::kTagVisible).value_or(1) != 0;
  if (const auto page = NumberTag(window, dialogs::kTagPage)) shown.page = static_cast<int32_t>(*page);
  switch (kind) {
    case ControlKind::Label:
    case ControlKind::CommandButton:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::Frame:
      shown.caption = dialogs::TextWithoutMarks(dialogs::WindowText(window));
      break;
    default:
      break;
  }
  if (NumberTag(window, dialogs::kTagBold)) shown.bold = true;
  switch (kind) {
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
      shown.checked = ::SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED;
      break;
    case ControlKind::TextBox:
      shown.text = Utf8(dialogs::WindowText(window));
      break;
    case ControlKind::SpinButton: {
      INT low = 0, high = 0;
      ::SendMessageW(window, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
      shown.value = static_cast<int32_t>(::SendMessageW(window, UDM_GETPOS32, 0, 0));
      shown.min = low;
      shown.max = high;
      break;
    }
    case ControlKind::ScrollBar: {
      SCROLLINFO info{sizeof info, SIF_RANGE | SIF_POS, 0, 0, 0, 0, 0};
      ::GetScrollInfo(window, SB_CTL, &info);
      const bool reversed = NumberTag(window, dialogs::kTagReversed).has_value();
      shown.value = dialogs::BarPosition(window, info.nPos);
      shown.min = reversed ? info.nMax : info.nMin;
      shown.max = reversed ? info.nMin : info.nMax;
      break;
    }
    case ControlKind::MultiPage:
      shown.value = static_cast<int32_t>(::SendMessageW(window, TCM_GETCURSEL, 0, 0));
      break;
    case ControlKind::ComboBox:
      ReadList(window, true, shown);
      break;
    case ControlKind::ListBox:
      ReadList(window, false, shown);
      break;
    default:
      break;
  }
  if (const auto color = NumberTag(window, dialogs::kTagBackColor)) {
    shown.backColor = sim::forms::ColorText(static_cast<kiravel::forms::OleColor>(*color));
  }
  if (const auto effect = NumberTag(window, dialogs::kTagEffect)) shown.specialEffect = static_cast<int32_t>(*effect);
  if (const std::string picture = TextTag(window, dialogs::kTagPicture); !picture.empty()) shown.picture = picture;
  return shown;
}

sim::DialogSeen ReadDialog(HWND dialog) {
  sim::DialogSeen seen;
  seen.name = TextTag(dialog, dialogs::kTagName);
  wchar_t title[512] = {};
  ::InternalGetWindowText(dialog, title, 512);
  seen.caption = Utf8(title);
  Search search{"", nullptr, {}};
  ::EnumChildWindows(dialog, &Collect, reinterpret_cast<LPARAM>(&search));
  bool pageFound = false;
  for (HWND window : search.all) {
    const sim::ControlShown shown = ReadControl(window);
    if (!pageFound && static_cast<ControlKind>(NumberTag(window, dialogs::kTagKind).value_or(0)) == ControlKind::MultiPage) {
      seen.page = shown.value.value_or(0);
      pageFound = true;
    }
    seen.controls[ControlName(window)] = shown;
  }
  if (const auto focus = NumberTag(dialog, dialogs::kTagFocus)) {
    seen.focus = ControlName(reinterpret_cast<HWND>(static_cast<INT_PTR>(*focus)));
  }
  return seen;
}

}  // namespace kiravel::win32::player
