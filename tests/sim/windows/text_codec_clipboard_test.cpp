#include <gtest/gtest.h>

#include "sim/common/scripted_person.h"
#include "sim/windows/sim_windows.h"

namespace sim::windows {
namespace {

namespace win = kiravel::win;

TEST(SimTextCodecTest, ConvertsToCodePage932AndBack) {
  SimTextCodec codec;
  struct Case {
    const char* utf8;
    const char* ansi;
  };
  for (const Case& c : {Case{"A1", "A1"}, Case{"ｱ", "\xB1"}, Case{"─┼", "\x84\x9F\x84\xA9"},
                        Case{"漢", "\x8A\xBF"}, Case{"¥", "\x5C"}, Case{"", ""}}) {
    EXPECT_EQ(codec.Utf8ToAnsi(c.utf8), c.ansi) << c.utf8;
  }
  EXPECT_EQ(codec.AnsiToUtf8("\x8A\xBF\xB1z"), "漢ｱz");
}

TEST(SimTextCodecTest, MissingCharactersBecomeDefaultCharacters) {
  SimTextCodec codec;
  EXPECT_EQ(codec.Utf8ToAnsi("a€b"), "a?b");
  EXPECT_EQ(codec.Utf8ToAnsi("a😀b"), "a??b");  // two UTF-16 units on Windows
  EXPECT_EQ(codec.Utf8ToAnsi("a\xFF"
                             "b"),
            "a?b");
  // A sequence cut short is one default character; the characters after it are kept.
  EXPECT_EQ(codec.Utf8ToAnsi("a\xE6\xBC"
                             "bc"),
            "a?bc");
  EXPECT_EQ(codec.Utf8ToAnsi("\xF0\x9F"
                             "AB"),
            "?AB");
  EXPECT_EQ(codec.AnsiToUtf8("a\x80"
                             "b"),
            "a・b");
  EXPECT_EQ(codec.AnsiToUtf8("a\x8A"), "a・");  // a lead byte without its trail byte
}

struct SimClipboardTest : ::testing::Test {
  SimTextCodec codec;
  SimClipboard clipboard{codec};

  // The usual sequence of a program copying a text, answering whether it was handed over.
  bool Copy(const std::string& ansi) {
    if (!clipboard.OpenClipboard(0)) return false;
    clipboard.EmptyClipboard();
    const win::Hglobal memory =
        clipboard.GlobalAlloc(win::global_memory::kMoveable, ansi.size() + 1);
    char* bytes = memory ? clipboard.GlobalLock(memory) : nullptr;
    bool handed = false;
    if (bytes) {
      std::copy(ansi.begin(), ansi.end(), bytes);
      handed = clipboard.SetClipboardData(win::clipboard_format::kText, memory) == memory;
      clipboard.GlobalUnlock(memory);
    }
    if (memory && !handed) clipboard.GlobalFree(memory);
    clipboard.CloseClipboard();
    return handed;
  }
};

TEST_F(SimClipboardTest, TextHandedOverIsReadBackDecoded) {
  EXPECT_EQ(clipboard.Text(), std::nullopt);
  ASSERT_TRUE(
      Copy("\x84\xA1"
           "A\r\n"));
  EXPECT_EQ(clipboard.Text(), "┌A\r\n");
  EXPECT_FALSE(clipboard.IsOpen());
  EXPECT_EQ(clipboard.BlocksInUse(), 0u);
  // The handed-over memory is the clipboard's: the program may not free it.
  const win::Hglobal owned = 0x10000;
  EXPECT_EQ(clipboard.GlobalFree(owned), owned);
}

TEST_F(SimClipboardTest, FailureModesLeaveWhatTheClipboardHeld) {
  clipboard.PutText("before");
  clipboard.SetHeldByAnotherWindow(true);
  EXPECT_FALSE(Copy("x"));
  EXPECT_EQ(clipboard.Text(), "before");
  clipboard.SetHeldByAnotherWindow(false);

  // Emptied before the allocation failed: nothing is left, as on Windows.
  clipboard.SetAllocationFails(true);
  EXPECT_FALSE(Copy("x"));
  EXPECT_EQ(clipboard.Text(), std::nullopt);
  clipboard.SetAllocationFails(false);

  clipboard.SetLockFails(true);
  EXPECT_FALSE(Copy("x"));
  EXPECT_EQ(clipboard.BlocksInUse(), 0u);
  clipboard.SetLockFails(false);

  // A refused hand-over leaves the memory with the program, which may still free it.
  clipboard.SetClipboardDataFails(true);
  ASSERT_TRUE(clipboard.OpenClipboard(0));
  const win::Hglobal memory = clipboard.GlobalAlloc(win::global_memory::kMoveable, 2);
  EXPECT_EQ(clipboard.SetClipboardData(win::clipboard_format::kText, memory), 0u);
  EXPECT_FALSE(clipboard.HasFormat(win::clipboard_format::kText));
  EXPECT_EQ(clipboard.BlocksInUse(), 1u);
  EXPECT_EQ(clipboard.GlobalFree(memory), 0u);
  EXPECT_EQ(clipboard.BadFrees(), 0u);
  EXPECT_TRUE(clipboard.CloseClipboard());
}

TEST_F(SimClipboardTest, CallsOutOfOrderFailAsOnWindows) {
  EXPECT_FALSE(clipboard.EmptyClipboard());
  EXPECT_FALSE(clipboard.CloseClipboard());
  const win::Hglobal memory = clipboard.GlobalAlloc(win::global_memory::kMoveable, 4);
  EXPECT_EQ(clipboard.SetClipboardData(win::clipboard_format::kText, memory), 0u);  // not open
  ASSERT_NE(clipboard.GlobalLock(memory), nullptr);
  ASSERT_NE(clipboard.GlobalLock(memory), nullptr);
  EXPECT_TRUE(clipboard.GlobalUnlock(memory));  // still locked once
  EXPECT_FALSE(clipboard.GlobalUnlock(memory));
  EXPECT_EQ(clipboard.GlobalFree(memory), 0u);
  EXPECT_EQ(clipboard.GlobalLock(memory), nullptr);
  EXPECT_EQ(clipboard.BadFrees(), 0u);
  EXPECT_EQ(clipboard.GlobalFree(memory), memory);  // freed twice
  EXPECT_EQ(clipboard.BadFrees(), 1u);
}

TEST(SimWindowsTest, ServicesCarryTheCodecAndTheClipboard) {
  EventLog log;
  ScriptedPerson person;
  SimWindows windows{log, person};
  win::WindowsServices services = windows.Services();
  EXPECT_EQ(&services.clipboard, &windows.clipboard);
  EXPECT_EQ(services.codec.Utf8ToAnsi("─"), "\x84\x9F");
}

}  // namespace
}  // namespace sim::windows
