#include "addin/core/variant.h"

#include <gtest/gtest.h>

#include "addin/core/host_error.h"

namespace kiravel {
namespace {

TEST(CellErrorText, RoundTripsEveryErrorValue) {
  for (CellError e : {CellError::Null, CellError::Div0, CellError::Value, CellError::Ref,
                      CellError::Name, CellError::Num, CellError::NA}) {
    EXPECT_EQ(CellErrorFromText(CellErrorText(e)), e);
  }
  EXPECT_EQ(CellErrorText(CellError::Div0), "#DIV/0!");
  EXPECT_EQ(static_cast<int>(CellError::NA), 2042);
  EXPECT_FALSE(CellErrorFromText("#BOGUS").has_value());
}

TEST(Variant, KeepsEmptyMixedAndValuesApart) {
  EXPECT_TRUE(Variant().IsEmpty());
  EXPECT_TRUE(Variant::MakeMixed().IsMixed());
  EXPECT_NE(Variant::MakeMixed(), Variant());
  EXPECT_NE(Variant(0.0), Variant(false));
  EXPECT_EQ(Variant("a"), Variant(std::string("a")));
  EXPECT_EQ(Variant(true).AsNumber(), -1.0);
}

TEST(Variant, WrongKindRaisesTypeMismatch) {
  try {
    (void)Variant("x").AsNumber();
    FAIL();
  } catch (const HostError& e) {
    EXPECT_EQ(e.Number(), kErrTypeMismatch);
  }
  EXPECT_THROW((void)Variant::MakeMixed().AsBool(), HostError);
}

}  // namespace
}  // namespace kiravel
