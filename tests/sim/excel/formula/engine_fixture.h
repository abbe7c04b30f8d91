#pragma once
// A small workbook for the cell engine tests: Book1 with Sheet1 and Sheet2.

#include <gtest/gtest.h>

#include "addin/core/host_error.h"

#include "sim/excel/formula/cell_engine.h"

namespace sim::excel {

class EngineTest : public ::testing::Test {
 protected:
  CellEngine engine;
  SheetId sheet1 = engine.AddSheet("Book1", "Sheet1");
  SheetId sheet2 = engine.AddSheet("Book1", "Sheet2");

  void Set(const char* a1, const std::string& text, SheetId sheet = 0) {
    engine.SetFormula(sheet ? sheet : sheet1, Cell(a1), text);
  }
  kiravel::Variant Value(const char* a1, SheetId sheet = 0) {
    return engine.Value(sheet ? sheet : sheet1, Cell(a1));
  }
  std::string Formula(const char* a1, SheetId sheet = 0) {
    return engine.Formula(sheet ? sheet : sheet1, Cell(a1));
  }

  // "C5" -> row 5, column 3 (test addresses only: one or two letters, then digits).
  static CellPos Cell(const char* a1) {
    CellPos pos{0, 0};
    const char* p = a1;
    while (*p >= 'A' && *p <= 'Z') pos.column = pos.column * 26 + (*p++ - 'A' + 1);
    while (*p >= '0' && *p <= '9') pos.row = pos.row * 10 + (*p++ - '0');
    return pos;
  }
};

}  // namespace sim::excel

namespace kiravel {
inline void PrintTo(const Variant& value, std::ostream* os) { *os << DebugText(value); }
}  // namespace kiravel
