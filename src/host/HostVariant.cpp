#include "host/HostVariant.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/Exceptions.h"

namespace dz {
namespace {

std::string HostText(const DzString& text) {
  return text.data == nullptr ? std::string() : std::string(text.data, text.length);
}

Variant FromHost(const DzVariant& value, int depth) {
  switch (value.type) {
    case DZ_VT_EMPTY:
      return {};
    case DZ_VT_NULL:
      return Variant::Null();
    case DZ_VT_BOOLEAN:
      return Variant(value.value.boolean != 0);
    case DZ_VT_INTEGER:
      return Variant(static_cast<int>(value.value.integer));
    case DZ_VT_INT64:
      return Variant(static_cast<std::int64_t>(value.value.int64));
    case DZ_VT_DOUBLE:
      return Variant(value.value.real);
    case DZ_VT_CURRENCY:
      return Variant(Currency::FromScaled(value.value.currency));
    case DZ_VT_DATE:
      return Variant::FromDate(value.value.real);
    case DZ_VT_STRING:
      return Variant(HostText(value.value.string));
    case DZ_VT_ERROR:
      throw Exception(HostText(value.value.string));
    case DZ_VT_ARRAY: {
      if (depth >= kMaxHostVariantDepth) throw EVariantError("Variant arrays nested too deeply");
      const DzVarArray& array = value.value.array;
      const long long count = static_cast<long long>(array.high) - array.low + 1;
      if (count < 0 || (count > 0 && array.elements == nullptr))
        throw EVariantArrayCreateError("Error creating variant or safe array");
      std::vector<Variant> elements;
      elements.reserve(static_cast<std::size_t>(count));
      for (long long i = 0; i < count; ++i) elements.push_back(FromHost(array.elements[i], depth + 1));
      return Variant::ArrayOf(std::move(elements), array.low);
    }
    case DZ_VT_PAYMENT_KINDS:
      throw EVariantError("A payment kind list (DZ_VT_PAYMENT_KINDS) answers host parameter 57 only");
    default:
      throw EVariantError("Unknown variant type " + std::to_string(value.type));
  }
}

}  // namespace

std::string HostVariantTypeName(int type) {
  static constexpr const char* kNames[] = {
      "DZ_VT_EMPTY",    "DZ_VT_NULL", "DZ_VT_BOOLEAN", "DZ_VT_INTEGER", "DZ_VT_INT64", "DZ_VT_DOUBLE",
      "DZ_VT_CURRENCY", "DZ_VT_DATE", "DZ_VT_STRING",  "DZ_VT_ARRAY",   "DZ_VT_ERROR", "DZ_VT_PAYMENT_KINDS",
  };
  if (type >= 0 && type < static_cast<int>(std::size(kNames))) return kNames[type];
  return "type " + std::to_string(type);
}

Variant FromHostVariant(const DzVariant& value) { return FromHost(value, 0); }

DzString ToHostString(std::string_view text) {
  DzString out = DzStringNew(text.data(), text.size());
  if (out.data == nullptr) throw EOutOfMemory("Out of memory");
  return out;
}

void AssignHostString(DzString& target, std::string_view text) {
  DzString fresh = ToHostString(text);
  DzStringFree(&target);
  target = fresh;
}

void ToHostVariant(const Variant& value, DzVariant& out) {
  std::memset(&out, 0, sizeof out);
  switch (value.Type()) {
    case VarType::Empty:
      out.type = DZ_VT_EMPTY;
      break;
    case VarType::Null:
      out.type = DZ_VT_NULL;
      break;
    case VarType::Boolean:
      out.type = DZ_VT_BOOLEAN;
      out.value.boolean = value.AsBoolean() ? 1 : 0;
      break;
    case VarType::Integer:
      out.type = DZ_VT_INTEGER;
      out.value.integer = value.AsInteger();
      break;
    case VarType::Int64:
      out.type = DZ_VT_INT64;
      out.value.int64 = value.AsInt64();
      break;
    case VarType::Double:
      out.type = DZ_VT_DOUBLE;
      out.value.real = value.AsDouble();
      break;
    case VarType::Currency:
      out.type = DZ_VT_CURRENCY;
      out.value.currency = value.AsCurrency().Scaled();
      break;
    case VarType::Date:
      out.type = DZ_VT_DATE;
      out.value.real = value.AsDateTime();
      break;
    case VarType::String:
      out.value.string = ToHostString(value.AsString());
      out.type = DZ_VT_STRING;
      break;
    case VarType::Array: {
      if (DzArrayNew(&out, value.LowBound(), value.HighBound()) != 0) throw EOutOfMemory("Out of memory");
      DzVariant* elements = out.value.array.elements;
      for (int i = value.LowBound(), n = 0; i <= value.HighBound(); ++i, ++n) {
        try {
          ToHostVariant(value[i], elements[n]);
        } catch (...) {
          DzVariantClear(&out);
          throw;
        }
      }
      break;
    }
  }
}

}  // namespace dz
