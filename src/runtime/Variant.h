// Variant: Delphi's tagged value (OleVariant) with the conversions the library relies on.
// One-dimensional arrays of variants carry their own low and high bounds and may nest; a
// two-dimensional Delphi array [l1..h1, l2..h2] is an array l1..h1 whose elements are arrays
// l2..h2 (see VarArrayLowBound for the second dimension).
// Variants have value semantics: copying a variant copies its array.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Currency.h"
#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"

namespace dz {

// Raised by an operator applied to variants it cannot combine (an array in "+" or "=").
DZ_EXCEPTION_CLASS(EVariantInvalidOpError, EVariantError);

enum class VarType { Empty, Null, Boolean, Integer, Int64, Double, Currency, Date, String, Array };

// Delphi's name of a variant type, as used in conversion error messages ("Empty", "Null",
// "Boolean", "Integer", "Int64", "Double", "Currency", "Date", "String", "Array Variant").
const char* VarTypeName(VarType type);

class Variant {
 public:
  Variant();  // Empty (Unassigned)
  Variant(bool value);
  Variant(int value);
  Variant(std::int64_t value);
  Variant(double value);
  Variant(Currency value);
  Variant(std::string value);  // CP1251
  Variant(std::string_view value);
  Variant(const char* value);  // nullptr gives ""

  static Variant Null();
  static Variant FromDate(TDateTime value);
  // An array with elements low..high, all Empty. Throws EVariantArrayCreateError when high < low - 1
  // (high = low - 1 is the empty array).
  static Variant Array(int low, int high);
  // Delphi's VarArrayCreate([low1, high1, low2, high2]) as nested arrays: elements low1..high1,
  // each an array low2..high2 of Empty. Same errors as Array(low, high).
  static Variant Array(int low1, int high1, int low2, int high2);
  // An array of the given elements whose first index is `low`. Throws EVariantArrayCreateError
  // when the last index would not fit an int.
  static Variant ArrayOf(std::vector<Variant> elements, int low = 0);

  Variant(const Variant& other);
  Variant(Variant&& other) noexcept;  // leaves `other` Empty
  Variant& operator=(const Variant& other);
  Variant& operator=(Variant&& other) noexcept;
  ~Variant();

  VarType Type() const { return type_; }
  bool IsEmpty() const { return type_ == VarType::Empty; }
  bool IsNull() const { return type_ == VarType::Null; }
  bool IsArray() const { return type_ == VarType::Array; }

  // Array access. On a non-array these throw EVariantInvalidArgError "Invalid argument"; an
  // index outside the bounds throws EVariantBadIndexError "Variant or safe array index out of
  // bounds". A reference stays valid until the array variant is assigned, moved or destroyed.
  int LowBound() const;
  int HighBound() const;
  const Variant& operator[](int index) const;
  Variant& operator[](int index);

  // Delphi's variant conversions. A value that cannot be converted throws
  // EVariantTypeCastError "Could not convert variant of type (%s) into type (%s)"; a value
  // out of the target's range throws EVariantOverflowError "Overflow while converting variant
  // of type (%s) into type (%s)". Empty converts to 0, false, date 0 and ""; Null and arrays
  // throw the cast error. Booleans are -1 (True) and 0 as numbers. Floating values round half
  // to even to integers. Strings are read with the system format settings: numbers with its
  // DecimalSeparator only (blanks around allowed, no thousands separators; an integer text is
  // read exactly, "$"/"0x" hex included), Booleans as "True"/"False" in any case or as a number
  // (non-zero is true), date-times with StrToDateTime.
  std::int32_t AsInteger() const;
  std::int64_t AsInt64() const;
  double AsDouble() const;
  Currency AsCurrency() const;
  bool AsBoolean() const;
  TDateTime AsDateTime() const;
  // Booleans as "True"/"False", integers with IntToStr, Double with FloatToStr, Currency with
  // CurrToStr, dates with DateTimeToStr (system format settings). Null throws the cast error.
  std::string AsString() const;

 private:
  struct ArrayData;
  const ArrayData& Items() const;  // throws EVariantInvalidArgError on a non-array
  ArrayData& Items();
  // The number of a numeric, Boolean, date or Empty value; nothing for strings, Null and arrays.
  std::optional<double> NumericValue() const;

  // Only the member of type_ is meaningful; the others stay zero.
  VarType type_ = VarType::Empty;
  bool bool_ = false;
  std::int64_t int_ = 0;  // Integer and Int64
  double double_ = 0;     // Double and Date
  Currency currency_;
  std::string string_;
  std::unique_ptr<ArrayData> array_;
};

bool VarIsArray(const Variant& v);
bool VarIsNull(const Variant& v);
bool VarIsEmpty(const Variant& v);
// Bounds of dimension `dimension` (from 1). Dimension 1 is the array's own; dimension d > 1
// is that of the nested array found by taking the element at the low bound d - 1 times, which
// is how a two-dimensional table built with Variant::Array(l1, h1, l2, h2) answers
// VarArrayHighBound(t, 2). A non-array throws EVariantInvalidArgError; a dimension below 1 or
// beyond the nesting (an empty array, or a first element that is not an array) throws
// EVariantBadIndexError.
int VarArrayLowBound(const Variant& v, int dimension);
int VarArrayHighBound(const Variant& v, int dimension);
// VarToStr: Null and Empty give "", everything else AsString().
std::string VarToStr(const Variant& v);

// The comparison "value = integer" of Delphi's variants: Empty compares as 0, Null is unequal
// to everything, a Boolean is -1 or 0, floating values, currency and dates compare exactly by
// their numeric value, a string is read as a number (EVariantTypeCastError "... (String) into
// type (Double)" when it is not one). An array throws EVariantInvalidOpError.
bool VarEquals(const Variant& value, std::int64_t number);
inline bool operator==(const Variant& value, int number) { return VarEquals(value, number); }

// Delphi's variant "+". Checked in this order: an array operand throws EVariantInvalidOpError
// "Invalid variant operation"; Null with anything is Null; Empty with x is x; two strings
// are concatenated. Otherwise the sum is numeric and its type is the first that applies:
// Date when either is a Date (a string operand read as a date-time), Currency when either is
// Currency, Double when either is Double or a string (the string read as a number, cast error
// when it is not one), Int64 when either is Int64, else Integer (Int64 when the sum leaves the
// Integer range). Booleans count as -1/0. An Int64 or Currency sum out of range throws EIntOverflow.
// Used for "INN/KPP" as hpINN + "/" + hpKPP.
Variant operator+(const Variant& left, const Variant& right);

}  // namespace dz
