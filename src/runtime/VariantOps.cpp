// The variant comparison with an integer and the variant "+".
#include "runtime/Variant.h"
#include "runtime/VariantInternal.h"

namespace dz {

namespace {

constexpr const char* kInvalidOp = "Invalid variant operation";

}  // namespace

bool VarEquals(const Variant& value, std::int64_t number) {
  switch (value.Type()) {
    case VarType::Null:
      return false;
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Int64:
      return value.AsInt64() == number;
    // A long double holds every Int64 and every double exactly, so these comparisons are exact.
    case VarType::Double:
    case VarType::Date:
      return static_cast<long double>(value.AsDouble()) == static_cast<long double>(number);
    case VarType::Currency: {
      const Currency c = value.AsCurrency();
      return c.Scaled() % Currency::kScale == 0 && c.Scaled() / Currency::kScale == number;
    }
    case VarType::String:
      return variant_detail::TextToNumber(VarToStr(value), VarType::Double) == static_cast<long double>(number);
    case VarType::Array:
      break;
  }
  throw EVariantInvalidOpError(kInvalidOp);
}

namespace {

bool Either(const Variant& left, const Variant& right, VarType type) {
  return left.Type() == type || right.Type() == type;
}

Variant AddIntegers(const Variant& left, const Variant& right) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(left.AsInt64(), right.AsInt64(), &sum)) throw EIntOverflow("Integer overflow");
  if (Either(left, right, VarType::Int64) || sum < INT32_MIN || sum > INT32_MAX) return Variant(sum);
  return Variant(static_cast<int>(sum));
}

}  // namespace

Variant operator+(const Variant& left, const Variant& right) {
  if (left.IsArray() || right.IsArray()) throw EVariantInvalidOpError(kInvalidOp);
  if (left.IsNull() || right.IsNull()) return Variant::Null();
  if (left.IsEmpty()) return right;
  if (right.IsEmpty()) return left;
  if (left.Type() == VarType::String && right.Type() == VarType::String) {
    return Variant(VarToStr(left) + VarToStr(right));
  }
  if (Either(left, right, VarType::Date)) return Variant::FromDate(left.AsDateTime() + right.AsDateTime());
  if (Either(left, right, VarType::Currency)) return Variant(left.AsCurrency() + right.AsCurrency());
  if (Either(left, right, VarType::Double) || Either(left, right, VarType::String)) {
    return Variant(left.AsDouble() + right.AsDouble());
  }
  return AddIntegers(left, right);
}

}  // namespace dz
