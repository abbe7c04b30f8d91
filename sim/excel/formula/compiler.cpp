// Compiles the syntax tree of a formula into a Program.

#include <cctype>
#include <utility>

#include "sim/excel/formula/formula_lexer.h"

#include "sim/excel/formula/functions/function_table.h"
#include "sim/excel/formula/program.h"
#include "sim/excel/formula/utf16.h"

namespace sim::excel::formula {

namespace {

using SyntaxKind = SyntaxNode::Kind;

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

Op BinaryOp(const std::string& text) {
  static const std::pair<const char*, Op> kOps[] = {
      {"+", Op::Add},   {"-", Op::Subtract}, {"*", Op::Multiply},   {"/", Op::Divide},
      {"^", Op::Power}, {"&", Op::Concat},   {"=", Op::Equal},      {"<>", Op::NotEqual},
      {"<", Op::Less},  {">", Op::Greater},  {"<=", Op::LessEqual}, {">=", Op::GreaterEqual},
      {":", Op::Range},
  };
  for (const auto& [name, op] : kOps) {
    if (text == name) return op;
  }
  return Op::Add;
}

Value LiteralValue(const Token& token) {
  switch (token.kind) {
    case TokenKind::Number:
      return Value::Number(token.number);
    case TokenKind::Text:
      return Value::Text(ToUtf16(token.text));
    case TokenKind::Bool:
      return Value::Bool(token.boolean);
    case TokenKind::Error:
      return Value::Error(token.error);
    default:
      return Value::Error(CellError::Name);
  }
}

class Compiler {
 public:
  Compiler(const Tokens& tokens, const Origin& origin, const NameScope* names)
      : tokens_(&tokens), origin_(origin), names_(names) {}

  Program Run(const SyntaxNode& root) {
    program_.root = Emit(root);
    const Tokens& tokens = *tokens_;
    program_.zeroNearSum = root.kind == SyntaxKind::Binary &&
                           (tokens[root.token].text == "+" || tokens[root.token].text == "-");
    const SyntaxNode* inner = &root;
    while (inner->kind == SyntaxKind::Paren) inner = &inner->children[0];
    program_.singleReference =
        inner->kind == SyntaxKind::Leaf && tokens[inner->token].kind == TokenKind::Ref &&
        !tokens[inner->token].ref.isRange && !tokens[inner->token].ref.lastSheet;
    return std::move(program_);
  }

 private:
  uint32_t Add(Op op, uint32_t payload = 0, const std::vector<uint32_t>& children = {}) {
    Node node;
    node.op = op;
    node.payload = payload;
    node.firstChild = static_cast<uint32_t>(program_.children.size());
    node.childCount = static_cast<uint16_t>(children.size());
    program_.children.insert(program_.children.end(), children.begin(), children.end());
    program_.nodes.push_back(node);
    return static_cast<uint32_t>(program_.nodes.size() - 1);
  }

  uint32_t Constant(Value value) {
    program_.constants.push_back(std::move(value));
    return Add(Op::Constant, static_cast<uint32_t>(program_.constants.size() - 1));
  }

  uint32_t EmitReference(const Reference& ref) {
    if (ref.invalid || ref.sheetDeleted) return Add(Op::BadReference);
    RefArea area;
    area.sheet = ref.sheet.value_or(origin_.sheet);
    area.lastSheet = ref.lastSheet.value_or(area.sheet);
    area.area = nameDepth_ > 0 ? FromFormulaCell(ref) : ref.Cells();
    program_.references.push_back(area);
    return Add(Op::Reference, static_cast<uint32_t>(program_.references.size() - 1));
  }

  // A reference of a name's definition (written as if in A1) as used by the formula: its relative
  // parts move by the formula cell's distance from A1, wrapping round the grid as Excel's do.
  Area FromFormulaCell(const Reference& ref) const {
    const auto shift = [](int at, bool absolute, int by, int size) {
      return absolute ? at : (at - 1 + by) % size + 1;
    };
    const int down = origin_.cell.row - 1;
    const int right = origin_.cell.column - 1;
    Area area = ref.Cells();
    if (!ref.wholeColumns) {
      area.top = shift(area.top, ref.first.absRow, down, kMaxRows);
      area.bottom = shift(area.bottom, ref.last.absRow, down, kMaxRows);
    }
    if (!ref.wholeRows) {
      area.left = shift(area.left, ref.first.absColumn, right, kMaxColumns);
      area.right = shift(area.right, ref.last.absColumn, right, kMaxColumns);
    }
    if (area.top > area.bottom) std::swap(area.top, area.bottom);
    if (area.left > area.right) std::swap(area.left, area.right);
    return area;
  }

  // A defined name: its definition compiled in its place. A name defined through itself (or
  // through names nested deeper than any real workbook nests them) gives #NAME?.
  uint32_t EmitName(const std::string& name) {
    const NameDefinition* definition =
        names_ && nameDepth_ < kMaxNameDepth ? names_->FindName(origin_.sheet, name) : nullptr;
    if (!definition) return Add(Op::UnknownName);
    const Tokens* outer = tokens_;
    tokens_ = &definition->tokens;
    ++nameDepth_;
    const uint32_t node = Emit(definition->root);
    --nameDepth_;
    tokens_ = outer;
    return node;
  }

  uint32_t EmitArray(const SyntaxNode& node) {
    // The items of an array constant, row by row; rows were checked to be of one length.
    std::vector<Value> items;
    std::size_t columns = 0;
    std::size_t inRow = 0;
    for (const SyntaxNode& item : node.children) {
      const Token& first = (*tokens_)[item.token];
      Value value;
      if (item.kind == SyntaxKind::Unary) {
        value = LiteralValue((*tokens_)[item.children[0].token]);
        if (first.text == "-") value.number = -value.number;
      } else {
        value = LiteralValue(first);
      }
      // A row ends where the token after the item (after its sign and number) is ";" or "}".
      const std::size_t after =
          item.kind == SyntaxKind::Unary ? item.children[0].token + 1 : item.token + 1;
      items.push_back(std::move(value));
      ++inRow;
      if (after < tokens_->size() && (*tokens_)[after].kind != TokenKind::Separator) {
        if (columns == 0) columns = inRow;
        inRow = 0;
      }
    }
    if (columns == 0) columns = items.size();
    Array array(static_cast<int>(items.size() / columns), static_cast<int>(columns));
    array.cells = std::move(items);
    program_.arrays.push_back(std::make_shared<const Array>(std::move(array)));
    return Add(Op::ArrayConstant, static_cast<uint32_t>(program_.arrays.size() - 1));
  }

  uint32_t EmitCall(const SyntaxNode& node) {
    const std::string name = Upper((*tokens_)[node.token].text);
    const std::optional<uint32_t> index = FindFunction(name);
    if (!index) return Add(Op::Call, kUnknownFunction);
    const FunctionEntry& entry = FunctionAt(*index);
    if (entry.flags & kVolatile) program_.isVolatile = true;
    if (entry.name == "SUBTOTAL") program_.callsSubtotal = true;
    std::vector<uint32_t> children;
    for (const SyntaxNode& arg : node.children) children.push_back(Emit(arg));
    return Add(Op::Call, *index, children);
  }

  uint32_t Emit(const SyntaxNode& node) {
    const Token& token = (*tokens_)[node.token];
    switch (node.kind) {
      case SyntaxKind::Leaf:
        switch (token.kind) {
          case TokenKind::Ref:
            return EmitReference(token.ref);
          case TokenKind::Name:
            return EmitName(token.text);
          default:
            return Constant(LiteralValue(token));
        }
      case SyntaxKind::Unary: {
        const uint32_t operand = Emit(node.children[0]);
        return Add(token.text == "-" ? Op::Negate : Op::UnaryPlus, 0, {operand});
      }
      case SyntaxKind::Binary: {
        const uint32_t left = Emit(node.children[0]);
        const uint32_t right = Emit(node.children[1]);
        return Add(BinaryOp(token.text), 0, {left, right});
      }
      case SyntaxKind::Percent: {
        const uint32_t operand = Emit(node.children[0]);
        return Add(Op::Percent, 0, {operand});
      }
      case SyntaxKind::Paren:
        return Emit(node.children[0]);
      case SyntaxKind::Call:
        return EmitCall(node);
      case SyntaxKind::Array:
        return EmitArray(node);
      case SyntaxKind::Missing:
        return Add(Op::Missing);
      case SyntaxKind::Intersect: {
        const uint32_t left = Emit(node.children[0]);
        const uint32_t right = Emit(node.children[1]);
        return Add(Op::Intersect, 0, {left, right});
      }
      case SyntaxKind::Union: {
        std::vector<uint32_t> children;
        for (const SyntaxNode& child : node.children) children.push_back(Emit(child));
        return Add(Op::Union, 0, children);
      }
    }
    return Constant(Value::Error(CellError::Value));
  }

  static constexpr int kMaxNameDepth = 32;

  const Tokens* tokens_;  // the formula's, or those of the name being compiled in its place
  Origin origin_;
  const NameScope* names_;
  int nameDepth_ = 0;
  Program program_;
};

}  // namespace

Program Compile(const Tokens& tokens, const SyntaxNode& root, const Origin& origin,
                const NameScope* names) {
  return Compiler(tokens, origin, names).Run(root);
}

void CheckArgumentCounts(const Tokens& tokens, const SyntaxNode& root) {
  if (root.kind == SyntaxKind::Call) {
    const std::string name = Upper(tokens[root.token].text);
    if (const auto index = FindFunction(name)) {
      const FunctionEntry& entry = FunctionAt(*index);
      const std::size_t count = root.children.size();
      if (count < entry.minArgs) RefuseFormula(name + " is given too few arguments");
      if (count > entry.maxArgs) RefuseFormula(name + " is given too many arguments");
    }
  }
  for (const SyntaxNode& child : root.children) CheckArgumentCounts(tokens, child);
}

}  // namespace sim::excel::formula
