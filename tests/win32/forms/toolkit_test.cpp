// The Win32 toolkit on its own, where the add-in's dialogs do not reach: range controls driven
// through their windows (Min above Max included), typing into a drop-down combo, a combo box
// of several columns, the name tags, the modal showing and a Japanese title.

#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "addin/shared/forms/user_form.h"
#include "win32/forms/control_tags.h"
#include "win32/forms/win32_toolkit.h"
#include "win32/services/wide_text.h"

namespace kiravel::win32::dialogs {
namespace {

namespace fm = kiravel::forms;

class TestForm : public fm::UserForm {
 public:
  explicit TestForm(fm::DialogToolkit& toolkit) : UserForm(toolkit, "frmTest") {
    SetCaption("Kiravel  塗りわけ");
    spnCount.Move(10, 10, 12, 24);
    scrBar.Move(40, 10, 12, 120);
    cboStyle.Move(70, 10, 100, 18);
    cboPairs.Move(70, 40, 100, 18);
    cmdOK.Move(70, 100, 60, 20);
    cmdOK.SetCaption("OK");
  }
  fm::SpinButton& spnCount = Add<fm::SpinButton>("spnCount");
  fm::ScrollBar& scrBar = Add<fm::ScrollBar>("scrBar");
  fm::ComboBox& cboStyle = Add<fm::ComboBox>("cboStyle");
  fm::ComboBox& cboPairs = Add<fm::ComboBox>("cboPairs");
  fm::CommandButton& cmdOK = Add<fm::CommandButton>("cmdOK");
};

struct Found {
  std::string name;
  HWND window;
};

BOOL CALLBACK FindByName(HWND window, LPARAM data) {
  auto& found = *reinterpret_cast<Found*>(data);
  if (TextTag(window, kTagName) != found.name) return TRUE;
  found.window = window;
  return FALSE;
}

std::function<void()>* pendingActions = nullptr;

void CALLBACK RunPending(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  if (pendingActions) (*pendingActions)();
}

WNDPROC toolkitProcedure = nullptr;

LRESULT CALLBACK AnsiProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return ::CallWindowProcA(toolkitProcedure, window, message, wParam, lParam);
}

class ToolkitTest : public ::testing::Test {
 protected:
  HWND Window(const std::string& name) {
    Found found{name, nullptr};
    ::EnumChildWindows(toolkit.WindowOf(form), &FindByName, reinterpret_cast<LPARAM>(&found));
    return found.window;
  }
  // Shows the form modally; once its message loop runs, the actions run and the form is hidden.
  void WhileShown(std::function<void()> actions) {
    std::function<void()> run = [&] {
      actions();
      form.Hide();
    };
    pendingActions = &run;
    ::SetTimer(nullptr, 0, 1, &RunPending);
    form.Show();
    pendingActions = nullptr;
  }
  int BarPositionShown() {
    SCROLLINFO info{sizeof info, SIF_POS, 0, 0, 0, 0, 0};
    ::GetScrollInfo(Window("scrBar"), SB_CTL, &info);
    return info.nPos;
  }

  Win32Toolkit toolkit{::GetModuleHandleW(nullptr)};
  TestForm form{toolkit};
};

TEST_F(ToolkitTest, EveryControlWindowIsTaggedWithItsNameAndKind) {
  for (fm::Control* control : form.AllControls()) {
    const HWND window = Window(control->Name());
    ASSERT_NE(window, nullptr) << control->Name();
    EXPECT_EQ(NumberTag(window, kTagKind), static_cast<long>(control->Kind())) << control->Name();
  }
  EXPECT_EQ(TextTag(toolkit.WindowOf(form), kTagName), "frmTest");
}

TEST_F(ToolkitTest, ModalShowRunsItsOwnLoopUntilHiddenAndKeepsAJapaneseTitle) {
  HWND dialog = toolkit.WindowOf(form);
  // The add-in subclasses the window with an ANSI procedure: the title must not go through
  // the ANSI code page on the way.
  toolkitProcedure = reinterpret_cast<WNDPROC>(
      ::SetWindowLongA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG>(&AnsiProcedure)));
  bool visibleInside = false;
  WhileShown([&] {
    visibleInside = ::IsWindowVisible(dialog) != FALSE;
    form.SetCaption("Kiravel  雲形シェイプ作成");
  });
  EXPECT_TRUE(visibleInside);
  EXPECT_FALSE(form.Visible());
  EXPECT_FALSE(::IsWindowVisible(dialog));
  EXPECT_EQ(NumberTag(dialog, kTagShows), 1);
  wchar_t title[128] = {};
  ::InternalGetWindowText(dialog, title, 128);
  EXPECT_EQ(Utf8(title), "Kiravel  雲形シェイプ作成");
  WhileShown([] {});
  EXPECT_EQ(NumberTag(dialog, kTagShows), 2);
}

// Range controls through their windows: the value reached and what the window shows.
struct RangeCase {
  const char* what;
  bool spin;
  int32_t min, max, start;
  std::function<void(HWND)> input;
  int32_t value;     // the control's value afterwards
  int shownPosition; // the window's position afterwards (a scroll bar's thumb, a spin's pos)
};

void Click(HWND window, int x, int y) {
  ::SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  ::SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}
void Scroll(HWND bar, WORD request, WORD position = 0) {
  ::SendMessageW(::GetParent(bar), WM_VSCROLL, MAKEWPARAM(request, position),
                 reinterpret_cast<LPARAM>(bar));
}

TEST_F(ToolkitTest, RangeControlsFollowTheirArrowsAndThumbAsForms) {
  const auto upperHalf = [](HWND spin) { Click(spin, 4, 2); };
  const auto lowerHalf = [](HWND spin) {
    RECT client{};
    ::GetClientRect(spin, &client);
    Click(spin, 4, client.bottom - 2);
  };
  form.cmdOK.Click.Bind([this] { form.spnCount.SetValue(8); });
  const std::vector<RangeCase> cases = {
      {"spin, upper half", true, 0, 10, 5, upperHalf, 6, 6},
      {"spin, lower half", true, 0, 10, 5, lowerHalf, 4, 4},
      {"spin, upper half at Max", true, 0, 10, 10, upperHalf, 10, 10},
      {"spin, value set by a handler", true, 0, 10, 5, [this](HWND) { Click(Window("cmdOK"), 5, 5); }, 8, 8},
      {"bar, lower arrow", false, 0, 10, 5, [](HWND bar) { Scroll(bar, SB_LINEDOWN); }, 6, 6},
      {"bar, upper arrow", false, 0, 10, 5, [](HWND bar) { Scroll(bar, SB_LINEUP); }, 4, 4},
      {"bar, thumb let go", false, 0, 10, 5, [](HWND bar) { Scroll(bar, SB_THUMBPOSITION, 9); }, 9, 9},
      // Min above Max: Min is still at the top, the lower arrow still goes towards Max.
      {"reversed bar, as set", false, 10, 0, 10, [](HWND) {}, 10, 0},
      {"reversed bar, lower arrow", false, 10, 0, 10, [](HWND bar) { Scroll(bar, SB_LINEDOWN); }, 9, 1},
      {"reversed bar, upper arrow at Min", false, 10, 0, 10, [](HWND bar) { Scroll(bar, SB_LINEUP); }, 10, 0},
      {"reversed bar, thumb let go", false, 10, 0, 10, [](HWND bar) { Scroll(bar, SB_THUMBPOSITION, 2); }, 8, 2},
  };
  for (const RangeCase& test : cases) {
    fm::RangeControl& range = test.spin ? static_cast<fm::RangeControl&>(form.spnCount) : form.scrBar;
    range.SetMin(test.min);
    range.SetMax(test.max);
    range.SetValue(test.start);
    const HWND window = Window(test.spin ? "spnCount" : "scrBar");
    WhileShown([&] { test.input(window); });
    EXPECT_EQ(range.Value(), test.value) << test.what;
    const int shown = test.spin ? static_cast<int>(::SendMessageW(window, UDM_GETPOS32, 0, 0))
                                : BarPositionShown();
    EXPECT_EQ(shown, test.shownPosition) << test.what;
  }
}

TEST_F(ToolkitTest, TypingIntoADropDownComboSetsItsTextCharacterByCharacter) {
  form.cboStyle.SetStyle(fm::fmStyleDropDownCombo);
  form.cboStyle.AddItem("横縞");
  std::vector<std::string> changes;
  form.cboStyle.Change.Bind([&] { changes.push_back(form.cboStyle.Text()); });
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(::GetComboBoxInfo(Window("cboStyle"), &info));
  ASSERT_NE(info.hwndItem, nullptr);
  WhileShown([&] {
    for (wchar_t typed : std::wstring(L"縦a")) ::SendMessageW(info.hwndItem, WM_CHAR, typed, 1);
  });
  EXPECT_EQ(form.cboStyle.Text(), "縦a");
  EXPECT_EQ(changes, (std::vector<std::string>{"縦", "縦a"}));
  EXPECT_EQ(form.cboStyle.ListIndex(), -1);
}

TEST_F(ToolkitTest, AComboBoxOfSeveralColumnsShowsItsRowsAndPicksByRow) {
  form.cboPairs.SetColumnCount(2);
  form.cboPairs.SetColumnWidths({40, 60});
  for (const char* code : {"1", "2"}) form.cboPairs.AddItem(code);
  form.cboPairs.SetList(0, 1, "横縞");
  form.cboPairs.SetList(1, 1, "市松模様");
  const HWND combo = Window("cboPairs");
  WhileShown([&] {
    ::SendMessageW(combo, CB_SETCURSEL, 1, 0);
    ::SendMessageW(::GetParent(combo), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(combo), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(combo));
  });
  EXPECT_EQ(form.cboPairs.ListIndex(), 1);
  EXPECT_EQ(NumberTag(combo, kTagColumns), 2);
  EXPECT_EQ(TextTag(combo, kTagWidths), "40;60");
  wchar_t row[64] = {};
  ::SendMessageW(combo, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(row));
  EXPECT_EQ(Utf8(row), "1\t横縞");
}

}  // namespace
}  // namespace kiravel::win32::dialogs
