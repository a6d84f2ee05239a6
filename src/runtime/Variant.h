// Variant: Delphi's tagged value (OleVariant) with the conversions the library relies on.
// One-dimensional arrays of variants carry their own low and high bounds and may nest.
// Variants have value semantics: copying a variant copies its array.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Currency.h"
#include "runtime/DateTime.h"

namespace dz {

enum class VarType { Empty, Null, Boolean, Integer, Int64, Double, Currency, Date, String, Array };

// Delphi's name of a variant type, as used in conversion error messages ("Empty", "Null",
// "Boolean", "Integer", "Int64", "Double", "Currency", "Date", "String", "Array Variant").
const char* VarTypeName(VarType type);

class Variant {
 public:
  Variant() = default;  // Empty (Unassigned)
  Variant(bool value);
  Variant(int value);
  Variant(std::int64_t value);
  Variant(double value);
  Variant(Currency value);
  Variant(std::string value);  // CP1251
  Variant(std::string_view value);
  Variant(const char* value);

  static Variant Null();
  static Variant FromDate(TDateTime value);
  // An array with elements low..high, all Empty. Throws EVariantArrayCreateError when high < low - 1.
  static Variant Array(int low, int high);
  static Variant ArrayOf(std::vector<Variant> elements, int low = 0);

  Variant(const Variant& other);
  Variant(Variant&& other) noexcept;
  Variant& operator=(const Variant& other);
  Variant& operator=(Variant&& other) noexcept;
  ~Variant();

  VarType Type() const { return type_; }
  bool IsEmpty() const { return type_ == VarType::Empty; }
  bool IsNull() const { return type_ == VarType::Null; }
  bool IsArray() const { return type_ == VarType::Array; }

  // Array access. On a non-array these throw EVariantInvalidArgError; an index outside the
  // bounds throws EVariantBadIndexError.
  int LowBound() const;
  int HighBound() const;
  const Variant& operator[](int index) const;
  Variant& operator[](int index);

  // Delphi's variant conversions. A value that cannot be converted throws
  // EVariantTypeCastError "Could not convert variant of type (%s) into type (%s)"; a value
  // out of the target's range throws EVariantOverflowError. Empty converts to 0, false and
  // "" ; Null throws. Strings are read with the system format settings ("True"/"False" as
  // Booleans in any case, numbers with DecimalSeparator, date-times with StrToDateTime).
  std::int32_t AsInteger() const;
  std::int64_t AsInt64() const;
  double AsDouble() const;
  Currency AsCurrency() const;
  bool AsBoolean() const;
  TDateTime AsDateTime() const;
  std::string AsString() const;  // Booleans as "True"/"False", numbers with FloatToStr

 private:
  struct ArrayData;
  VarType type_ = VarType::Empty;
  union {
    bool bool_;
    std::int64_t int_;
    double double_;
    Currency currency_;
  };
  std::string string_;
  std::unique_ptr<ArrayData> array_;
};

bool VarIsArray(const Variant& v);
bool VarIsNull(const Variant& v);
bool VarIsEmpty(const Variant& v);
// dimension must be 1; arrays of arrays are nested variants. Non-arrays throw EVariantInvalidArgError.
int VarArrayLowBound(const Variant& v, int dimension);
int VarArrayHighBound(const Variant& v, int dimension);
// VarToStr: Null and Empty give "", everything else AsString().
std::string VarToStr(const Variant& v);

// The comparison "value = integer" of Delphi's variants: Empty compares as 0 (numerically),
// Null is unequal to everything, a string is converted to a number (EVariantTypeCastError
// when it is not one), a Boolean is -1 or 0, floating values compare numerically.
bool VarEquals(const Variant& value, std::int64_t number);
inline bool operator==(const Variant& value, int number) { return VarEquals(value, number); }

// Delphi's variant "+": two strings (or a string and Empty/Null handling as Delphi) are
// concatenated; a string and a number are added numerically when the string is a number.
// Null + anything is Null. Used for "INN/KPP" as hpINN + "/" + hpKPP.
Variant operator+(const Variant& left, const Variant& right);

}  // namespace dz
