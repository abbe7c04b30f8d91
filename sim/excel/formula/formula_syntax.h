#pragma once
// The grammar of a formula over its tokens, with Excel's operator precedence (lowest first):
// comparisons, &, + -, * /, ^, %, unary + -. Parsing builds a small tree used to validate the
// formula and to translate it for the calculation engine; the text shown to a person is always
// printed from the tokens.

#include <cstddef>
#include <vector>

#include "sim/excel/formula/formula_tokens.h"

namespace sim::excel::formula {

struct SyntaxNode {
  enum class Kind { Leaf, Unary, Binary, Percent, Paren, Call, Array, Missing };
  Kind kind = Kind::Leaf;
  std::size_t token = 0;  // the literal, reference, name, operator or function token
  std::vector<SyntaxNode> children;
};

// Throws the refusing HostError when the tokens are not a whole formula.
SyntaxNode ParseSyntax(const Tokens& tokens);

}  // namespace sim::excel::formula
