#include <gtest/gtest.h>

#include <functional>

#include "addin/shared/win/message_box.h"
#include "sim/common/scripted_person.h"
#include "sim/windows/sim_windows.h"

namespace sim::windows {
namespace {

namespace win = kiravel::win;

struct DesktopTest : ::testing::Test {
  EventLog log;
  ScriptedPerson person;
  SimWindows windows{log, person};
};

TEST_F(DesktopTest, MessageBoxRecordsWhatThePersonSawAndTheirAnswer) {
  person.Answer("No");
  const int32_t answer = windows.desktop.MsgBox(
      "消しますか？", win::vbYesNo | win::vbQuestion | win::vbDefaultButton2, "Kiravel  塗りわけ");
  EXPECT_EQ(answer, win::vbNo);
  const auto boxes = log.Of<MessageBoxSeen>();
  ASSERT_EQ(boxes.size(), 1u);
  MessageBoxSeen expected{"Kiravel  塗りわけ", "消しますか？", "question", "YesNo", 2};
  expected.answer = "No";
  EXPECT_EQ(boxes[0], expected);
}

// The message of the ScriptError the call raises.
std::string ScriptErrorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const ScriptError& error) {
    return error.what();
  }
  return "(no error)";
}

TEST_F(DesktopTest, AnswerThatIsNotOnTheBoxOrNoAnswerIsAScriptError) {
  person.Answer("Yes");
  EXPECT_EQ(ScriptErrorOf([&] { windows.desktop.MsgBox("x", win::vbOKCancel, "t"); }),
            "the answer \"Yes\" is not a button of the message box \"x\" (OKCancel)");
  EXPECT_EQ(ScriptErrorOf([&] { windows.desktop.MsgBox("y", win::vbOKOnly, "t"); }),
            "no scripted answer for the message box \"y\"");
  // Both boxes were seen, neither was answered.
  const auto boxes = log.Of<MessageBoxSeen>();
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) EXPECT_EQ(box.answer, std::nullopt);
}

TEST_F(DesktopTest, IconsButtonsAndDefaultsAreNamedAsTheTranscriptNamesThem) {
  struct Case {
    int32_t style;
    const char* icon;
    const char* buttons;
    int defaultButton;
  };
  for (const Case& c : {Case{win::vbCritical, "critical", "OK", 1},
                        Case{win::vbExclamation | win::vbOKCancel, "exclamation", "OKCancel", 1},
                        Case{win::vbInformation, "information", "OK", 1},
                        Case{win::vbYesNoCancel | win::vbDefaultButton3, "none", "YesNoCancel", 3},
                        Case{win::vbOKOnly | win::vbDefaultButton2, "none", "OK", 1}}) {
    EXPECT_EQ(MessageBoxIconName(c.style), c.icon);
    EXPECT_EQ(MessageBoxButtonsName(c.style), c.buttons);
    EXPECT_EQ(MessageBoxDefaultButton(c.style), c.defaultButton);
  }
}

TEST_F(DesktopTest, TopmostFollowsSetWindowPosAndFindWindowReadsLiveTitles) {
  std::string caption = "Microsoft Excel";
  const Hwnd excel = windows.desktop.AddWindow("XLMAIN", [&] { return caption; });
  caption += "          ";
  EXPECT_EQ(windows.desktop.FindWindowA("XLMAIN", "Microsoft Excel"), 0u);
  EXPECT_EQ(windows.desktop.FindWindowA("XLMAIN", caption), excel);
  windows.desktop.SetWindowPos(excel, win::kHwndTopmost, 0, 0, 0, 0,
                               win::window_pos::kNoMove | win::window_pos::kNoSize);
  EXPECT_TRUE(windows.desktop.GetWindowLongA(excel, win::window_long::kExStyle) &
              win::window_style::kExTopmost);
  windows.desktop.SetWindowPos(excel, win::kHwndNotopmost, 0, 0, 0, 0,
                               win::window_pos::kNoMove | win::window_pos::kNoSize);
  EXPECT_FALSE(windows.desktop.GetWindowLongA(excel, win::window_long::kExStyle) &
               win::window_style::kExTopmost);
}

TEST_F(DesktopTest, HelpViewerReusesItsWindowAndClosesOnWmClose) {
  const Hwnd first = windows.help.HtmlHelpA(0, "C:\\x.chm", win::help_command::kHelpContext, 2);
  const Hwnd second = windows.help.HtmlHelpA(0, "C:\\x.chm", win::help_command::kHelpContext, 24);
  EXPECT_NE(first, 0u);
  EXPECT_EQ(first, second);
  EXPECT_EQ(log.Of<HelpShown>().back(), (HelpShown{"C:\\x.chm", 24}));
  windows.desktop.SendMessageA(first, win::window_message::kClose, 0, 0);
  EXPECT_FALSE(windows.desktop.IsWindow(first));
  windows.help.SetBroken(true);
  EXPECT_EQ(windows.help.HtmlHelpA(0, "C:\\x.chm", win::help_command::kHelpContext, 2), 0u);
}

TEST_F(DesktopTest, SystemDirectoryFillsABufferOrAsksForMore) {
  std::string buffer(260, '\0');
  const auto length = windows.system.GetSystemDirectoryA(buffer);
  EXPECT_EQ(buffer.substr(0, length), "C:\\WINDOWS\\system32");
  EXPECT_EQ(buffer[length], '\0');
  std::string small(5, '\0');
  EXPECT_EQ(windows.system.GetSystemDirectoryA(small), length + 1);
}

}  // namespace
}  // namespace sim::windows
