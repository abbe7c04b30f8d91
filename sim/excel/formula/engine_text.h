#pragma once
// Translates a formula into the text the calculation engine parses. The engine is narrower than
// Excel, so the translation fills the gaps: every reference is absolute and names its sheet by
// the engine's sheet name, whole columns and rows become full areas, AND/OR/NOT/ROUND/ABS/TRUE/
// FALSE/COUNT are rewritten into IF and arithmetic, areas inside MIN/MAX/AND/OR/COUNT are
// written out cell by cell (at most 4096 cells, beyond that #VALUE!), "%" becomes a division,
// error values an expression that fails (the exact error is restored when the value is read).
// Formulas the engine cannot compute at all are marked with the error they give instead:
// #NAME? for functions it lacks and for defined names, #VALUE! for array constants.

#include <functional>
#include <optional>
#include <string>

#include "sim/excel/formula/formula_syntax.h"
#include "sim/excel/formula/formula_tokens.h"

namespace sim::excel::formula {

struct EngineFormula {
  std::string text;                          // for the engine's A1 parser
  std::optional<kiravel::CellError> forced;  // the value when the engine cannot compute it
  bool logical = false;                      // the result is TRUE/FALSE (the engine gives 1/0)
  bool singleCell = false;                   // the formula is one cell reference (=B1)
};

// What the translation refers to in the engine: the engine's name of a sheet, and engine
// references to helper cells holding a lone double quote (the engine's texts cannot contain
// one), a huge and a hugely negative number (the values that never win MIN and MAX), and the
// text standing for the FALSE of an IF without its third argument.
struct EngineCells {
  std::function<std::string(SheetId)> sheetName;
  std::string quote;
  std::string huge;
  std::string negativeHuge;
  std::string falseMarker;
};

EngineFormula TranslateForEngine(const Tokens& tokens, const SyntaxNode& root,
                                 const Origin& origin, const EngineCells& cells);

}  // namespace sim::excel::formula
