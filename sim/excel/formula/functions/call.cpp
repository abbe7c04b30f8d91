// Calling a worksheet function: arguments prepared by the rules the function table declares,
// functions of one value applied element by element to arrays, and the helpers the functions
// share.

#include "sim/excel/formula/functions/call.h"

#include <algorithm>

#include "sim/excel/formula/coercion.h"
#include "sim/excel/formula/evaluator_impl.h"

namespace sim::excel::formula {

namespace {

bool IsOneValueRule(ArgRule rule) {
  return rule == ArgRule::Number || rule == ArgRule::Text || rule == ArgRule::Logical ||
         rule == ArgRule::Scalar;
}

Operand WithValue(const Operand& original, Value value) {
  Operand prepared(std::move(value));
  if (original.IsMissing()) prepared.kind = Operand::Kind::Missing;
  return prepared;
}

// The element of a lifted argument (already an array) at (row, column), stretched as operators
// stretch arrays.
Value LiftedElement(const Array& array, int row, int column) {
  return ArrayElement(array, row, column);
}

}  // namespace

Call::Call(Evaluator& evaluator, const FunctionEntry& entry, const Node& node,
           std::vector<Operand> args)
    : evaluator_(evaluator),
      entry_(entry),
      node_(node),
      args_(std::move(args)),
      count_(node.childCount) {
  ready_.assign(count_, !(entry.flags & kLazy));
  if (entry.flags & kLazy) args_.resize(count_);
}

bool Call::Has(std::size_t i) {
  if (i >= count_) return false;
  if (entry_.flags & kLazy)
    return evaluator_.GetProgram().nodes[evaluator_.GetProgram().Child(node_, i)].op != Op::Missing;
  return !args_[i].IsMissing();
}

const Operand& Call::Arg(std::size_t i) {
  if (!ready_[i]) {
    args_[i] = Evaluate(i);
    ready_[i] = true;
  }
  return args_[i];
}

Operand Call::Evaluate(std::size_t i) {
  return evaluator_.Eval(evaluator_.GetProgram().Child(node_, i));
}

bool Call::ArrayMode() const { return evaluator_.ArrayMode(); }

EvalContext& Call::Context() { return evaluator_.Context(); }
const EvalSite& Call::Site() const { return evaluator_.Site(); }
int Call::CurrentYear() { return evaluator_.CurrentYear(); }

Value Call::ValueOf(const Operand& operand) {
  if (operand.IsMissing()) return operand.value;
  return evaluator_.Intersection(operand);
}

Value Call::Convert(const Value& value, ArgRule rule) {
  switch (rule) {
    case ArgRule::Number:
      if (value.IsNumber()) return value;
      return ToNumber(value, value.IsText() ? CurrentYear() : 0);
    case ArgRule::Text:
      return ToText(value);
    case ArgRule::Logical:
      return ToLogical(value);
    default:
      return value;
  }
}

Call::MatrixOrError Call::Matrix(const Operand& operand) {
  switch (operand.kind) {
    case Operand::Kind::Ref:
      if (operand.AreaCount() > 1) return {nullptr, CellError::Value};
      return evaluator_.AreaArray(operand.ref);
    case Operand::Kind::Array:
      return {operand.array, std::nullopt};
    case Operand::Kind::Missing:
      return {std::make_shared<const Array>(1, 1), std::nullopt};
    case Operand::Kind::Value:
      break;
  }
  if (operand.value.IsError()) return {nullptr, operand.value.error};
  return {std::make_shared<const Array>(1, 1, operand.value), std::nullopt};
}

void Call::ForEachValue(const Operand& operand, const ValueVisitor& visit) {
  switch (operand.kind) {
    case Operand::Kind::Value:
    case Operand::Kind::Missing:
      visit(operand.value, false, 0, {});
      return;
    case Operand::Kind::Array:
      for (const Value& value : operand.array->cells) {
        if (!visit(value, true, 0, {})) return;
      }
      return;
    case Operand::Kind::Ref:
      break;
  }
  bool going = true;
  for (std::size_t a = 0; a < operand.AreaCount() && going; ++a) {
    const RefArea& area = operand.AreaAt(a);
    const std::vector<SheetId> sheets = Context().SheetsOf(area);
    if (sheets.empty()) {
      visit(Value::Error(CellError::Ref), true, 0, {});
      return;
    }
    for (SheetId sheet : sheets) {
      Context().ForEachCell(sheet, area.area, [&](CellPos cell, const Value& value) {
        if (going) going = visit(value, true, sheet, cell);
      });
      if (!going) break;
    }
  }
}

std::optional<CellError> ForEachNumber(Call& call, std::size_t first, const NumberRules& rules,
                                       const std::function<void(double)>& visit) {
  return ForEachNumberIn(call, first, call.Count(), rules, visit);
}

std::optional<CellError> ForEachNumberIn(Call& call, std::size_t first, std::size_t last,
                                         const NumberRules& rules,
                                         const std::function<void(double)>& visit) {
  std::optional<CellError> error;
  for (std::size_t i = first; i < last && i < call.Count() && !error; ++i) {
    const Operand& arg = call.Arg(i);
    if (arg.IsValue() || arg.IsMissing()) {
      const Value& value = arg.value;
      if (value.IsError()) return value.error;
      if (value.IsText()) {
        const Value number = call.Convert(value, ArgRule::Number);
        if (number.IsError()) return number.error;
        visit(number.number);
      } else {
        visit(value.number);  // numbers, logical values, and 0 for an empty argument
      }
      continue;
    }
    EvalContext& context = call.Context();
    call.ForEachValue(arg, [&](const Value& value, bool, SheetId sheet, CellPos cell) {
      if (sheet != 0 && rules.skipSubtotals && context.IsSubtotalCell(sheet, cell)) return true;
      if (sheet != 0 && rules.skipHiddenRows && context.IsRowHidden(sheet, cell.row)) return true;
      switch (value.kind) {
        case ValueKind::Error:
          error = value.error;
          return false;
        case ValueKind::Number:
          visit(value.number);
          break;
        case ValueKind::Bool:
          if (rules.logicalsInRange) visit(value.number);
          break;
        case ValueKind::Text:
          if (rules.textInRangeAsZero) visit(0);
          break;
        case ValueKind::Empty:
          break;
      }
      return true;
    });
  }
  return error;
}

std::optional<CellError> CollectNumbers(Call& call, std::size_t first, const NumberRules& rules,
                                        std::vector<double>& numbers) {
  return ForEachNumber(call, first, rules, [&](double n) { numbers.push_back(n); });
}

// ---------------------------------------------------------------------------------------------

Operand Evaluator::CallFunction(const Node& node) {
  if (node.payload == kUnknownFunction) return Value::Error(CellError::Name);
  const FunctionEntry& entry = FunctionAt(node.payload);
  if (entry.flags & kLazy) {
    Call call(*this, entry, node, {});
    return entry.impl(call);
  }
  std::vector<Operand> args;
  args.reserve(node.childCount);
  for (std::size_t i = 0; i < node.childCount; ++i) {
    const uint32_t child = program_.Child(node, i);
    args.push_back((entry.flags & kArrayArguments) ? EvalAsArray(child) : Eval(child));
  }

  Call prepare(*this, entry, node, {});
  std::vector<std::size_t> lifted;
  for (std::size_t i = 0; i < args.size(); ++i) {
    Operand& arg = args[i];
    const ArgRule rule = entry.RuleFor(i);
    if (IsOneValueRule(rule)) {
      const bool many = arg.IsArray() || (arg.IsRef() && arrayMode_ && arg.AreaCount() == 1 &&
                                          arg.ref.area.CellCount() > 1);
      if (many) {
        Operand array = ValueOrArray(arg);
        if (array.IsArray()) {
          lifted.push_back(i);
          arg = std::move(array);
          continue;
        }
        arg = std::move(array);
      }
      const Value value = prepare.Convert(arg.IsRef() ? Intersection(arg) : arg.value, rule);
      if (value.IsError() && rule != ArgRule::Scalar) return value;
      arg = WithValue(arg, value);
    } else if (rule == ArgRule::Reference && !arg.IsRef()) {
      if (arg.IsValue() && arg.value.IsError()) return arg;
      return Value::Error(CellError::Value);
    }
  }

  auto finish = [&](Operand result) {
    if ((entry.flags & kDateResult) && result.IsValue() && result.value.IsNumber())
      result.value.date = true;
    return result;
  };
  if (lifted.empty()) {
    Call call(*this, entry, node, std::move(args));
    return finish(entry.impl(call));
  }
  int rows = 1;
  int columns = 1;
  for (std::size_t i : lifted) {
    rows = std::max(rows, args[i].array->rows);
    columns = std::max(columns, args[i].array->columns);
  }
  if (static_cast<int64_t>(rows) * columns > kMaxArrayCells) return Value::Error(CellError::Num);
  Array result(rows, columns);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      std::vector<Operand> element = args;
      std::optional<Value> failed;
      for (std::size_t i : lifted) {
        const Value value = prepare.Convert(LiftedElement(*args[i].array, r, c), entry.RuleFor(i));
        if (value.IsError() && entry.RuleFor(i) != ArgRule::Scalar && !failed) failed = value;
        element[i] = Operand(value);
      }
      if (failed) {
        result.At(r, c) = *failed;
        continue;
      }
      Call call(*this, entry, node, std::move(element));
      const Operand one = finish(entry.impl(call));
      result.At(r, c) = one.IsRef()     ? Intersection(one)
                        : one.IsArray() ? one.array->At(0, 0)
                                        : one.value;
    }
  }
  return Operand::FromArray(std::move(result));
}

}  // namespace sim::excel::formula
