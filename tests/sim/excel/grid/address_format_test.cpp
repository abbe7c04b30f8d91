#include <gtest/gtest.h>

#include "sim/excel/grid/address.h"

namespace sim::excel {
namespace {

TEST(ColumnLettersTest, CountsInBijectiveBase26) {
  EXPECT_EQ(ColumnLetters(1), "A");
  EXPECT_EQ(ColumnLetters(26), "Z");
  EXPECT_EQ(ColumnLetters(27), "AA");
  EXPECT_EQ(ColumnLetters(52), "AZ");
  EXPECT_EQ(ColumnLetters(53), "BA");
  EXPECT_EQ(ColumnLetters(256), "IV");
  EXPECT_THROW(ColumnLetters(0), std::out_of_range);
}

AddressOptions Options(RefStyle style, bool rowAbsolute, bool columnAbsolute,
                       CellPos relativeTo = {1, 1}) {
  return {rowAbsolute, columnAbsolute, style, relativeTo};
}

struct FormatCase {
  Area area;
  AddressOptions options;
  const char* expected;
};

class FormatAreaTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatAreaTest, WritesExcelsAddress) {
  EXPECT_EQ(FormatArea(GetParam().area, GetParam().options), GetParam().expected);
}

const AddressOptions kA1 = Options(RefStyle::A1, true, true);
const AddressOptions kA1Relative = Options(RefStyle::A1, false, false);
const AddressOptions kR1C1 = Options(RefStyle::R1C1, true, true);

INSTANTIATE_TEST_SUITE_P(
    AddressForms, FormatAreaTest,
    testing::Values(
        FormatCase{Area::Cell(1, 1), kA1, "$A$1"},
        FormatCase{{1, 1, 2, 2}, kA1, "$A$1:$B$2"},
        FormatCase{{1, 1, 2, 2}, kA1Relative, "A1:B2"},
        FormatCase{Area::Cell(65536, 256), kA1Relative, "IV65536"},
        FormatCase{{3, 2, 3, 2}, Options(RefStyle::A1, true, false), "B$3"},
        FormatCase{{3, 2, 3, 2}, Options(RefStyle::A1, false, true), "$B3"},
        FormatCase{{1, 1, kMaxRows, 1}, kA1, "$A:$A"},
        FormatCase{{1, 1, kMaxRows, 3}, kA1Relative, "A:C"},
        FormatCase{{1, 1, 1, kMaxColumns}, kA1, "$1:$1"},
        FormatCase{{2, 1, 4, kMaxColumns}, kA1Relative, "2:4"},
        FormatCase{Area::WholeSheet(), kA1, "$1:$65536"},
        FormatCase{Area::Cell(1, 1), kR1C1, "R1C1"},
        FormatCase{{1, 1, 2, 2}, kR1C1, "R1C1:R2C2"},
        FormatCase{{1, 1, 1, kMaxColumns}, kR1C1, "R1"},
        FormatCase{{1, 1, 3, kMaxColumns}, kR1C1, "R1:R3"},
        FormatCase{{1, 1, kMaxRows, 1}, kR1C1, "C1"},
        FormatCase{{1, 1, kMaxRows, 3}, kR1C1, "C1:C3"},
        FormatCase{Area::WholeSheet(), kR1C1, "R1:R65536"},
        // Relative R1C1 parts count from relativeTo; no offset is a bare R or C.
        FormatCase{Area::Cell(3, 1), Options(RefStyle::R1C1, false, false, {2, 2}), "R[1]C[-1]"},
        FormatCase{Area::Cell(2, 2), Options(RefStyle::R1C1, false, false, {2, 2}), "RC"},
        FormatCase{Area::Cell(2, 4), Options(RefStyle::R1C1, false, false, {2, 2}), "RC[2]"},
        FormatCase{Area::Cell(2, 4), Options(RefStyle::R1C1, true, false, {2, 2}), "R2C[2]"},
        FormatCase{{1, 1, 3, kMaxColumns}, Options(RefStyle::R1C1, false, false, {2, 2}),
                   "R[-1]:R[1]"},
        FormatCase{{1, 2, kMaxRows, 2}, Options(RefStyle::R1C1, false, false, {2, 2}), "C"}));

TEST(FormatAreasTest, JoinsAreasWithCommas) {
  const AreaList areas{{1, 1, 2, 2}, Area::Cell(4, 4), {1, 5, kMaxRows, 5}};
  EXPECT_EQ(FormatAreas(areas, kA1), "$A$1:$B$2,$D$4,$E:$E");
  EXPECT_EQ(FormatAreas(areas, kR1C1), "R1C1:R2C2,R4C4,C5");
  EXPECT_EQ(FormatAreas({}, kA1), "");
}

TEST(FormatAreasTest, StopsAtTheLastWholeAreaWithin255Characters) {
  // "$A$1" then ",$B$10" (6 characters each): 41 of them make 250, a 42nd would make 256.
  AreaList areas{Area::Cell(1, 1)};
  for (int i = 0; i < 50; ++i) areas.push_back(Area::Cell(10, 2));
  const std::string cut = FormatAreas(areas, kA1);
  EXPECT_EQ(cut.size(), 250u);
  EXPECT_EQ(cut.substr(cut.size() - 6), ",$B$10");

  // Exactly 255 still fits: 250 + ",$C$1"; the ",$D$1" after it does not.
  areas.resize(42);
  areas.push_back(Area::Cell(1, 3));
  areas.push_back(Area::Cell(1, 4));
  const std::string full = FormatAreas(areas, kA1);
  EXPECT_EQ(full.size(), 255u);
  EXPECT_EQ(full.substr(full.size() - 5), ",$C$1");
  EXPECT_EQ(FormatAreas(areas, kA1, std::string::npos).size(), 260u);
}

TEST(SheetPrefixTest, QuotesOnlyWhereExcelWould) {
  EXPECT_EQ(SheetPrefix("", "Sheet1"), "Sheet1!");
  EXPECT_EQ(SheetPrefix("Book1.xls", "Sheet1"), "[Book1.xls]Sheet1!");
  EXPECT_EQ(SheetPrefix("", "My Sheet"), "'My Sheet'!");
  EXPECT_EQ(SheetPrefix("", "It's"), "'It''s'!");
  EXPECT_EQ(SheetPrefix("My Book.xls", "Sheet1"), "'[My Book.xls]Sheet1'!");
  EXPECT_EQ(SheetPrefix("", "売上"), "売上!");
  EXPECT_EQ(SheetPrefix("", "2003"), "'2003'!");
  EXPECT_EQ(SheetPrefix("", "A1"), "'A1'!");
  EXPECT_EQ(SheetPrefix("", "R1C1"), "'R1C1'!");
}

}  // namespace
}  // namespace sim::excel
