#include "win32/forms/control_tags.h"

#include <cwctype>

#include "win32/services/wide_text.h"

namespace kiravel::win32::dialogs {

namespace {

constexpr const wchar_t* kTextTags[] = {kTagName, kTagPicture, kTagWidths};
constexpr const wchar_t* kNumberTags[] = {kTagKind,    kTagEnabled, kTagVisible,   kTagPage,
                                          kTagBold,    kTagBackColor, kTagEffect, kTagColumns,
                                          kTagListIndex, kTagValue, kTagFocus,    kTagShows, kTagReady};

}  // namespace

void SetNumberTag(HWND window, const wchar_t* tag, std::optional<long> value) {
  if (!value) {
    ::RemovePropW(window, tag);
    return;
  }
  ::SetPropW(window, tag, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(*value) + 1));
}

std::optional<long> NumberTag(HWND window, const wchar_t* tag) {
  const HANDLE stored = ::GetPropW(window, tag);
  if (!stored) return std::nullopt;
  return static_cast<long>(reinterpret_cast<INT_PTR>(stored) - 1);
}

void SetTextTag(HWND window, const wchar_t* tag, const std::optional<std::string>& text) {
  const std::string wanted = text.value_or("");
  if (TextTag(window, tag) == wanted && (::GetPropW(window, tag) != nullptr) == !wanted.empty()) {
    return;
  }
  if (const HANDLE old = ::RemovePropW(window, tag)) {
    ::GlobalDeleteAtom(static_cast<ATOM>(reinterpret_cast<UINT_PTR>(old)));
  }
  if (wanted.empty()) return;
  const ATOM atom = ::GlobalAddAtomW(Wide(wanted).c_str());
  if (atom) ::SetPropW(window, tag, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

std::string TextTag(HWND window, const wchar_t* tag) {
  const HANDLE stored = ::GetPropW(window, tag);
  if (!stored) return "";
  wchar_t text[256] = {};
  const UINT length =
      ::GlobalGetAtomNameW(static_cast<ATOM>(reinterpret_cast<UINT_PTR>(stored)), text, 256);
  return Utf8(std::wstring(text, length));
}

void RemoveTags(HWND window) {
  for (const wchar_t* tag : kTextTags) SetTextTag(window, tag, std::nullopt);
  for (const wchar_t* tag : kNumberTags) ::RemovePropW(window, tag);
}

int BarPosition(HWND bar, int valueOrPosition) {
  if (!NumberTag(bar, kTagReversed)) return valueOrPosition;
  SCROLLINFO info{sizeof info, SIF_RANGE, 0, 0, 0, 0, 0};
  ::GetScrollInfo(bar, SB_CTL, &info);
  return info.nMin + info.nMax - valueOrPosition;
}

std::wstring WindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  // An ANSI window may count more than it gives.
  const int copied = ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

UINT PageShownMessage() {
  static const UINT message = ::RegisterWindowMessageW(L"Kiravel.PageShown");
  return message;
}

std::string TextWithoutMarks(const std::wstring& text) {
  std::wstring plain;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == L'&' && at + 1 < text.size()) ++at;
    plain += text[at];
  }
  return Utf8(plain);
}

std::wstring MarkedCaption(const std::string& caption, const std::string& accelerator) {
  const std::wstring wide = Wide(caption);
  const std::wstring key = Wide(accelerator);
  size_t mark = std::wstring::npos;
  if (key.size() == 1) {
    for (size_t at = 0; at < wide.size() && mark == std::wstring::npos; ++at) {
      if (std::towupper(wide[at]) == std::towupper(key[0])) mark = at;
    }
  }
  std::wstring marked;
  for (size_t at = 0; at < wide.size(); ++at) {
    if (at == mark) marked += L'&';
    if (wide[at] == L'&') marked += L'&';
    marked += wide[at];
  }
  return marked;
}

}  // namespace kiravel::win32::dialogs
