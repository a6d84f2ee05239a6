// Variant conversions to numbers, Booleans and date-times.
#include <cmath>
#include <limits>
#include <optional>

#include "runtime/Variant.h"
#include "runtime/VariantInternal.h"

namespace dz {

using variant_detail::ThrowCastError;
using variant_detail::ThrowOverflowError;

namespace {

// 2^63 as a long double: the first value beyond the Int64 range.
constexpr long double kInt64Limit = 9223372036854775808.0L;

// `value` rounded half to even (Delphi's Round) as an Int64, or the overflow error (rintl:
// nearbyintl's rounding without saving the floating-point environment per call).
std::int64_t RoundToInt64(long double value, VarType from, VarType to) {
  if (!std::isfinite(value)) ThrowOverflowError(from, to);
  const long double rounded = std::rintl(value);
  if (rounded >= kInt64Limit || rounded < -kInt64Limit) ThrowOverflowError(from, to);
  return static_cast<std::int64_t>(rounded);
}

// A currency's value rounded half to even to a whole number, in integer arithmetic.
std::int64_t RoundCurrency(Currency value) {
  const std::int64_t scaled = value.Scaled();
  std::int64_t whole = scaled / Currency::kScale;
  const std::int64_t rest = scaled % Currency::kScale;  // takes the sign of `scaled`
  const std::int64_t half = Currency::kScale / 2;
  if (rest > half || (rest == half && whole % 2 != 0)) ++whole;
  if (rest < -half || (rest == -half && whole % 2 != 0)) --whole;
  return whole;
}

std::int32_t CheckedInt32(std::int64_t value, VarType from) {
  if (value < INT32_MIN || value > INT32_MAX) ThrowOverflowError(from, VarType::Integer);
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::int64_t Variant::AsInt64() const {
  switch (type_) {
    case VarType::Empty:
      return 0;
    case VarType::Boolean:
      return bool_ ? -1 : 0;
    case VarType::Integer:
    case VarType::Int64:
      return int_;
    case VarType::Double:
    case VarType::Date:
      return RoundToInt64(double_, type_, VarType::Int64);
    case VarType::Currency:
      return RoundCurrency(currency_);
    case VarType::String: {
      std::int64_t exact = 0;
      if (variant_detail::TextToInt64(string_, exact)) return exact;
      return RoundToInt64(variant_detail::TextToNumber(string_, VarType::Int64), type_, VarType::Int64);
    }
    case VarType::Null:
    case VarType::Array:
      break;
  }
  ThrowCastError(type_, VarType::Int64);
}

std::int32_t Variant::AsInteger() const {
  switch (type_) {
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Integer:
    case VarType::Int64:
    case VarType::Currency:
      return CheckedInt32(AsInt64(), type_);
    case VarType::Double:
    case VarType::Date:
      return CheckedInt32(RoundToInt64(double_, type_, VarType::Integer), type_);
    case VarType::String: {
      std::int64_t exact = 0;
      if (variant_detail::TextToInt64(string_, exact)) return CheckedInt32(exact, type_);
      return CheckedInt32(
          RoundToInt64(variant_detail::TextToNumber(string_, VarType::Integer), type_, VarType::Integer), type_);
    }
    case VarType::Null:
    case VarType::Array:
      break;
  }
  ThrowCastError(type_, VarType::Integer);
}

std::optional<double> Variant::NumericValue() const {
  switch (type_) {
    case VarType::Empty:
      return 0.0;
    case VarType::Boolean:
      return bool_ ? -1.0 : 0.0;
    case VarType::Integer:
    case VarType::Int64:
      return static_cast<double>(int_);
    case VarType::Double:
    case VarType::Date:
      return double_;
    case VarType::Currency:
      return currency_.ToDouble();
    case VarType::String:
    case VarType::Null:
    case VarType::Array:
      break;
  }
  return std::nullopt;
}

double Variant::AsDouble() const {
  if (const std::optional<double> value = NumericValue()) return *value;
  if (type_ == VarType::String) {
    const long double value = variant_detail::TextToNumber(string_, VarType::Double);
    // A text beyond the range of a double is an overflow, not an infinity.
    if (std::fabs(value) > static_cast<long double>(std::numeric_limits<double>::max()))
      ThrowOverflowError(type_, VarType::Double);
    return static_cast<double>(value);
  }
  ThrowCastError(type_, VarType::Double);
}

Currency Variant::AsCurrency() const {
  long double value = 0;
  switch (type_) {
    case VarType::Empty:
      return Currency();
    case VarType::Boolean:
      return Currency::FromInteger(bool_ ? -1 : 0);
    case VarType::Currency:
      return currency_;
    case VarType::Integer:
    case VarType::Int64:
      // Integers beyond the currency range (about 9.2e14) overflow.
      if (int_ > INT64_MAX / Currency::kScale || int_ < INT64_MIN / Currency::kScale)
        ThrowOverflowError(type_, VarType::Currency);
      return Currency::FromInteger(int_);
    case VarType::Double:
    case VarType::Date:
      value = double_;
      break;
    case VarType::String:
      value = variant_detail::TextToNumber(string_, VarType::Currency);
      break;
    case VarType::Null:
    case VarType::Array:
      ThrowCastError(type_, VarType::Currency);
  }
  try {
    return Currency::FromExtended(value);
  } catch (const EConvertError&) {
    ThrowOverflowError(type_, VarType::Currency);
  }
}

bool Variant::AsBoolean() const {
  switch (type_) {
    case VarType::Empty:
      return false;
    case VarType::Boolean:
      return bool_;
    case VarType::Integer:
    case VarType::Int64:
      return int_ != 0;
    case VarType::Double:
    case VarType::Date:
      return double_ != 0.0;
    case VarType::Currency:
      return currency_.Scaled() != 0;
    case VarType::String:
      return variant_detail::TextToBoolean(string_);
    case VarType::Null:
    case VarType::Array:
      break;
  }
  ThrowCastError(type_, VarType::Boolean);
}

TDateTime Variant::AsDateTime() const {
  if (const std::optional<double> value = NumericValue()) return *value;
  if (type_ == VarType::String) return variant_detail::TextToDate(string_);
  ThrowCastError(type_, VarType::Date);
}

}  // namespace dz
