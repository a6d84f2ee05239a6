#include "db/Filter.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"

namespace dz {

struct TFilterExpression::Node {
  enum class Kind { Or, And, Not, Compare } kind = Kind::Compare;
  std::unique_ptr<Node> left, right;
  // Comparison: operator and two operands, each a column index or a literal.
  std::string op;
  struct Operand {
    int column = -1;
    std::int64_t literal = 0;
  } a, b;
};

namespace {

using Node = TFilterExpression::Node;

// Deep nesting is the only way this parser recurses; bound it so that a hostile filter
// cannot exhaust the stack.
constexpr int kMaxDepth = 64;

enum class TokenKind { End, Name, Number, Op, LParen, RParen };
struct Token {
  TokenKind kind = TokenKind::End;
  std::string text;
};

bool IsNameStart(unsigned char c) { return std::isalpha(c) || c == '_' || c >= 0x80; }
bool IsNameChar(unsigned char c) { return IsNameStart(c) || std::isdigit(c); }

class Parser {
 public:
  Parser(std::string_view text, const std::vector<std::string>& columns, std::string_view owner)
      : text_(text), columns_(columns), owner_(owner) {
    Advance();
  }

  std::unique_ptr<Node> ParseAll() {
    auto root = ParseOr(0);
    if (token_.kind != TokenKind::End) Fail("unexpected \"" + token_.text + "\"");
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& why) const {
    throw EDatabaseError("Invalid filter \"" + std::string(text_) + "\" on " + std::string(owner_) + ": " + why);
  }

  void Advance() {
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= ' ') ++pos_;
    token_ = Token{};
    if (pos_ >= text_.size()) return;
    const unsigned char c = static_cast<unsigned char>(text_[pos_]);
    const std::size_t start = pos_;
    if (c == '(' || c == ')') {
      token_.kind = c == '(' ? TokenKind::LParen : TokenKind::RParen;
      token_.text = std::string(1, static_cast<char>(c));
      ++pos_;
    } else if (std::isdigit(c) ||
               (c == '-' && pos_ + 1 < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_ + 1])))) {
      ++pos_;
      while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
      token_.kind = TokenKind::Number;
      token_.text = std::string(text_.substr(start, pos_ - start));
    } else if (c == '"' || c == '[') {
      const char close = c == '"' ? '"' : ']';
      const std::size_t end = text_.find(close, pos_ + 1);
      if (end == std::string_view::npos) Fail("unterminated column name");
      token_.kind = TokenKind::Name;
      token_.text = std::string(text_.substr(pos_ + 1, end - pos_ - 1));
      pos_ = end + 1;
    } else if (IsNameStart(c)) {
      while (pos_ < text_.size() && IsNameChar(static_cast<unsigned char>(text_[pos_]))) ++pos_;
      token_.kind = TokenKind::Name;
      token_.text = std::string(text_.substr(start, pos_ - start));
    } else if (c == '=' || c == '<' || c == '>' || c == '!') {
      ++pos_;
      if (pos_ < text_.size() && (text_[pos_] == '=' || (c == '<' && text_[pos_] == '>'))) ++pos_;
      token_.kind = TokenKind::Op;
      token_.text = std::string(text_.substr(start, pos_ - start));
      if (token_.text == "!") Fail("unexpected \"!\"");
    } else {
      Fail("unexpected character \"" + std::string(1, static_cast<char>(c)) + "\"");
    }
  }

  bool IsKeyword(std::string_view word) const { return token_.kind == TokenKind::Name && SameText(token_.text, word); }

  std::unique_ptr<Node> Combine(Node::Kind kind, std::unique_ptr<Node> left, std::unique_ptr<Node> right) {
    auto node = std::make_unique<Node>();
    node->kind = kind;
    node->left = std::move(left);
    node->right = std::move(right);
    return node;
  }

  std::unique_ptr<Node> ParseOr(int depth) {
    auto left = ParseAnd(depth);
    while (IsKeyword("or")) {
      Advance();
      left = Combine(Node::Kind::Or, std::move(left), ParseAnd(depth));
    }
    return left;
  }

  std::unique_ptr<Node> ParseAnd(int depth) {
    auto left = ParseUnary(depth);
    while (IsKeyword("and")) {
      Advance();
      left = Combine(Node::Kind::And, std::move(left), ParseUnary(depth));
    }
    return left;
  }

  std::unique_ptr<Node> ParseUnary(int depth) {
    if (depth > kMaxDepth) Fail("nested too deeply");
    if (IsKeyword("not")) {
      Advance();
      return Combine(Node::Kind::Not, ParseUnary(depth + 1), nullptr);
    }
    if (token_.kind == TokenKind::LParen) {
      Advance();
      auto inner = ParseOr(depth + 1);
      if (token_.kind != TokenKind::RParen) Fail("missing \")\"");
      Advance();
      return inner;
    }
    auto node = std::make_unique<Node>();
    node->kind = Node::Kind::Compare;
    node->a = ParseOperand();
    if (token_.kind != TokenKind::Op)
      Fail(token_.kind == TokenKind::End ? "comparison expected"
                                         : "comparison expected before \"" + token_.text + "\"");
    node->op = token_.text == "!=" ? "<>" : token_.text;
    Advance();
    node->b = ParseOperand();
    return node;
  }

  Node::Operand ParseOperand() {
    Node::Operand operand;
    if (token_.kind == TokenKind::Number) {
      const char* first = token_.text.data();
      const char* last = first + token_.text.size();
      const auto [end, ec] = std::from_chars(first, last, operand.literal);
      if (ec != std::errc() || end != last) Fail("number out of range \"" + token_.text + "\"");
    } else if (IsKeyword("true") || IsKeyword("false")) {
      operand.literal = IsKeyword("true") ? 1 : 0;
    } else if (token_.kind == TokenKind::Name && !IsKeyword("and") && !IsKeyword("or") && !IsKeyword("not")) {
      for (std::size_t i = 0; i < columns_.size(); ++i)
        if (AnsiSameText(columns_[i], token_.text)) operand.column = static_cast<int>(i);
      if (operand.column < 0) Fail("no column \"" + token_.text + "\"");
    } else {
      Fail(token_.kind == TokenKind::End ? "operand expected" : "operand expected at \"" + token_.text + "\"");
    }
    Advance();
    return operand;
  }

  std::string_view text_;
  const std::vector<std::string>& columns_;
  std::string_view owner_;
  std::size_t pos_ = 0;
  Token token_;
};

std::string QuoteName(std::string_view name) {
  // Built by appending: GCC 12 warns falsely (-Wrestrict) on "\"" + std::string.
  std::string quoted(1, '"');
  quoted += ReplaceAll(name, "\"", "\"\"");
  quoted += '"';
  return quoted;
}

std::string OperandSql(const Node::Operand& operand, const std::vector<std::string>& columns, int& next,
                       std::vector<std::int64_t>& parameters) {
  if (operand.column >= 0) return QuoteName(Cp1251ToUtf8(columns[static_cast<std::size_t>(operand.column)]));
  parameters.push_back(operand.literal);
  std::string placeholder(1, '?');
  placeholder += std::to_string(next++);
  return placeholder;
}

std::string NodeSql(const Node& node, const std::vector<std::string>& columns, int& next,
                    std::vector<std::int64_t>& parameters) {
  switch (node.kind) {
    case Node::Kind::Or:
    case Node::Kind::And: {
      std::string left = NodeSql(*node.left, columns, next, parameters);
      std::string right = NodeSql(*node.right, columns, next, parameters);
      return "(" + left + (node.kind == Node::Kind::Or ? " OR " : " AND ") + right + ")";
    }
    case Node::Kind::Not:
      return "(NOT " + NodeSql(*node.left, columns, next, parameters) + ")";
    case Node::Kind::Compare: {
      std::string a = OperandSql(node.a, columns, next, parameters);
      std::string b = OperandSql(node.b, columns, next, parameters);
      return "(" + a + " " + node.op + " " + b + ")";
    }
  }
  return {};
}

// Three-valued logic: 0 false, 1 true, 2 unknown.
std::optional<double> OperandValue(const Node::Operand& operand, const std::function<CellView(int)>& cell) {
  if (operand.column < 0) return static_cast<double>(operand.literal);
  const CellView v = cell(operand.column);
  switch (v.kind) {
    case CellKind::Integer:
      return static_cast<double>(v.integer);
    case CellKind::Float:
    case CellKind::DateTime:
      return v.real;
    default:
      return std::nullopt;
  }
}

int Evaluate(const Node& node, const std::function<CellView(int)>& cell) {
  switch (node.kind) {
    case Node::Kind::Or: {
      const int a = Evaluate(*node.left, cell), b = Evaluate(*node.right, cell);
      return a == 1 || b == 1 ? 1 : (a == 2 || b == 2 ? 2 : 0);
    }
    case Node::Kind::And: {
      const int a = Evaluate(*node.left, cell), b = Evaluate(*node.right, cell);
      return a == 0 || b == 0 ? 0 : (a == 2 || b == 2 ? 2 : 1);
    }
    case Node::Kind::Not: {
      const int a = Evaluate(*node.left, cell);
      return a == 2 ? 2 : 1 - a;
    }
    case Node::Kind::Compare: {
      const auto a = OperandValue(node.a, cell), b = OperandValue(node.b, cell);
      if (!a || !b) return 2;
      const std::string& op = node.op;
      bool r = false;
      if (op == "=")
        r = *a == *b;
      else if (op == "<>")
        r = *a != *b;
      else if (op == "<")
        r = *a < *b;
      else if (op == "<=")
        r = *a <= *b;
      else if (op == ">")
        r = *a > *b;
      else if (op == ">=")
        r = *a >= *b;
      return r ? 1 : 0;
    }
  }
  return 2;
}

}  // namespace

TFilterExpression::TFilterExpression() = default;
TFilterExpression::~TFilterExpression() = default;
TFilterExpression::TFilterExpression(TFilterExpression&&) noexcept = default;
TFilterExpression& TFilterExpression::operator=(TFilterExpression&&) noexcept = default;
TFilterExpression::TFilterExpression(std::unique_ptr<Node> root, std::vector<std::string> columns)
    : root_(std::move(root)), columns_(std::move(columns)) {}

TFilterExpression TFilterExpression::Parse(std::string_view text, const std::vector<std::string>& columns,
                                           std::string_view owner) {
  if (Trim(text).empty()) return {};
  Parser parser(text, columns, owner);
  return TFilterExpression(parser.ParseAll(), columns);
}

std::string TFilterExpression::ToSql(int firstParameter, std::vector<std::int64_t>& parameters) const {
  if (!root_) return {};
  int next = firstParameter;
  return NodeSql(*root_, columns_, next, parameters);
}

bool TFilterExpression::Matches(const std::function<CellView(int)>& cell) const {
  return !root_ || Evaluate(*root_, cell) == 1;
}

}  // namespace dz
