// Variant conversions to and from text, with the system format settings.
#include "runtime/DateTime.h"
#include "runtime/Format.h"
#include "runtime/StrUtils.h"
#include "runtime/Variant.h"
#include "runtime/VariantInternal.h"

namespace dz {

namespace variant_detail {

long double TextToNumber(std::string_view text, VarType target) {
  long double value = 0;
  if (!TryStrToFloat(text, value, SystemFormatSettings())) ThrowCastError(VarType::String, target);
  return value;
}

bool TextToInt64(std::string_view text, std::int64_t& result) {
  try {
    result = StrToInt64(text);
    return true;
  } catch (const EConvertError&) {
    return false;
  }
}

bool TextToBoolean(std::string_view text) {
  if (SameText(text, "True")) return true;
  if (SameText(text, "False")) return false;
  long double value = 0;
  if (!TryStrToFloat(text, value, SystemFormatSettings())) ThrowCastError(VarType::String, VarType::Boolean);
  return value != 0;
}

TDateTime TextToDate(std::string_view text) {
  TDateTime value = 0;
  if (!TryStrToDateTime(text, value, SystemFormatSettings())) ThrowCastError(VarType::String, VarType::Date);
  return value;
}

}  // namespace variant_detail

std::string Variant::AsString() const {
  switch (type_) {
    case VarType::Empty:
      return std::string();
    case VarType::Boolean:
      return bool_ ? "True" : "False";
    case VarType::Integer:
    case VarType::Int64:
      return IntToStr(int_);
    case VarType::Double:
      return FloatToStr(double_);
    case VarType::Currency:
      return CurrToStr(currency_);
    case VarType::Date:
      return DateTimeToStr(double_);
    case VarType::String:
      return string_;
    case VarType::Null:
    case VarType::Array:
      break;
  }
  variant_detail::ThrowCastError(type_, VarType::String);
}

std::string VarToStr(const Variant& v) {
  if (v.IsNull() || v.IsEmpty()) return std::string();
  return v.AsString();
}

}  // namespace dz
