#include "addin/tools/sheet2text/text_lines.h"

#include <gtest/gtest.h>

#include "snapshot_builder.h"

namespace kiravel::sheet2text {
namespace {

using testing::Cp932Widths;

TEST(TextLinesTest, CountLinesAndGetLineSplitAtLineFeeds) {
  struct Case {
    const char* text;
    int32_t lines;
    const char* second;
  };
  for (const Case& c : {Case{"", 0, ""}, Case{"abc", 1, ""}, Case{"a\nb", 2, "b"},
                        Case{"a\n", 2, ""}, Case{"\n\nc", 3, ""}}) {
    EXPECT_EQ(CountLines(c.text), c.lines) << c.text;
    EXPECT_EQ(GetLine(c.text, 2), c.second) << c.text;
  }
  EXPECT_EQ(GetLine("a\nb", 1), "a");
  EXPECT_EQ(GetLine("a\nb", 3), "");
  EXPECT_EQ(GetLine("a\nb", 0), "");
}

TEST(TextLinesTest, WrapCellTextFoldsWithoutSplittingACharacter) {
  Cp932Widths w;
  // Nine half-width characters in width 8: two lines, the second holding one character.
  EXPECT_EQ(WrapCellText("123456789", 8, w.widths), "12345678\n9");
  // Three half-width, one full-width and three half-width characters in width 4.
  EXPECT_EQ(WrapCellText("abc漢def", 4, w.widths), "abc\n漢de\nf");
  // A full-width character never straddles the edge; half-width katakana count one.
  EXPECT_EQ(WrapCellText("ｱｲｳｴｵ漢", 6, w.widths), "ｱｲｳｴｵ\n漢");
  EXPECT_EQ(WrapCellText("あいう", 4, w.widths), "あい\nう");
  // Only the parts that do not fit are folded; line feeds of the cell stay.
  EXPECT_EQ(WrapCellText("ab\n123456\n", 4, w.widths), "ab\n1234\n56\n");
  EXPECT_EQ(WrapCellText("12345678", 8, w.widths), "12345678");
  EXPECT_EQ(WrapCellText(" ", 8, w.widths), " ");
}

TEST(TextLinesTest, AlignLinesPadsWithSpaceLines) {
  struct Case {
    const char* text;
    int32_t lines;
    int32_t alignment;
    const char* expected;
  };
  for (const Case& c :
       {Case{"X", 3, xl::xlVAlignBottom, " \n \nX"}, Case{"X", 3, xl::xlVAlignTop, "X\n \n "},
        Case{"X", 4, xl::xlVAlignCenter, " \n \nX\n "},  // odd line on top
        Case{"X", 3, xl::xlVAlignCenter, " \nX\n "}, Case{"a\nb", 2, xl::xlVAlignBottom, "a\nb"},
        Case{"a\nb\nc", 2, xl::xlVAlignTop, "a\nb\nc"}, Case{"", 1, xl::xlVAlignCenter, " "}}) {
    EXPECT_EQ(AlignLines(c.text, c.lines, c.alignment), c.expected) << c.text << c.lines;
  }
}

TEST(TextLinesTest, AlignLinePadsToTheWidthInBytes) {
  Cp932Widths w;
  struct Case {
    const char* line;
    int32_t width;
    int32_t alignment;
    const char* expected;
  };
  for (const Case& c :
       {Case{"ab", 5, xl::xlHAlignRight, "   ab"}, Case{"ab", 5, xl::xlHAlignLeft, "ab   "},
        Case{"ab", 5, xl::xlHAlignCenter, " ab  "},  // odd space on the right
        Case{"B", 8, xl::xlHAlignCenter, "   B    "}, Case{"漢字", 6, xl::xlHAlignRight, "  漢字"},
        Case{"漢字", 4, xl::xlHAlignCenter, "漢字"},
        Case{"toolong", 4, xl::xlHAlignLeft, "toolong"}}) {
    EXPECT_EQ(AlignLine(c.line, c.width, c.alignment, w.widths), c.expected) << c.line;
  }
}

}  // namespace
}  // namespace kiravel::sheet2text
