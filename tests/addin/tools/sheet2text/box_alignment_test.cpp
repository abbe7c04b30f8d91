#include "addin/tools/sheet2text/box_alignment.h"

#include <gtest/gtest.h>

#include "addin/tools/sheet2text/locale_text.h"

namespace kiravel::sheet2text {
namespace {

constexpr int32_t kLeft = xl::xlHAlignLeft;
constexpr int32_t kCentre = xl::xlHAlignCenter;
constexpr int32_t kRight = xl::xlHAlignRight;

TEST(BoxAlignmentTest, GeneralAlignmentFollowsTheContent) {
  struct Case {
    const char* text;
    ValueKind kind;
    int32_t expected;
  };
  const ValueKind other = ValueKind::Other;
  for (const Case& c :
       {// numbers in the locale's forms
        Case{"123", other, kRight}, Case{"1,234,567", other, kRight}, Case{"-1.5", other, kRight},
        Case{"+.5", other, kRight}, Case{"(1,000)", other, kRight}, Case{"\\1,000", other, kRight},
        Case{"¥-1,000", other, kRight}, Case{"1.5E+10", other, kRight},
        Case{"１２３", other, kRight}, Case{" 42 ", other, kRight}, Case{"&O17", other, kRight},
        // texts beginning with &H read as numbers but stay left
        Case{"&H1F", other, kLeft}, Case{"&h1f", other, kLeft}, Case{"&HZZ", other, kLeft},
        // Booleans and error values are centred whatever their text
        Case{"TRUE", ValueKind::Boolean, kCentre}, Case{"FALSE", ValueKind::Boolean, kCentre},
        Case{"#DIV/0!", ValueKind::Error, kCentre}, Case{"#N/A", ValueKind::Error, kCentre},
        // percentages
        Case{"12%", other, kRight}, Case{"-12.50%", other, kRight}, Case{"abc%", other, kLeft},
        Case{"%", other, kLeft},
        // dates and times
        Case{"2024/1/5", other, kRight}, Case{"2024-01-05", other, kRight},
        Case{"1/5", other, kRight}, Case{"2024年1月5日", other, kRight},
        Case{"1月5日", other, kRight}, Case{"平成6年1月5日", other, kRight},
        Case{"H6.1.5", other, kRight}, Case{"5-Jan-24", other, kRight},
        Case{"Jan-24", other, kRight}, Case{"January 5, 2024", other, kRight},
        Case{"12:30", other, kRight}, Case{"23:59:59", other, kRight},
        Case{"1:30 PM", other, kRight}, Case{"午後 1:30", other, kRight},
        Case{"12時30分", other, kRight}, Case{"2024/1/5 12:30", other, kRight},
        Case{"2024年1月5日 12:30", other, kRight}, Case{"2024/2/29", other, kRight},
        // look like dates but are out of range, or are plain texts
        Case{"2023/2/29", other, kLeft}, Case{"2024/13/1", other, kLeft},
        Case{"24:00", other, kLeft}, Case{"12:60", other, kLeft}, Case{"Foo-24", other, kLeft},
        Case{"abc", other, kLeft}, Case{" ", other, kLeft}, Case{"1,", other, kRight},
        Case{"1 2", other, kLeft}, Case{"1e", other, kLeft}, Case{"-", other, kLeft},
        Case{"###", other, kLeft}}) {
    EXPECT_EQ(BoxHorizontalAlignment(xl::xlHAlignGeneral, c.kind, c.text), c.expected) << c.text;
  }
}

TEST(BoxAlignmentTest, ExplicitAlignmentsStayOrBecomeCentre) {
  struct Case {
    int32_t cell;
    int32_t expected;
  };
  for (const Case& c :
       {Case{kLeft, kLeft}, Case{kCentre, kCentre}, Case{kRight, kRight},
        Case{xl::xlHAlignJustify, kCentre}, Case{xl::xlHAlignDistributed, kCentre},
        Case{xl::xlHAlignFill, kRight}, Case{xl::xlHAlignCenterAcrossSelection, kRight}}) {
    // "123" would be right-aligned by its content: only the undecided alignments look at it.
    EXPECT_EQ(BoxHorizontalAlignment(c.cell, ValueKind::Other, "123"), c.expected) << c.cell;
  }
  EXPECT_EQ(BoxHorizontalAlignment(kLeft, ValueKind::Boolean, "TRUE"), kLeft);

  for (const Case& c :
       {Case{xl::xlVAlignTop, xl::xlVAlignTop}, Case{xl::xlVAlignCenter, xl::xlVAlignCenter},
        Case{xl::xlVAlignBottom, xl::xlVAlignBottom}, Case{xl::xlVAlignJustify, xl::xlVAlignCenter},
        Case{xl::xlVAlignDistributed, xl::xlVAlignCenter}}) {
    EXPECT_EQ(BoxVerticalAlignment(c.cell), c.expected) << c.cell;
  }
}

}  // namespace
}  // namespace kiravel::sheet2text
