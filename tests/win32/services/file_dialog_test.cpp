// The common file dialog under Wine, driven from its own hook as the add-in's hook is called: the
// title, the buttons the hook relabels, the folder it starts in, a name typed and accepted with
// the default extension added, and Cancel.

#include <gtest/gtest.h>
#include <windows.h>
// after windows.h
#include <commdlg.h>
#include <dlgs.h>

#include <string>

#include "tests/win32/support/win32_test_support.h"
#include "win32/services/wide_text.h"
#include "win32/services/win32_common_dialogs.h"

namespace kiravel::win32 {
namespace {

constexpr UINT kTakeTurn = WM_APP + 1;

// What the hook saw of the dialog, and what it types and presses once the dialog is up.
struct DialogTurn {
  std::string typed;  // the name typed into the dialog
  bool accept = true;
  std::wstring title, okText, cancelText, folder;
};

std::wstring ItemText(HWND dialog, int item) {
  wchar_t text[256] = {};
  ::GetDlgItemTextW(dialog, item, text, 256);
  return text;
}

std::intptr_t TestHook(void* context, win::Hwnd window, win::Dword message, std::uintptr_t,
                       std::intptr_t) {
  auto& turn = *static_cast<DialogTurn*>(context);
  HWND child = reinterpret_cast<HWND>(window);
  HWND dialog = ::GetParent(child);
  if (message == WM_INITDIALOG) {
    // As the add-in's hook does: the Open dialog's buttons relabelled.
    ::SetDlgItemTextW(dialog, IDOK, L"OK");
    ::SetDlgItemTextW(dialog, IDCANCEL, L"Cancel");
    ::PostMessageW(child, kTakeTurn, 0, 0);
  } else if (message == kTakeTurn) {
    wchar_t title[256] = {};
    ::GetWindowTextW(dialog, title, 256);
    turn.title = title;
    turn.okText = ItemText(dialog, IDOK);
    turn.cancelText = ItemText(dialog, IDCANCEL);
    wchar_t folder[MAX_PATH] = {};
    ::SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
    turn.folder = folder;
    const std::wstring name = Wide(turn.typed);
    for (int item : {edt1, cmb13}) {
      ::SendMessageW(dialog, CDM_SETCONTROLTEXT, item, reinterpret_cast<LPARAM>(name.c_str()));
    }
    const int button = turn.accept ? IDOK : IDCANCEL;
    ::PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(dialog, button)));
  }
  return 0;
}

win::OpenFileNameA SaveDialogFields(const std::string& folder, DialogTurn& turn) {
  win::OpenFileNameA dialog;
  dialog.lpstrFilter = std::string("PNG ファイル(*.png)") + '\0' + "*.png" + std::string(2, '\0');
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = std::string(260, '\0');
  dialog.nMaxFile = 260;
  dialog.lpstrFileTitle = std::string(260, '\0');
  dialog.nMaxFileTitle = 260;
  dialog.lpstrInitialDir = folder;
  dialog.lpstrTitle = "Kiravel  画像変換 - 保存するファイル名を指定";
  dialog.Flags = win::open_file_flag::kExplorer | win::open_file_flag::kNoNetworkButton |
                 win::open_file_flag::kPathMustExist | win::open_file_flag::kExtensionDifferent |
                 win::open_file_flag::kEnableHook | win::open_file_flag::kNoChangeDir |
                 win::open_file_flag::kHideReadOnly;
  dialog.lpstrDefExt = ".png";
  dialog.lpfnHook = TestHook;
  dialog.hookContext = &turn;
  return dialog;
}

TEST(FileDialogTest, TheHookRelabelsTheButtonsAndATypedNameTakesTheDefaultExtension) {
  testing::ScratchFolder folder;
  Win32CommonDialogs dialogs;
  DialogTurn turn;
  turn.typed = "売上の表";
  win::OpenFileNameA dialog = SaveDialogFields(folder.Path(), turn);
  ASSERT_TRUE(dialogs.GetOpenFileNameA(dialog));
  EXPECT_EQ(Utf8(turn.title), "Kiravel  画像変換 - 保存するファイル名を指定");
  EXPECT_EQ(turn.okText, L"OK");
  EXPECT_EQ(turn.cancelText, L"Cancel");
  EXPECT_EQ(::lstrcmpiW(turn.folder.c_str(), Wide(folder.Path()).c_str()), 0) << Utf8(turn.folder);
  const std::string chosen = dialog.lpstrFile.substr(0, dialog.lpstrFile.find('\0'));
  EXPECT_EQ(chosen, folder.Path() + "\\売上の表.png");
  EXPECT_EQ(dialog.lpstrFileTitle.substr(0, dialog.lpstrFileTitle.find('\0')), "売上の表.png");
}

TEST(FileDialogTest, CancelAnswersFalseAndLeavesTheBufferEmpty) {
  testing::ScratchFolder folder;
  Win32CommonDialogs dialogs;
  DialogTurn turn;
  turn.typed = "a";
  turn.accept = false;
  win::OpenFileNameA dialog = SaveDialogFields(folder.Path(), turn);
  EXPECT_FALSE(dialogs.GetOpenFileNameA(dialog));
  EXPECT_EQ(turn.okText, L"OK");
  EXPECT_EQ(dialog.lpstrFile.find_first_not_of('\0'), std::string::npos);
}

}  // namespace
}  // namespace kiravel::win32
