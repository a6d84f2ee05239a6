// Dataset filters: the library's own filter texts ("SmNum >= 5 and SmNum <= 7",
// "Prihod = True", "VidOpl = 4") in a restricted grammar that is parsed, never spliced:
//   expr       := and-expr { "or" and-expr }
//   and-expr   := unary { "and" unary }
//   unary      := "not" unary | "(" expr ")" | comparison
//   comparison := operand ( "=" | "<>" | "!=" | "<" | "<=" | ">" | ">=" ) operand
//   operand    := column name | integer literal | "True" | "False"
// Keywords and column names are matched without regard to case; column names must be
// columns of the dataset. Literals become bound parameters.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/FieldTypes.h"

namespace dz {

class TFilterExpression {
 public:
  TFilterExpression();
  ~TFilterExpression();
  TFilterExpression(TFilterExpression&&) noexcept;
  TFilterExpression& operator=(TFilterExpression&&) noexcept;

  // Parses `text` over `columns` (the dataset's column names, CP1251). An empty or blank text
  // gives an empty expression. Throws EDatabaseError naming the filter and `owner` (e.g.
  // "table "SmLog" of database "C:\ZORI\DB\"") for any text outside the grammar.
  static TFilterExpression Parse(std::string_view text, const std::vector<std::string>& columns,
                                 std::string_view owner);

  bool Empty() const { return root_ == nullptr; }

  // The SQL condition with every literal as the placeholder "?N", N counting from
  // `firstParameter`; the literals are appended to `parameters` in placeholder order.
  // Column names are written quoted, as the dataset spells them.
  std::string ToSql(int firstParameter, std::vector<std::int64_t>& parameters) const;

  // Evaluates the filter on one row; `cell(i)` gives the cell of column i. SQL semantics:
  // a comparison with a null is unknown, and unknown rows do not pass.
  bool Matches(const std::function<CellView(int)>& cell) const;

  struct Node;

 private:
  explicit TFilterExpression(std::unique_ptr<Node> root, std::vector<std::string> columns);
  std::unique_ptr<Node> root_;
  std::vector<std::string> columns_;
};

}  // namespace dz
