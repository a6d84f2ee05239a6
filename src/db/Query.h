// TQuery: a SELECT over a database whose SQL is a list of lines (builders replace single
// lines) with named parameters ":Name", bound by name with their types. Changing the SQL
// closes the query and rebuilds the parameter list, keeping the values of parameters whose
// names stay.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/SqlDataSet.h"

namespace dz {

class TQuery;

// The SQL lines of a query (Delphi's TStrings subset the builders use).
class TSqlLines {
 public:
  explicit TSqlLines(TQuery& owner) : owner_(owner) {}
  TSqlLines(const TSqlLines&) = delete;
  TSqlLines& operator=(const TSqlLines&) = delete;

  int Count() const { return static_cast<int>(lines_.size()); }
  // Line `index` (from 0). An index outside 0..Count()-1 raises EListError.
  const std::string& Get(int index) const;
  const std::string& operator[](int index) const { return Get(index); }
  void Set(int index, std::string_view line);
  void Add(std::string_view line);
  void Clear();
  // Replaces all lines by the lines of `text` (split at CR LF, LF or CR).
  void SetText(std::string_view text);
  // The lines joined, each followed by CR LF.
  std::string Text() const;
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  TQuery& owner_;
  std::vector<std::string> lines_;
};

// One named parameter.
class TParam {
 public:
  TParam(std::string name, TFieldType type) : name_(std::move(name)), type_(type) {}

  const std::string& Name() const { return name_; }
  TFieldType DataType() const { return type_; }
  void SetDataType(TFieldType type) { type_ = type; }
  bool Bound() const { return bound_; }
  const DbValue& Value() const { return value_; }

  void SetAsInteger(std::int64_t value) { Assign(value, TFieldType::ftInteger); }
  void SetAsFloat(double value) { Assign(value, TFieldType::ftFloat); }
  void SetAsCurrency(double value) { Assign(value, TFieldType::ftCurrency); }
  void SetAsBoolean(bool value) { Assign(value, TFieldType::ftBoolean); }
  void SetAsDateTime(double value) { Assign(DbDateTime{value}, TFieldType::ftDateTime); }
  void SetAsString(std::string_view value) { Assign(std::string(value), TFieldType::ftString); }
  void SetValue(const DbValue& value) { Assign(value, type_); }
  void Clear() { Assign(std::monostate{}, type_); }

  // The value as it is bound: a number set on a date-time parameter binds as a date-time.
  DbValue BoundValue() const;

 private:
  void Assign(DbValue value, TFieldType type);

  std::string name_;
  TFieldType type_;
  DbValue value_;
  bool bound_ = false;
};

class TQuery : public TSqlDataSet {
 public:
  // A query on `database`, which must outlive it.
  TQuery(std::string name, TDatabase& database);
  // A query on a database of its own: the alias "azs" or a directory. The connection opens
  // with the query and closes with it.
  TQuery(std::string name, std::string_view aliasOrDirectory);
  ~TQuery() override;

  TSqlLines& SQL() { return sql_; }
  const TSqlLines& SQL() const { return sql_; }

  int ParamCount() const { return static_cast<int>(params_.size()); }
  TParam& Params(int index);
  // The parameter of that name (without regard to case); EDatabaseError when absent.
  TParam& ParamByName(std::string_view name);
  TParam* FindParam(std::string_view name);

  std::string Describe() const override;

  // For TSqlLines: the SQL changed.
  void SqlChanged();

 protected:
  std::string SelectText() override;
  std::string FilteredText(const std::string& select, const std::string& condition) override;
  void BindParameters(sqlite3_stmt* statement) override;
  void AfterClose() noexcept override;

 private:
  std::unique_ptr<TDatabase> ownDatabase_;
  TSqlLines sql_;
  std::vector<TParam> params_;
};

// The parameter names (":Name") of an SQL text in order of first appearance, skipping quoted
// text, comments and "::".
std::vector<std::string> ParseParameterNames(std::string_view sql);

}  // namespace dz
