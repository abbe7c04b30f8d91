#include <gtest/gtest.h>

#include "sim/excel/grid/address.h"

namespace sim::excel {
namespace {

constexpr Area kRows1To3{1, 1, 3, kMaxColumns};
constexpr Area kColumnsAToC{1, 1, kMaxRows, 3};

TEST(ReferenceParserTest, ReadsBackEveryFormattedAddress) {
  const AreaList areas{Area::Cell(1, 1),          Area::Cell(65536, 256), {2, 3, 40, 27},
                       {5, 1, 5, kMaxColumns},    kRows1To3,              {1, 9, kMaxRows, 9},
                       kColumnsAToC,              Area::WholeSheet()};
  const CellPos origins[] = {{1, 1}, {30, 12}, {65536, 256}};
  for (const RefStyle style : {RefStyle::A1, RefStyle::R1C1}) {
    for (const bool rowAbsolute : {true, false}) {
      for (const bool columnAbsolute : {true, false}) {
        for (const CellPos origin : origins) {
          const AddressOptions options{rowAbsolute, columnAbsolute, style, origin};
          const std::string text = FormatAreas(areas, options);
          SCOPED_TRACE(text);
          EXPECT_EQ(ParseReference(text, style, origin).areas, areas);
        }
      }
    }
  }
}

struct ParseCase {
  const char* text;
  RefStyle style;
  AreaList expected;
};

class ParseFormsTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseFormsTest, GivesTheAreasWritten) {
  const ParseCase& c = GetParam();
  EXPECT_EQ(ParseReference(c.text, c.style, {5, 5}).areas, c.expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    TypedForms, ParseFormsTest,
    testing::Values(
        ParseCase{"b2:a1", RefStyle::A1, {{1, 1, 2, 2}}},
        ParseCase{"A2:B1", RefStyle::A1, {{1, 1, 2, 2}}},
        ParseCase{"$A1:B$2", RefStyle::A1, {{1, 1, 2, 2}}},
        ParseCase{"A1:A1", RefStyle::A1, {Area::Cell(1, 1)}},
        ParseCase{"C:A", RefStyle::A1, {kColumnsAToC}},
        ParseCase{"$3:1", RefStyle::A1, {kRows1To3}},
        ParseCase{"  A1 , B2:C3  ", RefStyle::A1, {Area::Cell(1, 1), {2, 2, 3, 3}}},
        ParseCase{"B2,A1,B2", RefStyle::A1, {Area::Cell(2, 2), Area::Cell(1, 1), Area::Cell(2, 2)}},
        ParseCase{"r2c1:R1C2", RefStyle::R1C1, {{1, 1, 2, 2}}},
        ParseCase{"R1", RefStyle::R1C1, {{1, 1, 1, kMaxColumns}}},
        ParseCase{"R3:R1", RefStyle::R1C1, {kRows1To3}},
        ParseCase{"C1:C3", RefStyle::R1C1, {kColumnsAToC}},
        // Relative parts count from the active cell E5.
        ParseCase{"RC", RefStyle::R1C1, {Area::Cell(5, 5)}},
        ParseCase{"R[1]C[-2]", RefStyle::R1C1, {Area::Cell(6, 3)}},
        ParseCase{"R1C[1]", RefStyle::R1C1, {Area::Cell(1, 6)}},
        ParseCase{"R[-4]C", RefStyle::R1C1, {Area::Cell(1, 5)}},
        ParseCase{"R", RefStyle::R1C1, {{5, 1, 5, kMaxColumns}}},
        ParseCase{"C[-4]:C", RefStyle::R1C1, {{1, 1, kMaxRows, 5}}},
        ParseCase{"R[-4]:R[60000]", RefStyle::R1C1, {{1, 1, 60005, kMaxColumns}}}));

TEST(ReferenceParserTest, ReadsSheetAndWorkbookPrefixes) {
  const ParsedReference plain = ParseReference("A1", RefStyle::A1);
  EXPECT_EQ(plain.sheet, "");
  EXPECT_EQ(plain.workbook, "");

  const ParsedReference quoted = ParseReference("'It''s, mine'!A1:B2", RefStyle::A1);
  EXPECT_EQ(quoted.sheet, "It's, mine");
  EXPECT_EQ(quoted.areas, (AreaList{{1, 1, 2, 2}}));

  const ParsedReference book = ParseReference("[Book1.xls]Sheet1!R1C1", RefStyle::R1C1);
  EXPECT_EQ(book.workbook, "Book1.xls");
  EXPECT_EQ(book.sheet, "Sheet1");

  const ParsedReference quotedBook = ParseReference("'[My Book.xls]売上 表'!A1", RefStyle::A1);
  EXPECT_EQ(quotedBook.workbook, "My Book.xls");
  EXPECT_EQ(quotedBook.sheet, "売上 表");

  const ParsedReference each = ParseReference("Sheet2!A1, sheet2!B2,C3", RefStyle::A1);
  EXPECT_EQ(each.sheet, "Sheet2");
  EXPECT_EQ(each.areas, (AreaList{Area::Cell(1, 1), Area::Cell(2, 2), Area::Cell(3, 3)}));

  const std::string prefix = SheetPrefix("My Book.xls", "It's");
  EXPECT_EQ(ParseReference(prefix + "A1", RefStyle::A1).sheet, "It's");
}

TEST(ReferenceParserTest, RefusesAnythingElse) {
  const struct {
    const char* text;
    RefStyle style;
  } cases[] = {
      {"", RefStyle::A1},           {"   ", RefStyle::A1},        {"A65537", RefStyle::A1},
      {"IW1", RefStyle::A1},        {"AAA1", RefStyle::A1},       {"A0", RefStyle::A1},
      {"A", RefStyle::A1},          {"1", RefStyle::A1},          {"A1:3", RefStyle::A1},
      {"A1:", RefStyle::A1},        {":A1", RefStyle::A1},        {"A1,", RefStyle::A1},
      {",A1", RefStyle::A1},        {"A1,,B2", RefStyle::A1},     {"A1 B2", RefStyle::A1},
      {"A1:B2:C3", RefStyle::A1},   {"A$", RefStyle::A1},         {"$$A1", RefStyle::A1},
      {"A1x", RefStyle::A1},        {"R1C1", RefStyle::A1},       {"99999999999A", RefStyle::A1},
      {"A1", RefStyle::R1C1},       {"R0C1", RefStyle::R1C1},     {"R65537", RefStyle::R1C1},
      {"C257", RefStyle::R1C1},     {"R[-1]C", RefStyle::R1C1},   {"RC[-1]", RefStyle::R1C1},
      {"R[1", RefStyle::R1C1},      {"R[]", RefStyle::R1C1},      {"R1:C1", RefStyle::R1C1},
      {"R1C1:R2", RefStyle::R1C1},  {"CR", RefStyle::R1C1},       {"Sheet1!", RefStyle::A1},
      {"!A1", RefStyle::A1},        {"'Sheet1'A1", RefStyle::A1}, {"'Sheet1!A1", RefStyle::A1},
      {"Sheet1!A1,Sheet2!B2", RefStyle::A1},                      {"[Book1.xls!A1", RefStyle::A1},
      {"[]Sheet1!A1", RefStyle::A1}, {"'a/b'!A1", RefStyle::A1},
      {"'1234567890123456789012345678901234'!A1", RefStyle::A1},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(ParseReference(c.text, c.style), ReferenceSyntaxError) << '"' << c.text << '"';
  }
}

TEST(ReferenceParserTest, RefusesTexts256CharactersLongOrLonger) {
  // "A1" then ",A1" repeated: 2 + 3 * 84 = 254; one blank more is 255, two are 256.
  std::string text = "A1";
  for (int i = 0; i < 84; ++i) text += ",A1";
  text += ' ';
  EXPECT_EQ(ParseReference(text, RefStyle::A1).areas.size(), 85u);
  text += ' ';
  EXPECT_THROW(ParseReference(text, RefStyle::A1), ReferenceSyntaxError);

  // Characters, not bytes: a sheet name of 10 Japanese characters is 30 bytes in UTF-8.
  const std::string sheet = "売上売上売上売上売上";
  std::string areas = "A1";
  for (int i = 0; i < 79; ++i) areas += ",A1";  // 239 characters
  EXPECT_NO_THROW(ParseReference(sheet + "!" + areas + "    ", RefStyle::A1));  // 254
  EXPECT_THROW(ParseReference(sheet + "!" + areas + ",A1,A1", RefStyle::A1),  // 256
               ReferenceSyntaxError);
}

TEST(ReferenceParserTest, ErrorNamesTheText) {
  try {
    ParseReference("A1,IW3", RefStyle::A1);
    FAIL() << "no error";
  } catch (const ReferenceSyntaxError& error) {
    EXPECT_NE(std::string(error.what()).find("A1,IW3"), std::string::npos);
  }
}

}  // namespace
}  // namespace sim::excel
