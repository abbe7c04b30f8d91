#pragma once
// A formula compiled once for calculation: its expression tree as a flat list of nodes, children
// before their parents, with every reference resolved to the sheets and cells it covers and
// every function looked up in the function table.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/excel/formula/formula_syntax.h"
#include "sim/excel/formula/formula_tokens.h"
#include "sim/excel/formula/value.h"

namespace sim::excel::formula {

enum class Op : uint8_t {
  Constant,       // constants[payload]
  Reference,      // references[payload]
  BadReference,   // #REF! written, or a reference that lost its cells or its sheet
  ArrayConstant,  // arrays[payload]
  Missing,        // an argument left out: IF(A1,,1)
  UnknownName,    // a name that is no function and no defined name: #NAME?
  Negate,
  UnaryPlus,
  Percent,
  Add,
  Subtract,
  Multiply,
  Divide,
  Power,
  Concat,
  Equal,
  NotEqual,
  Less,
  Greater,
  LessEqual,
  GreaterEqual,
  Range,      // A1:INDEX(...)
  Intersect,  // A1:C3 B2:D2
  Union,      // (A1,C3)
  Call,       // functions[payload]; kUnknownFunction for a name Excel 2003 does not know
};

inline constexpr uint32_t kUnknownFunction = 0xFFFFFFFF;

struct Node {
  Op op = Op::Constant;
  uint16_t childCount = 0;
  uint32_t firstChild = 0;  // into Program::children
  uint32_t payload = 0;
};

struct Program {
  std::vector<Node> nodes;
  std::vector<uint32_t> children;
  std::vector<Value> constants;
  std::vector<RefArea> references;
  std::vector<ArrayPtr> arrays;
  uint32_t root = 0;
  bool isVolatile = false;       // calls a function recalculated at every calculation
  bool callsSubtotal = false;    // calls SUBTOTAL (which other SUBTOTALs leave out)
  bool singleReference = false;  // the whole formula is one cell reference (=B1)
  // The formula ends in an addition or subtraction outside parentheses (=0.5-0.4-0.1): a result
  // whose operands agree to 15 digits is 0, as Excel makes it.
  bool zeroNearSum = false;

  uint32_t Child(const Node& node, std::size_t i) const { return children[node.firstChild + i]; }
};

// A defined name's definition, parsed as a formula standing in cell A1 of the sheet it belongs
// to (the first sheet of its workbook for a workbook-level name).
struct NameDefinition {
  Tokens tokens;
  SyntaxNode root;
};

// The defined names a formula can use.
class NameScope {
 public:
  virtual ~NameScope() = default;
  // What `name` (as written, any case) means in a formula on `formulaSheet`: a name local to
  // that sheet before one of its workbook; nullptr when neither is defined.
  virtual const NameDefinition* FindName(SheetId formulaSheet, const std::string& name) const = 0;
};

// Compiles a parsed formula standing at `origin`; references without a sheet name mean its
// sheet. A name compiles to its definition from `names` (its relative references counting from
// the formula's cell), or to #NAME? when it has none. Never fails: what cannot be computed
// compiles to the error value it gives.
Program Compile(const Tokens& tokens, const SyntaxNode& root, const Origin& origin,
                const NameScope* names = nullptr);

// Refuses (HostError 1004, as Excel refuses the formula) a call of a known function with too
// few or too many arguments.
void CheckArgumentCounts(const Tokens& tokens, const SyntaxNode& root);

}  // namespace sim::excel::formula
