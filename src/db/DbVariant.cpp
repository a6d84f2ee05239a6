#include "db/DbVariant.h"

#include "runtime/Exceptions.h"

namespace dz {

DbValue ToDbValue(const Variant& value) {
  switch (value.Type()) {
    case VarType::Empty:
    case VarType::Null:
      return std::monostate{};
    case VarType::Boolean:
      return value.AsBoolean();
    case VarType::Integer:
    case VarType::Int64:
      return value.AsInt64();
    case VarType::Double:
      return value.AsDouble();
    case VarType::Currency:
      return value.AsCurrency().ToDouble();
    case VarType::Date:
      return DbDateTime{value.AsDateTime()};
    case VarType::String:
      return value.AsString();
    case VarType::Array:
      break;
  }
  throw EDatabaseError("An array cannot be a database value");
}

Variant ToVariant(const DbValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    if (*i >= INT32_MIN && *i <= INT32_MAX) return Variant(static_cast<int>(*i));
    return Variant(*i);
  }
  if (const auto* d = std::get_if<double>(&value)) return Variant(*d);
  if (const auto* b = std::get_if<bool>(&value)) return Variant(*b);
  if (const auto* s = std::get_if<std::string>(&value)) return Variant(*s);
  if (const auto* t = std::get_if<DbDateTime>(&value)) return Variant::FromDate(t->value);
  if (const auto* blob = std::get_if<DbBlob>(&value)) return Variant(blob->bytes);
  return Variant::Null();
}

}  // namespace dz
