#include "sim/excel/formula/formula_syntax.h"

#include <string>

#include "sim/excel/formula/formula_lexer.h"

namespace sim::excel::formula {

namespace {

class Parser {
 public:
  explicit Parser(const Tokens& tokens) : tokens_(tokens) {}

  SyntaxNode Run() {
    if (tokens_.empty()) RefuseFormula("the formula is empty");
    SyntaxNode root = Comparison();
    if (pos_ != tokens_.size()) RefuseFormula("unexpected \"" + Describe(pos_) + "\"");
    return root;
  }

 private:
  bool IsOperator(std::initializer_list<const char*> ops) const {
    if (pos_ >= tokens_.size() || tokens_[pos_].kind != TokenKind::Operator) return false;
    for (const char* op : ops) {
      if (tokens_[pos_].text == op) return true;
    }
    return false;
  }

  bool Is(TokenKind kind) const { return pos_ < tokens_.size() && tokens_[pos_].kind == kind; }

  std::string Describe(std::size_t at) const {
    if (at >= tokens_.size()) return "end of formula";
    const Token& t = tokens_[at];
    return t.text.empty() ? "value" : t.text;
  }

  template <typename Next>
  SyntaxNode Binary(std::initializer_list<const char*> ops, Next next) {
    SyntaxNode left = (this->*next)();
    while (IsOperator(ops)) {
      SyntaxNode node;
      node.kind = SyntaxNode::Kind::Binary;
      node.token = pos_++;
      node.children.push_back(std::move(left));
      node.children.push_back((this->*next)());
      left = std::move(node);
    }
    return left;
  }

  SyntaxNode Comparison() { return Binary({"=", "<>", "<", ">", "<=", ">="}, &Parser::Concat); }
  SyntaxNode Concat() { return Binary({"&"}, &Parser::Additive); }
  SyntaxNode Additive() { return Binary({"+", "-"}, &Parser::Multiplicative); }
  SyntaxNode Multiplicative() { return Binary({"*", "/"}, &Parser::Power); }
  SyntaxNode Power() { return Binary({"^"}, &Parser::Unary); }

  SyntaxNode Unary() {
    if (IsOperator({"+", "-"})) {
      SyntaxNode node;
      node.kind = SyntaxNode::Kind::Unary;
      node.token = pos_++;
      node.children.push_back(Unary());
      return node;
    }
    SyntaxNode operand = Intersection();
    while (Is(TokenKind::Percent)) {
      SyntaxNode node;
      node.kind = SyntaxNode::Kind::Percent;
      node.token = pos_++;
      node.children.push_back(std::move(operand));
      operand = std::move(node);
    }
    return operand;
  }

  // A blank followed by another operand that can be a reference intersects the two.
  bool AtIntersection() const {
    if (pos_ >= tokens_.size() || tokens_[pos_].spaceBefore.empty()) return false;
    switch (tokens_[pos_].kind) {
      case TokenKind::Ref:
      case TokenKind::Function:
      case TokenKind::Open:
      case TokenKind::Name:
        return true;
      default:
        return false;
    }
  }

  static bool MayBeReference(const SyntaxNode& node, const Tokens& tokens) {
    switch (node.kind) {
      case SyntaxNode::Kind::Leaf:
        return tokens[node.token].kind == TokenKind::Ref ||
               tokens[node.token].kind == TokenKind::Name;
      case SyntaxNode::Kind::Call:
      case SyntaxNode::Kind::Intersect:
      case SyntaxNode::Kind::Union:
        return true;
      case SyntaxNode::Kind::Paren:
        return MayBeReference(node.children[0], tokens);
      case SyntaxNode::Kind::Binary:
        return tokens[node.token].text == ":";
      default:
        return false;
    }
  }

  SyntaxNode Intersection() {
    SyntaxNode left = RangeOperand();
    while (MayBeReference(left, tokens_) && AtIntersection()) {
      SyntaxNode node;
      node.kind = SyntaxNode::Kind::Intersect;
      node.token = pos_;
      node.children.push_back(std::move(left));
      node.children.push_back(RangeOperand());
      left = std::move(node);
    }
    return left;
  }

  // ":" joins references only (a name may be one): "=3.:1" is refused as Excel refuses it,
  // rather than shown as the rows "=3:1".
  SyntaxNode RangeOperand() {
    SyntaxNode left = Primary();
    while (IsOperator({":"})) {
      SyntaxNode node;
      node.kind = SyntaxNode::Kind::Binary;
      node.token = pos_++;
      SyntaxNode right = Primary();
      if (!MayBeReference(left, tokens_) || !MayBeReference(right, tokens_)) {
        RefuseFormula("\":\" joins references only");
      }
      node.children.push_back(std::move(left));
      node.children.push_back(std::move(right));
      left = std::move(node);
    }
    return left;
  }

  SyntaxNode Primary() {
    if (pos_ >= tokens_.size()) RefuseFormula("an operand is missing at the end");
    SyntaxNode node;
    node.token = pos_;
    switch (tokens_[pos_].kind) {
      case TokenKind::Number: case TokenKind::Text: case TokenKind::Bool: case TokenKind::Error:
      case TokenKind::Ref: case TokenKind::Name:
        ++pos_;
        return node;
      case TokenKind::Open: {
        ++pos_;
        node.kind = SyntaxNode::Kind::Paren;
        SyntaxNode inner = Comparison();
        if (Is(TokenKind::Separator)) {
          SyntaxNode join;
          join.kind = SyntaxNode::Kind::Union;
          join.token = pos_;
          join.children.push_back(std::move(inner));
          while (Is(TokenKind::Separator)) {
            ++pos_;
            join.children.push_back(Comparison());
          }
          inner = std::move(join);
        }
        node.children.push_back(std::move(inner));
        Expect(TokenKind::Close, "\")\" is missing");
        return node;
      }
      case TokenKind::Function:
        return Call();
      case TokenKind::ArrayOpen:
        return Array();
      default:
        RefuseFormula("unexpected \"" + Describe(pos_) + "\"");
    }
  }

  SyntaxNode Call() {
    SyntaxNode node;
    node.kind = SyntaxNode::Kind::Call;
    node.token = pos_++;
    Expect(TokenKind::Open, "\"(\" is missing after a function name");
    if (++callDepth_ > kMaxFunctionNesting) {
      RefuseFormula("functions are nested more than 7 levels deep");
    }
    if (Is(TokenKind::Close)) {
      ++pos_;
      --callDepth_;
      return node;
    }
    while (true) {
      if (Is(TokenKind::Separator) || Is(TokenKind::Close)) {
        SyntaxNode missing;
        missing.kind = SyntaxNode::Kind::Missing;
        missing.token = pos_;
        node.children.push_back(missing);
      } else {
        node.children.push_back(Comparison());
      }
      if (node.children.size() > kMaxFunctionArguments) {
        RefuseFormula("a function takes at most 30 arguments");
      }
      if (Is(TokenKind::Separator)) {
        ++pos_;
        continue;
      }
      Expect(TokenKind::Close, "\")\" is missing after the arguments");
      --callDepth_;
      return node;
    }
  }

  SyntaxNode Array() {
    SyntaxNode node;
    node.kind = SyntaxNode::Kind::Array;
    node.token = pos_++;
    std::size_t columns = 0;
    std::size_t inRow = 0;
    while (true) {
      SyntaxNode item;
      item.token = pos_;
      if (IsOperator({"-", "+"}) && pos_ + 1 < tokens_.size() &&
          tokens_[pos_ + 1].kind == TokenKind::Number) {
        item.kind = SyntaxNode::Kind::Unary;
        ++pos_;
        SyntaxNode number;
        number.token = pos_;
        item.children.push_back(number);
      } else if (!(Is(TokenKind::Number) || Is(TokenKind::Text) || Is(TokenKind::Bool) ||
                   Is(TokenKind::Error))) {
        RefuseFormula("an array constant holds only numbers, texts, logical and error values");
      }
      ++pos_;
      node.children.push_back(item);
      ++inRow;
      if (Is(TokenKind::Separator)) {
        ++pos_;
      } else if (Is(TokenKind::ArrayRow) || Is(TokenKind::ArrayClose)) {
        if (columns != 0 && inRow != columns) RefuseFormula("the rows of an array differ in length");
        columns = inRow;
        inRow = 0;
        if (tokens_[pos_++].kind == TokenKind::ArrayClose) return node;
      } else {
        RefuseFormula("unexpected \"" + Describe(pos_) + "\" in an array constant");
      }
    }
  }

  void Expect(TokenKind kind, const char* why) {
    if (!Is(kind)) RefuseFormula(why);
    ++pos_;
  }

  const Tokens& tokens_;
  std::size_t pos_ = 0;
  int callDepth_ = 0;  // of the calls being read
};

}  // namespace

SyntaxNode ParseSyntax(const Tokens& tokens) { return Parser(tokens).Run(); }

}  // namespace sim::excel::formula
