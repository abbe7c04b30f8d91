#pragma once
// Turns the text of a formula, in A1 or R1C1 notation, into tokens. Anything Excel would refuse
// to take as a formula raises a HostError (1004) naming the fault; nothing is half-taken.

#include <string_view>

#include "sim/excel/formula/formula_tokens.h"

namespace sim::excel::formula {

// `body` is the formula without its leading "=". References resolve against `origin` (relative
// parts count from its cell, unqualified names mean its sheet) and `sheets` (sheet names).
Tokens LexFormula(std::string_view body, Notation notation, const Origin& origin,
                  const SheetDirectory& sheets);

// Raises the HostError that refuses a formula text.
[[noreturn]] void RefuseFormula(const std::string& why);

// 1 -> "A", 256 -> "IV".
std::string ColumnName(int column);

}  // namespace sim::excel::formula
