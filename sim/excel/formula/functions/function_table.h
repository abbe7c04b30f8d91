#pragma once
// The worksheet functions: one table of every built-in function of Excel 2003 that the engine
// computes (function_table.cpp), each with the rules its arguments follow, so that a function's
// code receives its arguments already converted. Functions that came after Excel 2003
// (IFERROR, SUMIFS, ...) and those of add-ins are not in the table: they give #NAME?, as in
// Excel 2003.

#include <array>
#include <cstdint>
#include <string_view>

#include "sim/excel/formula/value.h"

namespace sim::excel::formula {

class Call;

// How an argument reaches a function.
enum class ArgRule : uint8_t {
  // One value. A reference gives the cell in the formula's row or column (implicit
  // intersection); an array, or a reference in an array formula, applies the function to
  // each element and gives an array. Error values stop the call with that error (but Scalar).
  Number,   // texts that read as numbers ("1,000", "50%", dates) convert, TRUE is 1, empty 0
  Text,     // numbers as 15 significant digits, TRUE as "TRUE", empty as ""
  Logical,  // numbers are TRUE when not 0, texts "TRUE"/"FALSE" without case
  Scalar,   // the value as it is, error values included
  // The argument whole:
  Numbers,    // lists as SUM takes them: references and arrays give their numbers only,
              // values written as arguments are converted (a text that is no number: #VALUE!)
  Values,     // references, arrays and values, visited by the function itself
  Matrix,     // a reference or an array as a rectangle of values
  Reference,  // a reference, kept as one (anything else: #VALUE!)
  Any,        // whatever the expression gave
  Same,       // not given: as the rule before it
};

enum FunctionFlag : uint8_t {
  kVolatile = 1,        // calculated at every calculation (NOW, RAND, INDIRECT, OFFSET)
  kLazy = 2,            // evaluates its own arguments when it needs them (IF, CHOOSE)
  kDateResult = 4,      // gives a date (DATE, TODAY, NOW, TIME)
  kArrayArguments = 8,  // its arguments are evaluated as in an array formula (SUMPRODUCT, LOOKUP)
};

using FunctionImpl = Operand (*)(Call&);

struct FunctionEntry {
  std::string_view name;
  uint8_t minArgs = 0;
  uint8_t maxArgs = 0;
  std::array<ArgRule, 6> rules{};  // argument 1, 2, ...; the last one given repeats
  uint8_t flags = 0;
  FunctionImpl impl = nullptr;

  ArgRule RuleFor(std::size_t index) const {
    std::size_t i = index < rules.size() ? index : rules.size() - 1;
    while (i > 0 && rules[i] == ArgRule::Same) --i;
    return rules[i];
  }
};

// The index of a function by its name in upper case, or nothing.
std::optional<uint32_t> FindFunction(std::string_view upperName);
const FunctionEntry& FunctionAt(uint32_t index);

}  // namespace sim::excel::formula
