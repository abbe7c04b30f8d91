#pragma once
// One call of a worksheet function, as the function's code sees it: its arguments prepared by
// their rules (function_table.h), the place it is evaluated at, and helpers to walk references
// and arrays.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sim/excel/formula/evaluator.h"
#include "sim/excel/formula/functions/function_table.h"

namespace sim::excel::formula {

class Evaluator;

class Call {
 public:
  Call(Evaluator& evaluator, const FunctionEntry& entry, const Node& node,
       std::vector<Operand> args);

  std::size_t Count() const { return count_; }
  // The argument was written and not left empty (ROUND(1,) leaves the second empty).
  bool Has(std::size_t i);
  // The argument as its rule prepared it; a lazy function's arguments are evaluated here, on
  // first use, as they were written.
  const Operand& Arg(std::size_t i);
  const Value& Scalar(std::size_t i) { return Arg(i).value; }
  double Number(std::size_t i) { return Arg(i).value.number; }
  const std::u16string& Text(std::size_t i) { return Arg(i).value.text; }
  bool Logical(std::size_t i) { return Arg(i).value.number != 0; }
  double NumberOr(std::size_t i, double otherwise) { return Has(i) ? Number(i) : otherwise; }
  bool LogicalOr(std::size_t i, bool otherwise) { return Has(i) ? Logical(i) : otherwise; }

  EvalContext& Context();
  const EvalSite& Site() const;
  // References of several cells give arrays here (an array formula, SUMPRODUCT's arguments).
  bool ArrayMode() const;
  int CurrentYear();

  // The value an operand gives where one value is wanted: a reference's cell at implicit
  // intersection (#VALUE! when there is none), an array's first element, Empty for a missing one.
  Value ValueOf(const Operand& operand);
  // A value converted by a one-value rule (Number, Text, Logical or Scalar).
  Value Convert(const Value& value, ArgRule rule);
  // A reference or an array as a rectangle of values; a value as an array of one. References
  // to whole columns, as in Excel 2003, give #NUM!.
  struct MatrixOrError {
    ArrayPtr array;
    std::optional<CellError> error;
  };
  MatrixOrError Matrix(const Operand& operand);
  // Visits the values of an operand: a reference's cells that hold something, row by row (and
  // sheet by sheet), an array's elements, or the value itself. `inRange` tells the first two
  // from the third. Returning false stops the visit.
  using ValueVisitor =
      std::function<bool(const Value& value, bool inRange, SheetId sheet, CellPos cell)>;
  void ForEachValue(const Operand& operand, const ValueVisitor& visit);
  // For lazy functions: evaluates argument i as written.
  Operand Evaluate(std::size_t i);

 private:
  Evaluator& evaluator_;
  const FunctionEntry& entry_;
  const Node& node_;
  std::vector<Operand> args_;
  std::vector<bool> ready_;
  std::size_t count_;
};

// How a list of arguments gives numbers (SUM, AVERAGE, MAX, STDEV and their A forms).
struct NumberRules {
  bool textInRangeAsZero = false;  // the A functions: texts in references and arrays count 0
  bool logicalsInRange = false;    // the A functions: TRUE 1 and FALSE 0 in references and arrays
  bool skipSubtotals = false;      // SUBTOTAL: cells that are SUBTOTALs themselves are left out
  bool skipHiddenRows = false;     // SUBTOTAL 101-111
};

// Calls visit for every number the arguments from `first` on give; values written as arguments
// are converted (TRUE is 1, a text that is no number is #VALUE!), references and arrays give
// their numbers only. Answers the first error met.
std::optional<CellError> ForEachNumber(Call& call, std::size_t first, const NumberRules& rules,
                                       const std::function<void(double)>& visit);
// The same for the arguments from `first` up to, not including, `last`.
std::optional<CellError> ForEachNumberIn(Call& call, std::size_t first, std::size_t last,
                                         const NumberRules& rules,
                                         const std::function<void(double)>& visit);
std::optional<CellError> CollectNumbers(Call& call, std::size_t first, const NumberRules& rules,
                                        std::vector<double>& numbers);

}  // namespace sim::excel::formula
