#include "sim/excel/formula/engine_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <set>
#include <vector>

#include "sim/excel/formula/formula_lexer.h"

namespace sim::excel::formula {

using kiravel::CellError;
using Kind = SyntaxNode::Kind;

namespace {

// Functions the engine computes as Excel does.
const std::set<std::string>& EngineFunctions() {
  static const std::set<std::string> names{"AVERAGE", "CONCATENATE", "COUNTA", "IF",  "INT",
                                           "LEFT",    "LEN",         "MAX",    "MIN", "MMULT",
                                           "NOW",     "PI",          "SUM"};
  return names;
}

const std::set<std::string>& LogicalFunctions() {
  static const std::set<std::string> names{"AND", "OR", "NOT", "TRUE", "FALSE"};
  return names;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string EngineNumber(double value) {
  char buffer[400];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buffer, end);
}

class Translator {
 public:
  Translator(const Tokens& tokens, const Origin& origin,
             const std::function<std::string(SheetId)>& engineSheet, const std::string& quoteCell)
      : tokens_(tokens), origin_(origin), engineSheet_(engineSheet), quoteCell_(quoteCell) {}

  EngineFormula Run(const SyntaxNode& root) {
    EngineFormula result;
    result.text = Emit(root);
    result.forced = forced_;
    const SyntaxNode& inner = Unwrap(root);
    result.logical = IsLogical(inner);
    result.singleCell = inner.kind == Kind::Leaf && tokens_[inner.token].kind == TokenKind::Ref &&
                        !tokens_[inner.token].ref.isRange;
    return result;
  }

 private:
  static const SyntaxNode& Unwrap(const SyntaxNode& node) {
    const SyntaxNode* n = &node;
    while (n->kind == Kind::Paren) n = &n->children[0];
    return *n;
  }

  bool IsLogical(const SyntaxNode& node) const {
    const Token& token = tokens_[node.token];
    switch (node.kind) {
      case Kind::Leaf:
        return token.kind == TokenKind::Bool;
      case Kind::Binary: {
        static const std::set<std::string> comparisons{"=", "<>", "<", ">", "<=", ">="};
        return comparisons.count(token.text) > 0;
      }
      case Kind::Call: {
        const std::string name = Upper(token.text);
        if (LogicalFunctions().count(name)) return true;
        return name == "IF" && node.children.size() >= 2 &&
               IsLogical(Unwrap(node.children[1])) &&
               (node.children.size() < 3 || IsLogical(Unwrap(node.children[2])));
      }
      case Kind::Paren:
        return IsLogical(Unwrap(node));
      default:
        return false;
    }
  }

  void Force(CellError error) {
    if (!forced_) forced_ = error;
  }

  std::string EmitRef(const Reference& ref) {
    if (ref.invalid || ref.sheetDeleted) return "(1/0)";
    std::string text = "'" + engineSheet_(ref.sheet.value_or(origin_.sheet)) + "'!";
    auto corner = [](int row, int column) {
      return "$" + ColumnName(column) + "$" + std::to_string(row);
    };
    text += corner(ref.first.row, ref.first.column);
    if (ref.isRange) text += ":" + corner(ref.last.row, ref.last.column);
    return text;
  }

  std::string EmitText(const std::string& value) {
    if (value.find('"') == std::string::npos) return "\"" + value + "\"";
    std::string text = "(";
    std::size_t start = 0;
    while (true) {
      const std::size_t quote = value.find('"', start);
      text += "\"" + value.substr(start, quote - start) + "\"";
      if (quote == std::string::npos) break;
      text += "&" + quoteCell_ + "&";
      start = quote + 1;
    }
    return text + ")";
  }

  bool IsArea(const SyntaxNode& node) const {
    const SyntaxNode& inner = Unwrap(node);
    return inner.kind == Kind::Leaf && tokens_[inner.token].kind == TokenKind::Ref &&
           tokens_[inner.token].ref.isRange;
  }

  // AND and OR as nested IFs; an area counts by its smallest and largest value.
  std::string EmitLogicalChain(const SyntaxNode& call, bool isAnd) {
    std::vector<const SyntaxNode*> args;
    for (const SyntaxNode& arg : call.children) {
      if (arg.kind != Kind::Missing) args.push_back(&arg);
    }
    if (args.empty()) {
      Force(CellError::Value);
      return "0";
    }
    return LogicalChainFrom(args, 0, isAnd);
  }

  std::string LogicalChainFrom(const std::vector<const SyntaxNode*>& args, std::size_t i,
                               bool isAnd) {
    if (i == args.size()) return isAnd ? "1" : "0";
    const std::string a = Emit(*args[i]);
    const std::string rest = LogicalChainFrom(args, i + 1, isAnd);
    if (IsArea(*args[i])) {
      return isAnd ? "IF(MIN(" + a + "),IF(MAX(" + a + ")," + rest + ",0),0)"
                   : "IF(MIN(" + a + "),1,IF(MAX(" + a + "),1," + rest + "))";
    }
    return isAnd ? "IF(" + a + "," + rest + ",0)" : "IF(" + a + ",1," + rest + ")";
  }

  std::string EmitCall(const SyntaxNode& node) {
    const std::string name = Upper(tokens_[node.token].text);
    auto arg = [&](std::size_t i) -> std::string {
      if (i >= node.children.size() || node.children[i].kind == Kind::Missing) return "0";
      return Emit(node.children[i]);
    };
    if (name == "TRUE" || name == "FALSE") {
      if (!node.children.empty()) Force(CellError::Value);
      return name == "TRUE" ? "1" : "0";
    }
    if (name == "AND" || name == "OR") return EmitLogicalChain(node, name == "AND");
    if (name == "NOT") {
      if (node.children.size() != 1) Force(CellError::Value);
      return "IF(" + arg(0) + ",0,1)";
    }
    if (name == "ABS") {
      if (node.children.size() != 1) Force(CellError::Value);
      const std::string x = arg(0);
      return "IF(" + x + "<0,-(" + x + ")," + x + ")";
    }
    if (name == "ROUND") {
      if (node.children.size() != 2) Force(CellError::Value);
      const std::string x = arg(0);
      const std::string scale = "10^(" + arg(1) + ")";
      // Half away from zero; the tiny factor absorbs binary representation (2.345*100 is
      // 234.49999...), as Excel's decimal rounding does.
      return "(IF(" + x + "<0,-1,1)*INT(IF(" + x + "<0,-(" + x + ")," + x + ")*" + scale +
             "*1.000000000000004+0.5)/" + scale + ")";
    }
    if (!EngineFunctions().count(name)) {
      Force(CellError::Name);
      return "0";
    }
    if (name == "IF") {
      if (node.children.empty() || node.children.size() > 3) Force(CellError::Value);
      return "IF(" + arg(0) + "," + arg(1) + "," + arg(2) + ")";
    }
    std::string text = name + "(";
    for (std::size_t i = 0; i < node.children.size(); ++i) {
      if (i > 0) text += ",";
      text += arg(i);
    }
    return text + ")";
  }

  std::string Emit(const SyntaxNode& node) {
    const Token& token = tokens_[node.token];
    switch (node.kind) {
      case Kind::Leaf:
        switch (token.kind) {
          case TokenKind::Number: return EngineNumber(token.number);
          case TokenKind::Text: return EmitText(token.text);
          case TokenKind::Bool: return token.boolean ? "1" : "0";
          case TokenKind::Error: return "(1/0)";
          case TokenKind::Ref: return EmitRef(token.ref);
          default:
            Force(CellError::Name);  // defined names are not kept
            return "0";
        }
      case Kind::Unary:
        return token.text == "-" ? "-" + Emit(node.children[0]) : Emit(node.children[0]);
      case Kind::Binary:
        return Emit(node.children[0]) + token.text + Emit(node.children[1]);
      case Kind::Percent:
        return "(" + Emit(node.children[0]) + "/100)";
      case Kind::Paren:
        return "(" + Emit(node.children[0]) + ")";
      case Kind::Call:
        return EmitCall(node);
      case Kind::Array:
        Force(CellError::Value);  // the engine has no array constants
        return "0";
      case Kind::Missing:
        return "0";
    }
    return "0";
  }

  const Tokens& tokens_;
  Origin origin_;
  const std::function<std::string(SheetId)>& engineSheet_;
  const std::string& quoteCell_;
  std::optional<CellError> forced_;
};

}  // namespace

EngineFormula TranslateForEngine(const Tokens& tokens, const SyntaxNode& root,
                                 const Origin& origin,
                                 const std::function<std::string(SheetId)>& engineSheet,
                                 const std::string& quoteCell) {
  return Translator(tokens, origin, engineSheet, quoteCell).Run(root);
}

}  // namespace sim::excel::formula
