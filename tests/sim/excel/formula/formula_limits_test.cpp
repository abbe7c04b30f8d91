// Excel 2003's limits on a formula: 1024 characters, functions nested 7 levels deep, 30
// arguments to a function. Past them the formula is refused (1004) and the cell kept; at them
// it is taken and calculated, and the deepest nesting the length allows costs no more than the
// formula is long. The range operator joins references only.

#include <string>

#include "addin/core/host_error.h"
#include "engine_fixture.h"

namespace sim::excel {
namespace {

using kiravel::HostError;
using kiravel::Variant;

std::string Repeated(const std::string& piece, int count, const std::string& separator = "") {
  std::string text;
  for (int i = 0; i < count; ++i) text += (i ? separator : "") + piece;
  return text;
}

std::string Nested(const std::string& function, int depth, const std::string& inner) {
  return Repeated(function + "(", depth) + inner + std::string(static_cast<size_t>(depth), ')');
}

TEST_F(EngineTest, FormulasPastExcelsLimitsAreRefusedAndTheCellKept) {
  Set("A1", "2");
  struct Case {
    std::string formula;
    const char* why;  // the start of the refusal; nullptr: taken
    Variant value;
  };
  const Case cases[] = {
      {"=\"" + Repeated("x", 1022) + "\"", nullptr, Repeated("x", 1022)},
      {"=\"" + Repeated("x", 1023) + "\"", "a formula holds at most 1024 characters", {}},
      {"=\"" + Repeated("あ", 1022) + "\"", nullptr, Repeated("あ", 1022)},  // characters, not bytes
      {"=\"" + Repeated("あ", 1023) + "\"", "a formula holds at most 1024 characters", {}},
      {"=" + Nested("ABS", 7, "-A1"), nullptr, 2},
      {"=" + Nested("ABS", 8, "-A1"), "functions are nested more than 7 levels deep", {}},
      {"=" + Nested("ABS", 7, "NOW()-NOW()"), "functions are nested more than 7 levels deep", {}},
      {"=IF(A1>0," + Nested("ABS", 6, "1") + ",0)", nullptr, 1},
      {"=SUM(" + Repeated("A1", 30, ",") + ")", nullptr, 60},
      {"=SUM(" + Repeated("A1", 31, ",") + ")", "a function takes at most 30 arguments", {}},
      {"=NOSUCHFUNCTION(" + Repeated("1", 31, ",") + ")", "a function takes at most 30 arguments", {}},
      // The range operator joins references: a number before it would show as rows ("=3:1").
      {"=3.:1", "\":\" joins references only", {}},
      {"=A1:3.:B2", "\":\" joins references only", {}},
      {"=SUM((A1):B1:INDEX(A1:B2,1,1))", nullptr, 2},
      // Nesting without functions is bounded by the length alone, and costs no more than that.
      {"=" + Repeated("(", 511) + "A1" + Repeated(")", 511), nullptr, 2},
      {"=" + Repeated("-", 1022) + "A1", nullptr, 2},
      {"=" + Repeated("A1", 341, "+"), nullptr, 682},
  };
  int row = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formula.substr(0, 60) + " (" + std::to_string(c.formula.size()) + " bytes)");
    const CellPos cell{row++, 2};
    engine.SetFormula(sheet1, cell, "kept");
    if (c.why) {
      try {
        engine.SetFormula(sheet1, cell, c.formula);
        ADD_FAILURE() << "taken";
      } catch (const HostError& e) {
        EXPECT_EQ(e.Number(), 1004);
        EXPECT_NE(e.Description().find(c.why), std::string::npos) << e.Description();
      }
      EXPECT_EQ(engine.Value(sheet1, cell), Variant("kept"));
    } else {
      engine.SetFormula(sheet1, cell, c.formula);
      EXPECT_EQ(engine.Value(sheet1, cell), c.value);
    }
  }
}

}  // namespace
}  // namespace sim::excel
