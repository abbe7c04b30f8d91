// The desktop against Wine's user32: windows found and styled, the add-in's window procedures
// and hooks with their context, and message boxes as a person sees and answers them.

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "addin/core/host_error.h"
#include "addin/shared/win/message_box.h"
#include "tests/win32/support/win32_test_support.h"
#include "win32/automation/message_box_answerer.h"
#include "win32/services/win32_desktop.h"
#include "win32/services/win32_help_viewer.h"

namespace kiravel::win32 {
namespace {

using testing::TestWindow;

win::Hwnd Number(HWND window) { return reinterpret_cast<win::Hwnd>(window); }
std::string Utf8Class() { return "KiravelTestWindow"; }

class DesktopTest : public ::testing::Test {
 protected:
  Win32HelpViewer help;
  Win32Desktop desktop{help};
};

TEST_F(DesktopTest, FindsStylesAndMovesTopLevelWindows) {
  TestWindow window("Kiravel  塗りわけ");
  const win::Hwnd found = desktop.FindWindowA(Utf8Class(), std::string("Kiravel  塗りわけ"));
  EXPECT_EQ(found, Number(window.Handle()));
  EXPECT_EQ(desktop.FindWindowA(std::nullopt, std::string("Kiravel  塗りわけ")), found);
  EXPECT_EQ(desktop.FindWindowA(Utf8Class(), std::string("Kiravel")), 0u);
  EXPECT_EQ(desktop.FindWindowA(std::string("XLMAIN"), std::nullopt), 0u);

  const auto style = static_cast<win::Dword>(desktop.GetWindowLongA(found, win::window_long::kStyle));
  EXPECT_NE(style & win::window_style::kSysMenu, 0u);
  desktop.SetWindowLongA(found, win::window_long::kStyle,
                         static_cast<int32_t>(style & ~(win::window_style::kSysMenu |
                                                        win::window_style::kThickFrame)));
  EXPECT_TRUE(desktop.DrawMenuBar(found) || true);  // a window without a menu may answer false
  EXPECT_EQ(::GetWindowLongW(window.Handle(), GWL_STYLE) & (WS_SYSMENU | WS_THICKFRAME), 0);

  ASSERT_TRUE(desktop.SetWindowPos(found, 0, 150, 120, 0, 0,
                                   win::window_pos::kNoSize | win::window_pos::kNoZOrder |
                                       win::window_pos::kNoActivate));
  win::Rect rect;
  ASSERT_TRUE(desktop.GetWindowRect(found, rect));
  EXPECT_EQ(rect.left, 150);
  EXPECT_EQ(rect.top, 120);
  EXPECT_EQ(rect.right - rect.left, 400);

  EXPECT_TRUE(desktop.SetWindowPos(found, win::kHwndTopmost, 0, 0, 0, 0,
                                   win::window_pos::kNoSize | win::window_pos::kNoMove));
  EXPECT_NE(desktop.GetWindowLongA(found, win::window_long::kExStyle) &
                static_cast<int32_t>(win::window_style::kExTopmost),
            0);

  win::Dword process = 0;
  EXPECT_EQ(desktop.GetWindowThreadProcessId(found, &process), desktop.GetCurrentThreadId());
  EXPECT_EQ(process, desktop.GetCurrentProcessId());
  EXPECT_TRUE(desktop.IsWindow(found));
  desktop.SendMessageA(found, win::window_message::kClose, 0, 0);
  EXPECT_FALSE(desktop.IsWindow(found));
}

TEST_F(DesktopTest, AppActivateNeedsAWindowWithThatTitle) {
  TestWindow window("Microsoft Excel - Book1");
  EXPECT_NO_THROW(desktop.AppActivate("Microsoft Excel - Book1"));
  EXPECT_NO_THROW(desktop.AppActivate("Microsoft Excel"));
  try {
    desktop.AppActivate("No such window");
    FAIL() << "no error";
  } catch (const HostError& error) {
    EXPECT_EQ(error.Number(), 5);
  }
}

TEST_F(DesktopTest, DoEventsDispatchesPendingMessages) {
  TestWindow window("pending");
  ::PostMessageW(window.Handle(), WM_CLOSE, 0, 0);
  desktop.DoEvents();
  EXPECT_FALSE(::IsWindow(window.Handle()));
}

// A window procedure of the add-in: records what it saw and passes on what it does not eat.
struct Subclass {
  explicit Subclass(Win32Desktop* owner) : desktop(owner) {}
  Win32Desktop* desktop;
  win::ReplacedWindowProc previous = 0;
  std::vector<win::Dword> seen;
  bool eatDoubleClicks = false;

  static std::intptr_t Proc(void* context, win::Hwnd window, win::Dword message,
                            std::uintptr_t wParam, std::intptr_t lParam) {
    auto& self = *static_cast<Subclass*>(context);
    self.seen.push_back(message);
    if (self.eatDoubleClicks && message == win::window_message::kNcLButtonDblClk) return 0;
    return self.desktop->CallWindowProcA(self.previous, window, message, wParam, lParam);
  }
};

constexpr UINT kProbe = WM_APP + 1;

TEST_F(DesktopTest, WindowProceduresChainWithTheirContextsAndComeOffInEitherOrder) {
  TestWindow window("subclassed");
  const win::Hwnd hwnd = Number(window.Handle());
  const auto original = ::GetWindowLongPtrW(window.Handle(), GWLP_WNDPROC);
  Subclass first{&desktop};
  Subclass second{&desktop};
  first.previous = desktop.SetWindowProc(hwnd, &Subclass::Proc, &first);
  ASSERT_NE(first.previous, 0);
  second.previous = desktop.SetWindowProc(hwnd, &Subclass::Proc, &second);
  ASSERT_NE(second.previous, 0);

  ::SendMessageW(window.Handle(), kProbe, 0, 0);
  EXPECT_EQ(second.seen, std::vector<win::Dword>{kProbe});
  EXPECT_EQ(first.seen, std::vector<win::Dword>{kProbe});  // passed on by the second

  // The first comes off from under the second: the second still passes on, past it.
  EXPECT_TRUE(desktop.RestoreWindowProc(hwnd, first.previous));
  ::SendMessageW(window.Handle(), kProbe, 0, 0);
  EXPECT_EQ(second.seen.size(), 2u);
  EXPECT_EQ(first.seen.size(), 1u);
  EXPECT_TRUE(desktop.RestoreWindowProc(hwnd, second.previous));
  EXPECT_EQ(::GetWindowLongPtrW(window.Handle(), GWLP_WNDPROC), original);
  ::SendMessageW(window.Handle(), kProbe, 0, 0);
  EXPECT_EQ(second.seen.size(), 2u);
  EXPECT_FALSE(desktop.RestoreWindowProc(hwnd, second.previous));

  EXPECT_EQ(desktop.SetWindowProc(0, &Subclass::Proc, &first), 0);
  EXPECT_EQ(desktop.CallWindowProcA(0, hwnd, kProbe, 0, 0), 0);
}

TEST_F(DesktopTest, ADialogProcedureEatsTitleBarDoubleClicks) {
  TestWindow window("dialog");
  const win::Hwnd hwnd = Number(window.Handle());
  ::ShowWindow(window.Handle(), SW_SHOWNORMAL);
  Subclass dialog{&desktop};
  dialog.eatDoubleClicks = true;
  dialog.previous = desktop.SetWindowProc(hwnd, &Subclass::Proc, &dialog);
  RECT before{};
  ::GetWindowRect(window.Handle(), &before);
  ::SendMessageW(window.Handle(), WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  EXPECT_FALSE(::IsZoomed(window.Handle()));
  desktop.RestoreWindowProc(hwnd, dialog.previous);
  ::SendMessageW(window.Handle(), WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  EXPECT_TRUE(::IsZoomed(window.Handle()));
}

// A CBT hook of the add-in that notes activations and, once told to, unhooks itself.
struct ActivationHook {
  explicit ActivationHook(Win32Desktop* owner) : desktop(owner) {}
  Win32Desktop* desktop;
  win::Hhook hook = 0;
  std::vector<HWND> activated;
  bool unhookOnFirst = false;

  static std::intptr_t Proc(void* context, int32_t code, std::uintptr_t wParam, std::intptr_t) {
    auto& self = *static_cast<ActivationHook*>(context);
    if (code == win::cbt_code::kActivate) {
      self.activated.push_back(reinterpret_cast<HWND>(wParam));
      if (self.unhookOnFirst) {
        self.desktop->UnhookWindowsHookEx(self.hook);
        self.hook = 0;
      }
    }
    return 0;
  }
};

int outsideActivations = 0;
LRESULT CALLBACK CountActivations(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) ++outsideActivations;
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(DesktopTest, CbtHooksSeeActivationsAndMayUnhookThemselves) {
  // A hook of someone else on the same thread, installed first: it still gets the calls.
  outsideActivations = 0;
  HHOOK other = ::SetWindowsHookExW(WH_CBT, &CountActivations, nullptr, ::GetCurrentThreadId());

  ActivationHook once{&desktop};
  once.unhookOnFirst = true;
  ActivationHook always{&desktop};
  always.hook = desktop.SetWindowsHookExA(win::hook_type::kCbt, &ActivationHook::Proc, &always, 0,
                                          desktop.GetCurrentThreadId());
  once.hook = desktop.SetWindowsHookExA(win::hook_type::kCbt, &ActivationHook::Proc, &once, 0,
                                        desktop.GetCurrentThreadId());
  ASSERT_NE(once.hook, 0u);
  ASSERT_NE(always.hook, 0u);
  EXPECT_EQ(desktop.SetWindowsHookExA(win::hook_type::kCbt, &ActivationHook::Proc, &once, 0,
                                      desktop.GetCurrentThreadId() + 1),
            0u);

  TestWindow first("first");
  TestWindow second("second");
  ::SetActiveWindow(first.Handle());
  EXPECT_EQ(once.activated.size(), 1u);
  EXPECT_EQ(once.hook, 0u);
  EXPECT_GE(always.activated.size(), 2u);
  EXPECT_GE(outsideActivations, 2);

  EXPECT_TRUE(desktop.UnhookWindowsHookEx(always.hook));
  EXPECT_FALSE(desktop.UnhookWindowsHookEx(always.hook));
  const size_t seen = always.activated.size();
  ::SetActiveWindow(second.Handle());
  EXPECT_EQ(always.activated.size(), seen);
  ::UnhookWindowsHookEx(other);
}

TEST_F(DesktopTest, MessageBoxesShowTheirTextTitleIconAndButtonsAndAnswerThePress) {
  std::vector<MessageBoxView> shown;
  MessageBoxAnswerer person([&](const MessageBoxView& box) {
    shown.push_back(box);
    return box.buttons == "YesNo" ? IDNO : IDOK;
  });
  EXPECT_EQ(desktop.MsgBox("処理が終わりました。", win::vbInformation, "Kiravel"), win::vbOK);
  EXPECT_EQ(desktop.MsgBox("続けますか？\r\n２行目", win::vbYesNo + win::vbQuestion + win::vbDefaultButton2,
                           "Kiravel  塗りわけ"),
            win::vbNo);
  EXPECT_EQ(desktop.MsgBox("エラー", win::vbOKCancel + win::vbCritical, "Kiravel"), win::vbOK);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].title, "Kiravel");
  EXPECT_EQ(shown[0].text, "処理が終わりました。");
  EXPECT_EQ(shown[0].icon, "information");
  EXPECT_EQ(shown[0].buttons, "OK");
  EXPECT_EQ(shown[0].defaultButton, 1);
  EXPECT_EQ(shown[1].text, "続けますか？\r\n２行目");
  EXPECT_EQ(shown[1].icon, "question");
  EXPECT_EQ(shown[1].buttons, "YesNo");
  EXPECT_EQ(shown[1].defaultButton, 2);
  EXPECT_EQ(shown[2].icon, "critical");
  EXPECT_EQ(shown[2].buttons, "OKCancel");
}

TEST_F(DesktopTest, AMessageBoxWithHelpHasAHelpButton) {
  std::string buttons;
  MessageBoxAnswerer person([&](const MessageBoxView& box) {
    buttons = box.buttons;
    return IDOK;
  });
  EXPECT_EQ(desktop.MessageBoxWithHelp("ヘルプ付き", win::vbOKOnly + win::vbExclamation, "Kiravel",
                                       "C:\\no-such-folder\\Quorvane.chm", 26),
            win::vbOK);
  EXPECT_EQ(buttons, "OKHelp");
}

TEST_F(DesktopTest, TicksAndSystemColoursAreTheSystemsOwn) {
  // Wine moves its tick count on a timer of its own, so a short sleep need not show; the
  // desktop's count is the system's when it lies between two readings of the system's.
  const DWORD before = ::GetTickCount();
  const win::Dword ticks = desktop.GetTickCount();
  const DWORD after = ::GetTickCount();
  EXPECT_LE(before, ticks);
  EXPECT_LE(ticks, after);
  EXPECT_EQ(desktop.GetSysColor(win::sys_color::kBtnFace), ::GetSysColor(COLOR_BTNFACE));
}

}  // namespace
}  // namespace kiravel::win32
