#include "db/Query.h"

#include <sqlite3.h>

#include <cctype>

#include "db/Database.h"
#include "db/DbVariant.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"

namespace dz {

// ---------------------------------------------------------------------------------------------
// TSqlLines

const std::string& TSqlLines::Get(int index) const {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return lines_[static_cast<std::size_t>(index)];
}

void TSqlLines::Set(int index, std::string_view line) {
  if (index < 0 || index >= Count()) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  lines_[static_cast<std::size_t>(index)] = std::string(line);
  owner_.SqlChanged();
}

void TSqlLines::Add(std::string_view line) {
  lines_.emplace_back(line);
  owner_.SqlChanged();
}

void TSqlLines::Clear() {
  lines_.clear();
  owner_.SqlChanged();
}

void TSqlLines::SetText(std::string_view text) {
  lines_.clear();
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      lines_.emplace_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  if (start < text.size()) lines_.emplace_back(text.substr(start));
  owner_.SqlChanged();
}

std::string TSqlLines::Text() const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\r\n";
  return text;
}

// ---------------------------------------------------------------------------------------------
// TParam

void TParam::Assign(DbValue value, TFieldType type) {
  value_ = std::move(value);
  if (type_ == TFieldType::ftUnknown) type_ = type;
  bound_ = true;
}

void TParam::SetAsVariant(const Variant& value) {
  const DbValue v = ToDbValue(value);
  TFieldType type = type_;
  switch (value.Type()) {
    case VarType::Boolean:
      type = TFieldType::ftBoolean;
      break;
    case VarType::Integer:
    case VarType::Int64:
      type = TFieldType::ftInteger;
      break;
    case VarType::Double:
      type = TFieldType::ftFloat;
      break;
    case VarType::Currency:
      type = TFieldType::ftCurrency;
      break;
    case VarType::Date:
      type = TFieldType::ftDateTime;
      break;
    case VarType::String:
      type = TFieldType::ftString;
      break;
    default:
      break;
  }
  Assign(v, type);
}

DbValue TParam::BoundValue() const {
  if (type_ == TFieldType::ftDateTime) {
    if (const auto* d = std::get_if<double>(&value_)) return DbDateTime{*d};
    if (const auto* i = std::get_if<std::int64_t>(&value_)) return DbDateTime{static_cast<double>(*i)};
  }
  return value_;
}

// ---------------------------------------------------------------------------------------------
// Parameter names

std::vector<std::string> ParseParameterNames(std::string_view sql) {
  std::vector<std::string> names;
  const auto isNameChar = [](unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; };
  for (std::size_t i = 0; i < sql.size(); ++i) {
    const char c = sql[i];
    if (c == '\'' || c == '"' || c == '`' || c == '[') {
      const char close = c == '[' ? ']' : c;
      const std::size_t end = sql.find(close, i + 1);
      if (end == std::string_view::npos) break;
      i = end;
    } else if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
      const std::size_t end = sql.find('\n', i);
      if (end == std::string_view::npos) break;
      i = end;
    } else if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
      const std::size_t end = sql.find("*/", i + 2);
      if (end == std::string_view::npos) break;
      i = end + 1;
    } else if (c == ':') {
      if (i + 1 < sql.size() && sql[i + 1] == ':') {
        ++i;
        continue;
      }
      std::size_t end = i + 1;
      while (end < sql.size() && isNameChar(static_cast<unsigned char>(sql[end]))) ++end;
      if (end == i + 1) continue;
      const std::string name(sql.substr(i + 1, end - i - 1));
      bool known = false;
      for (const std::string& n : names) known = known || AnsiSameText(n, name);
      if (!known) names.push_back(name);
      i = end - 1;
    }
  }
  return names;
}

// ---------------------------------------------------------------------------------------------
// TQuery

TQuery::TQuery(std::string name, TDatabase& database) : TSqlDataSet(std::move(name), &database), sql_(*this) {}

TQuery::TQuery(std::string name, std::string_view aliasOrDirectory)
    : TSqlDataSet(std::move(name), nullptr),
      ownDatabase_(std::make_unique<TDatabase>(std::string(aliasOrDirectory))),
      sql_(*this) {
  SetDatabase(ownDatabase_.get());
}

TQuery::~TQuery() { Close(); }

std::string TQuery::Describe() const {
  return "query \"" + Name() + "\" of " + (Database() != nullptr ? Database()->Describe() : std::string("no database"));
}

void TQuery::SqlChanged() {
  Close();
  std::vector<TParam> updated;
  for (const std::string& name : ParseParameterNames(sql_.Text())) {
    TParam* old = FindParam(name);
    updated.push_back(old != nullptr ? *old : TParam(name, TFieldType::ftUnknown));
  }
  params_ = std::move(updated);
}

TParam& TQuery::Params(int index) {
  if (index < 0 || index >= ParamCount()) Fail("Parameter index " + std::to_string(index) + " out of range");
  return params_[static_cast<std::size_t>(index)];
}

TParam* TQuery::FindParam(std::string_view name) {
  for (TParam& param : params_)
    if (AnsiSameText(param.Name(), name)) return &param;
  return nullptr;
}

TParam& TQuery::ParamByName(std::string_view name) {
  if (TParam* param = FindParam(name)) return *param;
  Fail("Parameter \"" + std::string(name) + "\" not found");
}

std::string TQuery::SelectText() {
  const std::string text = sql_.Text();
  if (Trim(text).empty()) Fail("No SQL statement");
  return text;
}

std::string TQuery::FilteredText(const std::string& select, const std::string& condition) {
  // A trailing ";" would end the inner statement early.
  std::string inner(TrimRight(select));
  while (!inner.empty() && inner.back() == ';') inner.pop_back();
  return "SELECT * FROM (\r\n" + inner + "\r\n) WHERE " + condition;
}

void TQuery::BindParameters(sqlite3_stmt* statement, int count) {
  for (int i = 1; i <= count; ++i) {
    const char* raw = sqlite3_bind_parameter_name(statement, i);
    if (raw == nullptr || raw[0] != ':')
      Fail(std::string("Parameters are written \":Name\", not \"") + (raw != nullptr ? Utf8ToCp1251(raw) : "?") + "\"");
    const std::string name = Utf8ToCp1251(raw + 1);
    TParam* param = FindParam(name);
    if (param == nullptr) Fail("Parameter \"" + name + "\" not found");
    if (!param->Bound()) Fail("No value for parameter \"" + name + "\"");
    try {
      BindDbValue(statement, i, param->BoundValue());
    } catch (const Exception& e) {
      Fail("Parameter \"" + name + "\": " + e.Message());
    }
  }
}

void TQuery::AfterClose() noexcept {
  if (ownDatabase_) ownDatabase_->Close();
}

}  // namespace dz
