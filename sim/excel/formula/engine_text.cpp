#include "sim/excel/formula/engine_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <set>
#include <vector>

#include "sim/excel/formula/formula_lexer.h"
#include "sim/excel/formula/text_join.h"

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
  Translator(const Tokens& tokens, const Origin& origin, const EngineCells& cells)
      : tokens_(tokens),
        origin_(origin),
        engineSheet_(cells.sheetName),
        quoteCell_(cells.quote),
        hugeCell_(cells.huge),
        negativeHugeCell_(cells.negativeHuge),
        falseMarker_(cells.falseMarker) {}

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
    std::string text = Join("'", engineSheet_(ref.sheet.value_or(origin_.sheet)), "'!");
    auto corner = [](int row, int column) {
      return Join("$", ColumnName(column), "$", std::to_string(row));
    };
    text += corner(ref.first.row, ref.first.column);
    if (ref.isRange) text += Join(":", corner(ref.last.row, ref.last.column));
    return text;
  }

  std::string EmitText(const std::string& value) {
    if (value.find('"') == std::string::npos) return "\"" + value + "\"";
    std::string text = "(";
    std::size_t start = 0;
    while (true) {
      const std::size_t quote = value.find('"', start);
      text += Join("\"", value.substr(start, quote - start), "\"");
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

  // The engine cannot take an area in MIN, MAX, AND or OR; such an area is written out cell by
  // cell, each guarded so that an empty cell is left out as Excel leaves it out.
  static constexpr int64_t kMaxExpandedCells = 4096;

  std::vector<std::string> AreaCells(const SyntaxNode& node) {
    const Reference& ref = tokens_[Unwrap(node).token].ref;
    std::vector<std::string> cells;
    if (ref.invalid || ref.sheetDeleted) {
      cells.push_back("(1/0)");
      return cells;
    }
    if (ref.Cells().CellCount() > kMaxExpandedCells) {
      Force(CellError::Value);
      return cells;
    }
    for (int r = ref.first.row; r <= ref.last.row; ++r) {
      for (int c = ref.first.column; c <= ref.last.column; ++c) {
        Reference one = ref;
        one.isRange = one.wholeColumns = one.wholeRows = false;
        one.first = one.last = RefCorner{r, c, true, true};
        cells.push_back(EmitRef(one));
      }
    }
    return cells;
  }

  // MIN and MAX: an empty cell of an area gives a value that can never win; when nothing but
  // such values remain the result is 0, as Excel's.
  std::string EmitMinMax(const SyntaxNode& call, bool isMin) {
    const std::string neutral = isMin ? hugeCell_ : negativeHugeCell_;
    std::string inner = std::string(isMin ? "MIN(" : "MAX(");
    bool first = true;
    bool anyArea = false;
    for (const SyntaxNode& arg : call.children) {
      std::vector<std::string> parts;
      if (IsArea(arg)) {
        anyArea = true;
        for (const std::string& cell : AreaCells(arg)) {
          parts.push_back("IF(COUNTA(" + cell + "),IF(" + IsText(cell) + "," + neutral + "," + cell +
                          ")," + neutral + ")");
        }
      } else {
        parts.push_back(arg.kind == Kind::Missing ? "0" : Emit(arg));
      }
      for (const std::string& part : parts) {
        inner += (first ? "" : ",") + part;
        first = false;
      }
    }
    if (first) return "0";
    inner += ")";
    if (!anyArea) return inner;
    return "IF(" + inner + "=" + neutral + ",0," + inner + ")";
  }

  // True for a text: the engine compares a number unequal to its own text.
  static std::string IsText(const std::string& cell) { return cell + "=" + cell + "&\"\""; }

  // COUNT: the numbers among the arguments; areas cell by cell, leaving out empty cells and
  // texts (logical and error values in an area are not told apart: they make it fail).
  std::string EmitCount(const SyntaxNode& call) {
    std::string count = "SUM(0";
    for (const SyntaxNode& arg : call.children) {
      if (arg.kind == Kind::Missing) continue;
      const SyntaxNode& inner = Unwrap(arg);
      if (inner.kind == Kind::Leaf && tokens_[inner.token].kind != TokenKind::Ref) {
        count += tokens_[inner.token].kind == TokenKind::Number ? ",1" : ",0";
        continue;
      }
      std::vector<std::string> cells;
      if (IsArea(arg)) {
        cells = AreaCells(arg);
      } else {
        cells.push_back(Emit(arg));
      }
      for (const std::string& cell : cells) {
        count += ",IF(COUNTA(" + cell + "),IF(" + IsText(cell) + ",0,1),0)";
      }
    }
    return count + ")";
  }

  // AND and OR: scalars as nested IFs; areas by counting their FALSE (AND) or TRUE (OR) cells.
  std::string EmitLogicalChain(const SyntaxNode& call, bool isAnd) {
    std::vector<std::string> conditions;
    for (const SyntaxNode& arg : call.children) {
      if (arg.kind == Kind::Missing) continue;
      if (IsArea(arg)) {
        std::string count = "SUM(0";
        for (const std::string& cell : AreaCells(arg)) {
          count += ",IF(COUNTA(" + cell + "),IF(" + IsText(cell) + ",0,IF(" + cell +
                   (isAnd ? ",0,1)),0)" : ",1,0)),0)");
        }
        count += ")";
        conditions.push_back(isAnd ? "(" + count + "=0)" : "(" + count + ">0)");
      } else {
        conditions.push_back(Emit(arg));
      }
    }
    if (conditions.empty()) {
      Force(CellError::Value);
      return "0";
    }
    std::string text;
    std::string closing;
    for (const std::string& condition : conditions) {
      text += isAnd ? "IF(" + condition + "," : "IF(" + condition + ",1,";
      closing += isAnd ? ",0)" : ")";
    }
    return text + (isAnd ? "1" : "0") + closing;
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
    if (name == "MIN" || name == "MAX") return EmitMinMax(node, name == "MIN");
    if (name == "COUNT") return EmitCount(node);
    if (!EngineFunctions().count(name)) {
      Force(CellError::Name);
      return "0";
    }
    if (name == "IF") {
      if (node.children.empty() || node.children.size() > 3) Force(CellError::Value);
      // Without its third argument IF gives FALSE, which the engine cannot hold: it gives a
      // marker text instead, read back as FALSE.
      const std::string otherwise = node.children.size() >= 3 ? arg(2) : "\"" + falseMarker_ + "\"";
      return "IF(" + arg(0) + "," + arg(1) + "," + otherwise + ")";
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
        // As a subtraction from zero: the engine takes no "--".
        return token.text == "-" ? Join("(0-", Emit(node.children[0]), ")") : Emit(node.children[0]);
      case Kind::Binary:
        return Emit(node.children[0]) + token.text + Emit(node.children[1]);
      case Kind::Percent:
        return Join("(", Emit(node.children[0]), "/100)");
      case Kind::Paren:
        return Join("(", Emit(node.children[0]), ")");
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
  const std::string& hugeCell_;
  const std::string& negativeHugeCell_;
  const std::string& falseMarker_;
  std::optional<CellError> forced_;
};

}  // namespace

EngineFormula TranslateForEngine(const Tokens& tokens, const SyntaxNode& root,
                                 const Origin& origin, const EngineCells& cells) {
  return Translator(tokens, origin, cells).Run(root);
}

}  // namespace sim::excel::formula
