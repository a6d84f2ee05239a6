#include "db/paradox/ParadoxColumns.h"

#include <cmath>

#include "db/Schema.h"
#include "db/paradox/ParadoxTable.h"
#include "runtime/StrUtils.h"

namespace dz::paradox {
namespace {

// The declaration of a field with no column of that name in the library's schemas.
std::string_view NativeDeclaration(FieldCode code) {
  switch (code) {
    case FieldCode::Alpha:
      return "VARCHAR";
    case FieldCode::Date:
      return "DATE";
    case FieldCode::Short:
      return "SMALLINT";
    case FieldCode::Long:
    case FieldCode::AutoIncrement:
      return "INTEGER";
    case FieldCode::Currency:
      return "CURRENCY";
    case FieldCode::Number:
      return "REAL";
    case FieldCode::Bcd:
      return "NUMERIC";
    case FieldCode::Logical:
      return "BOOLEAN";
    case FieldCode::Memo:
      return "TEXT";
    case FieldCode::Time:
      return "TIME";
    case FieldCode::Timestamp:
      return "DATETIME";
    case FieldCode::Blob:
    case FieldCode::FormattedMemo:
    case FieldCode::Ole:
    case FieldCode::Graphic:
    case FieldCode::Bytes:
      return "BLOB";
  }
  return "BLOB";
}

std::string Declaration(const TableSchema* known, const Field& field) {
  if (known != nullptr)
    for (const ColumnSchema& column : known->columns)
      if (AnsiSameText(column.name, field.name)) return std::string(column.type);
  std::string declared(NativeDeclaration(field.code));
  if (field.code == FieldCode::Alpha) {
    declared += '(';
    declared += std::to_string(field.size);
    declared += ')';
  }
  return declared;
}

bool IsIntegral(TFieldType type) {
  return type == TFieldType::ftSmallint || type == TFieldType::ftInteger || type == TFieldType::ftLargeint ||
         type == TFieldType::ftBoolean;
}

}  // namespace

std::vector<std::string> ColumnDeclarations(const Header& header, std::string_view tableName) {
  const TableSchema* known = KnownTableSchema(tableName);
  std::vector<std::string> declarations;
  declarations.reserve(header.fields.size());
  for (const Field& field : header.fields) declarations.push_back(Declaration(known, field));
  return declarations;
}

Value SqlValue(TParadoxTable& table, const Field& field, TFieldType type, std::string_view record,
               std::int64_t position) {
  const int codePage = table.header().codePage;
  Value value = DecodeField(
      field, record.substr(static_cast<std::size_t>(field.offset), static_cast<std::size_t>(field.size)), codePage);
  switch (value.kind) {
    case Value::Kind::BlobRef:
      value.text = table.ReadBlob(field, value, position);
      value.kind = field.code == FieldCode::Memo ? Value::Kind::Text : Value::Kind::Blob;
      if (value.kind == Value::Kind::Text) value.text = TextToCp1251(value.text, codePage);
      break;
    case Value::Kind::Integer:
    case Value::Kind::Boolean:
      if (type == TFieldType::ftString) {
        value.text = std::to_string(value.integer);
        value.kind = Value::Kind::Text;
      }
      break;
    case Value::Kind::Float:
      // A column the schema declares integral gets whole numbers as integers, as SQLite's
      // column affinity would have stored them.
      if (IsIntegral(type) && std::isfinite(value.real) && value.real == std::trunc(value.real) &&
          std::fabs(value.real) < 9.0e18) {
        value.integer = static_cast<std::int64_t>(value.real);
        value.kind = Value::Kind::Integer;
      }
      break;
    default:
      break;
  }
  return value;
}

}  // namespace dz::paradox
