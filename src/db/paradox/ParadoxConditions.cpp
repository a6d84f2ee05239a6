#include "db/paradox/ParadoxConditions.h"

#include <sqlite3.h>

#include <cmath>
#include <optional>

#include "db/IsoDateTime.h"
#include "runtime/Cp1251.h"

namespace dz::paradox {
namespace {

// Date-times reach SQL as ISO text rounded to the millisecond: a record within two milliseconds
// of a bound is left for SQLite to decide.
constexpr double kDateTimeSlack = 2.0 / 86400000.0;

bool IsNumeric(FieldCode code) {
  switch (code) {
    case FieldCode::Short:
    case FieldCode::Long:
    case FieldCode::AutoIncrement:
    case FieldCode::Number:
    case FieldCode::Currency:
    case FieldCode::Logical:
      return true;
    default:
      return false;
  }
}

bool IsDateTime(FieldCode code) { return code == FieldCode::Date || code == FieldCode::Timestamp; }

bool Compare(double value, Comparison comparison, double bound, double slack) {
  switch (comparison) {
    case Comparison::Equal:
      return std::fabs(value - bound) <= slack;
    case Comparison::Less:
      return value < bound + slack;
    case Comparison::LessOrEqual:
      return value <= bound + slack;
    case Comparison::Greater:
      return value > bound - slack;
    case Comparison::GreaterOrEqual:
      return value >= bound - slack;
  }
  return true;
}

}  // namespace

std::optional<Comparison> TestableComparison(FieldCode code, unsigned char sqliteOperator) {
  const bool ordered = IsNumeric(code) || IsDateTime(code);
  switch (sqliteOperator) {
    case SQLITE_INDEX_CONSTRAINT_EQ:
      return ordered || code == FieldCode::Alpha ? std::optional(Comparison::Equal) : std::nullopt;
    case SQLITE_INDEX_CONSTRAINT_LT:
      return ordered ? std::optional(Comparison::Less) : std::nullopt;
    case SQLITE_INDEX_CONSTRAINT_LE:
      return ordered ? std::optional(Comparison::LessOrEqual) : std::nullopt;
    case SQLITE_INDEX_CONSTRAINT_GT:
      return ordered ? std::optional(Comparison::Greater) : std::nullopt;
    case SQLITE_INDEX_CONSTRAINT_GE:
      return ordered ? std::optional(Comparison::GreaterOrEqual) : std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<Condition> MakeCondition(const Field& field, int index, Comparison comparison, sqlite3_value* value) {
  Condition condition;
  condition.field = index;
  condition.comparison = comparison;
  const int type = sqlite3_value_type(value);
  if (IsNumeric(field.code)) {
    // A number against a number compares as numbers; text against a number column would go
    // through the column's affinity first.
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return std::nullopt;
    condition.number = sqlite3_value_double(value);
    return condition;
  }
  if (type != SQLITE_TEXT) return std::nullopt;
  const auto* utf8 = reinterpret_cast<const char*>(sqlite3_value_text(value));
  const std::string_view text(utf8 != nullptr ? utf8 : "", static_cast<std::size_t>(sqlite3_value_bytes(value)));
  if (IsDateTime(field.code)) {
    // ISO texts compare as the moments they name, but TDateTime runs backwards in the time of
    // day before 1899-12-30: bounds before it are left to SQLite.
    const std::optional<double> bound = IsoToDateTime(text);
    if (!bound || *bound < 0) return std::nullopt;
    condition.number = *bound;
    return condition;
  }
  condition.text = Utf8ToCp1251(text);
  return condition;
}

bool MayMatch(const std::vector<Condition>& conditions, const Header& header, std::string_view record) {
  for (const Condition& condition : conditions) {
    const Field& field = header.fields[static_cast<std::size_t>(condition.field)];
    const std::string_view bytes =
        record.substr(static_cast<std::size_t>(field.offset), static_cast<std::size_t>(field.size));
    const Value value = DecodeField(field, bytes, header.codePage);
    // A blank field is NULL, and no comparison with NULL is true.
    if (value.kind == Value::Kind::Null) return false;
    switch (value.kind) {
      case Value::Kind::Integer:
      case Value::Kind::Boolean:
        if (!Compare(static_cast<double>(value.integer), condition.comparison, condition.number, 0)) return false;
        break;
      case Value::Kind::Float:
        if (!Compare(value.real, condition.comparison, condition.number, 0)) return false;
        break;
      case Value::Kind::DateTime:
        if (value.real >= 0 && !Compare(value.real, condition.comparison, condition.number, kDateTimeSlack))
          return false;
        break;
      case Value::Kind::Text:
        if (value.text != condition.text) return false;
        break;
      default:
        break;
    }
  }
  return true;
}

KeyPlace PlaceOfKey(const std::vector<Condition>& conditions, const Header& header, std::string_view record) {
  KeyPlace place = KeyPlace::Within;
  std::optional<Value> key;
  for (const Condition& condition : conditions) {
    if (condition.field != 0) continue;
    if (!key) {
      const Field& field = header.fields.front();
      key = DecodeField(field, record.substr(0, static_cast<std::size_t>(field.size)), header.codePage);
    }
    double value = 0;
    double slack = 0;
    switch (key->kind) {
      case Value::Kind::Integer:
      case Value::Kind::Boolean:
        value = static_cast<double>(key->integer);
        break;
      case Value::Kind::Float:
        value = key->real;
        break;
      case Value::Kind::DateTime:
        // Before 1899-12-30 TDateTime does not grow with the moment it names.
        if (key->real < 0) return KeyPlace::Within;
        value = key->real;
        slack = kDateTimeSlack;
        break;
      default:
        return KeyPlace::Within;
    }
    const double bound = condition.number;
    switch (condition.comparison) {
      case Comparison::Equal:
        if (value > bound + slack) return KeyPlace::Above;
        if (value < bound - slack) place = KeyPlace::Below;
        break;
      case Comparison::Less:
        if (value >= bound + slack) return KeyPlace::Above;
        break;
      case Comparison::LessOrEqual:
        if (value > bound + slack) return KeyPlace::Above;
        break;
      case Comparison::Greater:
        if (value <= bound - slack) place = KeyPlace::Below;
        break;
      case Comparison::GreaterOrEqual:
        if (value < bound - slack) place = KeyPlace::Below;
        break;
    }
  }
  return place;
}

}  // namespace dz::paradox
