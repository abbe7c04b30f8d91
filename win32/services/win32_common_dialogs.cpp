#include "win32/services/win32_common_dialogs.h"

#include <windows.h>
// after windows.h
#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "win32/services/handles.h"
#include "win32/services/wide_text.h"

namespace kiravel::win32 {

namespace {

constexpr wchar_t kFileDialogHookProperty[] = L"KiravelFileDialogHook";

struct FileDialogHookRecord {
  win::WindowProc procedure;
  void* context;
};

// Explorer-style hooks get the OPENFILENAMEW in WM_INITDIALOG's lParam, whose lCustData is
// the record; later messages find it through the window property.
UINT_PTR CALLBACK FileDialogTrampoline(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* record = static_cast<FileDialogHookRecord*>(::GetPropW(window, kFileDialogHookProperty));
  if (message == WM_INITDIALOG) {
    record = reinterpret_cast<FileDialogHookRecord*>(
        reinterpret_cast<OPENFILENAMEW*>(lParam)->lCustData);
    ::SetPropW(window, kFileDialogHookProperty, record);
  }
  if (!record) return 0;
  const std::intptr_t answer =
      record->procedure(record->context, AsNumber(window), message, wParam, lParam);
  if (message == WM_DESTROY) ::RemovePropW(window, kFileDialogHookProperty);
  return static_cast<UINT_PTR>(answer);
}

// A text of NUL-separated parts (the filter) keeps its NULs; Wide converts them as characters.
std::wstring WideFilterText(const std::string& text) {
  std::wstring wide;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto nul = text.find('\0', start);
    wide += Wide(text.substr(start, nul == std::string::npos ? std::string::npos : nul - start));
    if (nul == std::string::npos) break;
    wide += L'\0';
    start = nul + 1;
  }
  return wide + L'\0';
}

std::string DialogTextUpToNul(const std::wstring& buffer) {
  return Utf8(buffer.substr(0, buffer.find(L'\0')));
}

void PutDialogBuffer(std::string& buffer, const std::string& text, std::size_t capacity) {
  buffer.assign(std::max(capacity, text.size() + 1), '\0');
  buffer.replace(0, text.size(), text);
}

}  // namespace

bool Win32CommonDialogs::GetOpenFileNameA(win::OpenFileNameA& dialog) {
  if (dialog.lStructSize != 76 || dialog.nMaxFile == 0) return false;
  const std::wstring filter = WideFilterText(dialog.lpstrFilter);
  std::wstring file = Wide(dialog.lpstrFile.substr(0, dialog.lpstrFile.find('\0')));
  file.resize(std::max<std::size_t>(dialog.nMaxFile, file.size() + 1), L'\0');
  std::wstring title(std::max<win::Dword>(dialog.nMaxFileTitle, 1), L'\0');
  const std::wstring initialDir = Wide(dialog.lpstrInitialDir), caption = Wide(dialog.lpstrTitle);
  std::string extension = dialog.lpstrDefExt;
  if (!extension.empty() && extension[0] == '.') extension.erase(0, 1);
  const std::wstring defaultExtension = Wide(extension);
  FileDialogHookRecord record{dialog.lpfnHook, dialog.hookContext};

  OPENFILENAMEW native{};
  native.lStructSize = sizeof native;
  native.hwndOwner = AsNative<HWND>(dialog.hwndOwner);
  native.hInstance = AsNative<HINSTANCE>(dialog.hInstance);
  native.lpstrFilter = dialog.lpstrFilter.empty() ? nullptr : filter.c_str();
  native.nFilterIndex = dialog.nFilterIndex;
  native.lpstrFile = file.data();
  native.nMaxFile = static_cast<DWORD>(file.size());
  native.lpstrFileTitle = dialog.nMaxFileTitle > 0 ? title.data() : nullptr;
  native.nMaxFileTitle = dialog.nMaxFileTitle > 0 ? static_cast<DWORD>(title.size()) : 0;
  native.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
  native.lpstrTitle = caption.empty() ? nullptr : caption.c_str();
  native.Flags = dialog.Flags;
  native.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
  if ((dialog.Flags & win::open_file_flag::kEnableHook) && dialog.lpfnHook) {
    native.lpfnHook = FileDialogTrampoline;
    native.lCustData = reinterpret_cast<LPARAM>(&record);
  } else {
    native.Flags &= ~static_cast<DWORD>(win::open_file_flag::kEnableHook);
  }
  if (!::GetOpenFileNameW(&native)) return false;
  // Windows adds the default extension to a name typed without one; Wine's Open dialog does
  // not, so it is added here when missing.
  const auto withExtension = [&](std::string name) {
    const auto slash = name.find_last_of('\\');
    const auto start = slash == std::string::npos ? 0 : slash + 1;
    const bool bare = name.find('.', start) == std::string::npos;
    if (bare && !name.empty() && !extension.empty()) name += "." + extension;
    return name;
  };
  PutDialogBuffer(dialog.lpstrFile, withExtension(DialogTextUpToNul(file)), dialog.nMaxFile);
  if (dialog.nMaxFileTitle > 0)
    PutDialogBuffer(dialog.lpstrFileTitle, withExtension(DialogTextUpToNul(title)),
                    dialog.nMaxFileTitle);
  dialog.nFilterIndex = native.nFilterIndex;
  dialog.Flags = native.Flags;
  return true;
}

}  // namespace kiravel::win32
