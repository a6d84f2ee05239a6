/*
 * Exercises Variant: arrays that keep their own bounds, conversion to each scalar type, numeric
 * comparison with an integer, and addition with its choice of result type. Raised runs an action
 * and returns the class name and message of any Exception it throws, so failures are checked by
 * exact text. Convert turns a To tag into the matching As... call, so one table can drive every
 * target type. Int64 and Cur build variants of those two types, Cur from a value scaled by 10000,
 * so Cur(25000) is 2.5.
 */
#include "runtime/Variant.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

// The class name and message of what `action` raised, or two empty strings.
template <class Action>
std::pair<std::string, std::string> Raised(Action action) {
  // Only Exception and what derives from it is caught. Anything else escapes and fails the test
  // outright.
  try {
    action();
  } catch (const Exception& e) {
    return {e.ClassName(), e.Message()};
  }
  // An empty pair means nothing was thrown, and it compares unequal to every expected class and
  // message.
  return {};
}

// One tag per As... method that Convert can call.
enum class To { Integer, Int64, Double, Currency, Boolean, Date, String };

// Results are discarded. Only whether and what the conversion throws matters to the error table.
void Convert(const Variant& v, To to) {
  switch (to) {
    case To::Integer:
      v.AsInteger();
      break;
    case To::Int64:
      v.AsInt64();
      break;
    case To::Double:
      v.AsDouble();
      break;
    case To::Currency:
      v.AsCurrency();
      break;
    case To::Boolean:
      v.AsBoolean();
      break;
    case To::Date:
      v.AsDateTime();
      break;
    case To::String:
      v.AsString();
      break;
  }
}

// Routes the value through the std::int64_t constructor, so even small numbers get type Int64
// rather than Integer.
Variant Int64(std::int64_t value) { return Variant(value); }
// The argument is already scaled by 10000: Cur(-12345) is -1.2345 and Cur(5) is 0.0005.
Variant Cur(std::int64_t scaled) { return Variant(Currency::FromScaled(scaled)); }

// ---- Arrays -------------------------------------------------------------------------------

TEST(VariantArray, KeepsItsOwnBoundsAndChecksEveryIndex) {
  // Bounds are inclusive: -2..1 holds four elements, each starting out Empty.
  Variant a = Variant::Array(-2, 1);
  EXPECT_TRUE(VarIsArray(a));
  EXPECT_EQ(a.Type(), VarType::Array);
  EXPECT_EQ(VarArrayLowBound(a, 1), -2);
  EXPECT_EQ(VarArrayHighBound(a, 1), 1);
  EXPECT_TRUE(VarIsEmpty(a[-2]));
  a[1] = "last";
  EXPECT_EQ(a[1].AsString(), "last");
  // Every index outside -2..1, the int extremes included, raises the same bad-index error with the
  // same text.
  for (int bad : {-3, 2, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(Raised([&] { a[bad]; }), std::make_pair(std::string("EVariantBadIndexError"),
                                                      std::string("Variant or safe array index out of bounds")))
        << bad;
  }
}

TEST(VariantArray, EmptyArraysAndBadBounds) {
  // A high bound one below the low bound makes a valid empty array. Going one further, as with (0,
  // -2), is refused at creation.
  const Variant empty = Variant::Array(0, -1);
  EXPECT_TRUE(VarIsArray(empty));
  EXPECT_EQ(VarArrayHighBound(empty, 1), -1);
  EXPECT_THROW(empty[0], EVariantBadIndexError);
  EXPECT_EQ(Raised([] { Variant::Array(0, -2); }), std::make_pair(std::string("EVariantArrayCreateError"),
                                                                  std::string("Error creating variant or safe array")));
  // Four bounds make two dimensions, and a reversed pair 5..3 in the second is refused like a bad
  // single pair.
  EXPECT_THROW(Variant::Array(0, 1, 5, 3), EVariantArrayCreateError);
  // ArrayOf numbers elements from the given low bound. Two elements starting at INT32_MAX would
  // need a high bound past the int range, but one element fits exactly.
  EXPECT_THROW(Variant::ArrayOf({Variant(1), Variant(2)}, INT32_MAX), EVariantArrayCreateError);
  EXPECT_EQ(VarArrayHighBound(Variant::ArrayOf({Variant(1)}, INT32_MAX), 1), INT32_MAX);
}

TEST(VariantArray, OperationsOnANonArrayAreInvalidArguments) {
  const std::pair<std::string, std::string> invalid("EVariantInvalidArgError", "Invalid argument");
  // Empty, Null, an integer and a string all raise the invalid-argument error for bounds and
  // indexing alike.
  for (const Variant& v : {Variant(), Variant::Null(), Variant(5), Variant("abc")}) {
    EXPECT_FALSE(VarIsArray(v));
    EXPECT_EQ(Raised([&] { VarArrayLowBound(v, 1); }), invalid);
    EXPECT_EQ(Raised([&] { VarArrayHighBound(v, 1); }), invalid);
    EXPECT_EQ(Raised([&] { v[0]; }), invalid);
  }
}

// A table [0..2, 0..3] as Delphi's two-dimensional arrays are used: rows of columns.
TEST(VariantArray, NestedArraysAnswerTheSecondDimension) {
  // The two-dimensional form nests: each of the three rows is itself an array 0..3, and dimension
  // 2's bounds are read from those rows.
  Variant table = Variant::Array(0, 2, 0, 3);
  EXPECT_EQ(VarArrayHighBound(table, 1), 2);
  EXPECT_EQ(VarArrayLowBound(table, 2), 0);
  EXPECT_EQ(VarArrayHighBound(table, 2), 3);
  table[2][1] = "104";
  // The stored string "104" equals the integer 104 because comparison with an integer is numeric.
  EXPECT_TRUE(table[2][1] == 104);
  EXPECT_THROW(table[3][0], EVariantBadIndexError);
  EXPECT_THROW(table[0][4], EVariantBadIndexError);
  // Beyond the nesting, or before dimension 1, is a bad index as for a SAFEARRAY.
  EXPECT_THROW(VarArrayLowBound(table, 3), EVariantBadIndexError);
  EXPECT_THROW(VarArrayLowBound(table, 0), EVariantBadIndexError);
  // An empty array has no element to look into, and a flat array has no second dimension. Both
  // raise bad index, not invalid argument.
  EXPECT_THROW(VarArrayHighBound(Variant::Array(0, -1), 2), EVariantBadIndexError);
  EXPECT_THROW(VarArrayHighBound(Variant::ArrayOf({Variant(1)}), 2), EVariantBadIndexError);
}

TEST(VariantArray, CopiesAreDeepAndMovesEmptyTheSource) {
  // original is [1, inner] with low bound 1, and the inner array is numbered from 5.
  Variant original = Variant::ArrayOf({Variant(1), Variant::ArrayOf({Variant("inner")}, 5)}, 1);
  Variant copy = original;
  // Writes through the copy, at both levels, must leave the original's elements as they were.
  copy[1] = 100;
  copy[2][5] = "changed";
  EXPECT_EQ(original[1].AsInteger(), 1);
  EXPECT_EQ(original[2][5].AsString(), "inner");
  Variant assigned;
  assigned = original;
  // Clearing the source's element after the assignment shows that assigned holds its own copy of
  // the inner array.
  original[2] = Variant();
  EXPECT_EQ(assigned[2][5].AsString(), "inner");
  Variant moved = std::move(assigned);
  // A moved-from Variant is left Empty, not holding a shared or half-moved array.
  EXPECT_TRUE(assigned.IsEmpty());
  EXPECT_EQ(moved[2].LowBound(), 5);
  moved = moved;  // self-assignment keeps the value
  EXPECT_EQ(moved[2][5].AsString(), "inner");
}

// Assigning an element of an array to the array itself frees the old array only after use.
TEST(VariantArray, AssigningAnElementToItsOwnArray) {
  Variant nest = Variant::ArrayOf({Variant::ArrayOf({Variant(7)})});
  // nest[0] refers into the array being replaced, so the assignment must read it before the old
  // array goes. The move below takes an element out of nest into nest itself.
  nest = nest[0];
  EXPECT_EQ(nest[0].AsInteger(), 7);
  nest = std::move(nest[0]);
  EXPECT_EQ(nest.AsInteger(), 7);
  Variant self = Variant::ArrayOf({Variant(1)});
  // Storing an array into its own element stores the array as it was before the store. So
  // self[0][0] is the old 1, not a loop back to self.
  self[0] = self;
  EXPECT_EQ(self[0][0].AsInteger(), 1);
}

// ---- Conversions --------------------------------------------------------------------------

struct IntegerCase {
  Variant value;
  std::int64_t expected;
};

// Halves round to even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2, and -2147483648.5 gives
// INT32_MIN. Currency 15001 is 1.5001, above the half, so it gives 2. True is -1. Strings may have
// spaces, a '$' hex prefix, ',' as the decimal point and an exponent.
TEST(VariantConversion, ToIntegerRoundsHalfToEven) {
  const IntegerCase cases[] = {
      {Variant(), 0},
      {Variant(true), -1},
      {Variant(false), 0},
      {Variant(-7), -7},
      {Int64(INT32_MAX), INT32_MAX},
      {Variant(2.5), 2},
      {Variant(3.5), 4},
      {Variant(-2.5), -2},
      {Variant(2.4999), 2},
      {Variant(-2147483648.5), INT32_MIN},
      {Cur(25000), 2},
      {Cur(35000), 4},
      {Cur(-5000), 0},
      {Cur(-15000), -2},
      {Cur(15001), 2},
      {Variant::FromDate(45000.75), 45001},
      {Variant(" 42 "), 42},
      {Variant("-0"), 0},
      {Variant("$1F"), 31},
      {Variant("2,5"), 2},
      {Variant("3,5"), 4},
      {Variant("1,5E3"), 1500},
  };
  for (const IntegerCase& c : cases) {
    EXPECT_EQ(c.value.AsInteger(), c.expected) << VarTypeName(c.value.Type()) << " " << c.expected;
    // Every case fits in 32 bits, so AsInteger and AsInt64 must agree on all of them.
    EXPECT_EQ(c.value.AsInt64(), c.expected) << VarTypeName(c.value.Type()) << " " << c.expected;
  }
  EXPECT_EQ(Int64(INT64_MIN).AsInt64(), INT64_MIN);
  EXPECT_EQ(Variant("9223372036854775807").AsInt64(), INT64_MAX);
  // Beyond the int range AsInt64 still reads exactly: the full INT64 extremes and 1e15 as a
  // double.
  EXPECT_EQ(Variant(1e15).AsInt64(), 1000000000000000);
}

struct DoubleCase {
  Variant value;
  double expected;
};

TEST(VariantConversion, ToDoubleAndDateTime) {
  const DoubleCase cases[] = {
      {Variant(), 0.0},         {Variant(true), -1.0},
      {Variant(12), 12.0},      {Int64(1), 1.0},
      {Variant(0.1), 0.1},      {Cur(-12345), -1.2345},
      {Variant("1,5"), 1.5},    {Variant(" -2,25 "), -2.25},
      {Variant("1E-3"), 0.001}, {Variant::FromDate(45000.5), 45000.5},
  };
  for (const DoubleCase& c : cases) {
    EXPECT_DOUBLE_EQ(c.value.AsDouble(), c.expected) << VarTypeName(c.value.Type());
    if (c.value.Type() != VarType::String) {
      // Strings are left out here; the two checks after the loop read strings as date texts,
      // "15.03.2023 12:00" being day 45000.5.
      EXPECT_DOUBLE_EQ(c.value.AsDateTime(), c.expected) << VarTypeName(c.value.Type());
    }
  }
  EXPECT_DOUBLE_EQ(Variant("15.03.2023 12:00").AsDateTime(), 45000.5);
  EXPECT_DOUBLE_EQ(Variant("15.03.2023").AsDateTime(), 45000.0);
}

TEST(VariantConversion, ToCurrencyRoundsAtTheFourthDecimal) {
  EXPECT_EQ(Variant(1.23445).AsCurrency().Scaled(), 12345);  // the double lies above the half
  EXPECT_EQ(Variant("0,00025").AsCurrency().Scaled(), 2);    // read in extended precision: the half, to even
  // Integers and True (-1) are scaled by 10000, and a Date's day fraction carries over: 1.5
  // becomes 15000.
  EXPECT_EQ(Variant(-3).AsCurrency().Scaled(), -30000);
  EXPECT_EQ(Variant(true).AsCurrency().Scaled(), -10000);
  EXPECT_EQ(Variant::FromDate(1.5).AsCurrency().Scaled(), 15000);
}

struct BooleanCase {
  Variant value;
  bool expected;
};

TEST(VariantConversion, ToBoolean) {
  // Nonzero numbers of any kind are true. Strings accept "true" or "false" in any case, and
  // otherwise are read as numbers, so "0,5" is true and " 0 " false.
  const BooleanCase cases[] = {
      {Variant(), false},    {Variant(true), true},   {Variant(0), false},       {Variant(2), true},
      {Int64(-1), true},     {Variant(0.0), false},   {Variant(0.25), true},     {Cur(0), false},
      {Cur(1), true},        {Variant("TRUE"), true}, {Variant("false"), false}, {Variant("tRuE"), true},
      {Variant("0"), false}, {Variant("-1"), true},   {Variant("0,5"), true},    {Variant(" 0 "), false},
  };
  for (const BooleanCase& c : cases) {
    EXPECT_EQ(c.value.AsBoolean(), c.expected) << VarTypeName(c.value.Type()) << " " << VarToStr(c.value);
  }
}

struct StringCase {
  Variant value;
  std::string expected;
};

TEST(VariantConversion, ToString) {
  // Numbers print with ',' as the decimal point and without trailing zeros, and a Date prints day,
  // month, year and time with seconds.
  const StringCase cases[] = {
      {Variant(), ""},
      {Variant(true), "True"},
      {Variant(false), "False"},
      {Variant(-15), "-15"},
      {Int64(9000000000), "9000000000"},
      {Variant(1.5), "1,5"},
      {Variant(-0.125), "-0,125"},
      {Cur(12345), "1,2345"},
      {Cur(-5000), "-0,5"},
      {Variant::FromDate(45000.5), "15.03.2023 12:00:00"},
      {Variant(std::string("Касса"_cp)), std::string("Касса"_cp)},
  };
  for (const StringCase& c : cases) {
    EXPECT_EQ(c.value.AsString(), c.expected) << VarTypeName(c.value.Type());
    EXPECT_EQ(VarToStr(c.value), c.expected) << VarTypeName(c.value.Type());
  }
  // VarToStr gives "" for Null, whereas AsString on Null raises a type-cast error in the failure
  // table below.
  EXPECT_EQ(VarToStr(Variant::Null()), "");
}

struct ErrorCase {
  Variant value;
  To to;
  const char* exception;
  const char* message;
};

TEST(VariantConversion, FailuresNameBothTypes) {
  const char* cast = "EVariantTypeCastError";
  const char* overflow = "EVariantOverflowError";
  const Variant array = Variant::Array(0, 1);
  // A wrong kind of value raises a type-cast error, and a number outside the target's range raises
  // an overflow. 2147483647.5 rounds to the even 2147483648, one past INT32_MAX. NaN counts as
  // overflow. "1.5" fails because ',' is the decimal separator. 1e15 exceeds what Currency holds
  // once scaled by 10000.
  const ErrorCase cases[] = {
      {Variant::Null(), To::Integer, cast, "Could not convert variant of type (Null) into type (Integer)"},
      {Variant::Null(), To::Double, cast, "Could not convert variant of type (Null) into type (Double)"},
      {Variant::Null(), To::Boolean, cast, "Could not convert variant of type (Null) into type (Boolean)"},
      {Variant::Null(), To::Date, cast, "Could not convert variant of type (Null) into type (Date)"},
      {Variant::Null(), To::String, cast, "Could not convert variant of type (Null) into type (String)"},
      {Variant("abc"), To::Integer, cast, "Could not convert variant of type (String) into type (Integer)"},
      {Variant("abc"), To::Int64, cast, "Could not convert variant of type (String) into type (Int64)"},
      {Variant("abc"), To::Double, cast, "Could not convert variant of type (String) into type (Double)"},
      {Variant("1.5"), To::Double, cast, "Could not convert variant of type (String) into type (Double)"},
      {Variant(""), To::Integer, cast, "Could not convert variant of type (String) into type (Integer)"},
      {Variant("abc"), To::Currency, cast, "Could not convert variant of type (String) into type (Currency)"},
      {Variant("yes"), To::Boolean, cast, "Could not convert variant of type (String) into type (Boolean)"},
      {Variant("31.02.2023"), To::Date, cast, "Could not convert variant of type (String) into type (Date)"},
      {array, To::Integer, cast, "Could not convert variant of type (Array Variant) into type (Integer)"},
      {array, To::String, cast, "Could not convert variant of type (Array Variant) into type (String)"},
      {array, To::Boolean, cast, "Could not convert variant of type (Array Variant) into type (Boolean)"},
      {Variant(3e9), To::Integer, overflow, "Overflow while converting variant of type (Double) into type (Integer)"},
      {Variant(2147483647.5), To::Integer, overflow,
       "Overflow while converting variant of type (Double) into type (Integer)"},
      {Int64(2147483648), To::Integer, overflow,
       "Overflow while converting variant of type (Int64) into type (Integer)"},
      {Variant(1e19), To::Int64, overflow, "Overflow while converting variant of type (Double) into type (Int64)"},
      {Variant(0.0 / 0.0), To::Int64, overflow, "Overflow while converting variant of type (Double) into type (Int64)"},
      {Variant("99999999999"), To::Integer, overflow,
       "Overflow while converting variant of type (String) into type (Integer)"},
      {Variant(1e15), To::Currency, overflow,
       "Overflow while converting variant of type (Double) into type (Currency)"},
      {Int64(1000000000000000), To::Currency, overflow,
       "Overflow while converting variant of type (Int64) into type (Currency)"},
      {Variant("1E400"), To::Double, overflow, "Overflow while converting variant of type (String) into type (Double)"},
  };
  for (const ErrorCase& c : cases) {
    // Structured binding over Raised's pair: an empty class name here means the conversion wrongly
    // succeeded.
    const auto [exception, message] = Raised([&] { Convert(c.value, c.to); });
    EXPECT_EQ(exception, c.exception) << c.message;
    EXPECT_EQ(message, c.message);
  }
}

TEST(VariantConversion, TypeNamesAreDelphis) {
  const std::pair<VarType, const char*> names[] = {
      {VarType::Empty, "Empty"},         {VarType::Null, "Null"},   {VarType::Boolean, "Boolean"},
      {VarType::Integer, "Integer"},     {VarType::Int64, "Int64"}, {VarType::Double, "Double"},
      {VarType::Currency, "Currency"},   {VarType::Date, "Date"},   {VarType::String, "String"},
      {VarType::Array, "Array Variant"},
  };
  // These names are the ones that appear inside the conversion and overflow messages above.
  for (const auto& [type, name] : names) EXPECT_STREQ(VarTypeName(type), name);
}

// ---- Comparison with an integer -------------------------------------------------------------

struct EqualsCase {
  Variant value;
  std::int64_t number;
  bool expected;
};

TEST(VariantEquals, ComparesNumerically) {
  // Empty equals 0 but Null equals nothing. True equals -1 only. An Int64 of 2^40 is not cut down
  // to 32 bits. Currency 30001 is 3.0001 and so not 3. Strings are read as numbers with ',' as the
  // decimal point.
  const EqualsCase cases[] = {
      {Variant(), 0, true},
      {Variant(), 3, false},
      {Variant::Null(), 0, false},
      {Variant(true), -1, true},
      {Variant(true), 1, false},
      {Variant(false), 0, true},
      {Variant(3), 3, true},
      {Int64(1LL << 40), 1, false},
      {Int64(INT64_MAX), INT64_MAX, true},
      {Variant(3.0), 3, true},
      {Variant(3.0000001), 3, false},
      {Cur(30000), 3, true},
      {Cur(30001), 3, false},
      {Variant::FromDate(45000), 45000, true},
      {Variant("3"), 3, true},
      {Variant(" 104 "), 104, true},
      {Variant("3,0"), 3, true},
      {Variant("3,5"), 3, false},
      {Variant("-3"), 3, false},
      // 2^63 - 1 is not a double: compared exactly, the nearest double (2^63) differs.
      {Variant(9223372036854775807.0), INT64_MAX, false},
  };
  for (const EqualsCase& c : cases) {
    EXPECT_EQ(VarEquals(c.value, c.number), c.expected) << VarTypeName(c.value.Type()) << " vs " << c.number;
  }
  // operator== with an integer gives the same answers as VarEquals.
  EXPECT_TRUE(Variant(0) == 0);
  EXPECT_FALSE(Variant(1) == 0);
}

TEST(VariantEquals, NonNumbersRaise) {
  // A string that is not a number fails as a conversion to Double, and so does an empty string. An
  // array raises invalid operation instead.
  EXPECT_EQ(Raised([] { VarEquals(Variant("abc"), 3); }),
            std::make_pair(std::string("EVariantTypeCastError"),
                           std::string("Could not convert variant of type (String) into type (Double)")));
  EXPECT_EQ(Raised([] { VarEquals(Variant(""), 0); }).first, "EVariantTypeCastError");
  EXPECT_EQ(Raised([] { VarEquals(Variant::Array(0, 0), 0); }),
            std::make_pair(std::string("EVariantInvalidOpError"), std::string("Invalid variant operation")));
}

// ---- Addition -----------------------------------------------------------------------------

struct SumCase {
  Variant left, right;
  VarType type;
  std::string text;
};

TEST(VariantAdd, ResultTypeAndValue) {
  // Two strings concatenate even when both look numeric ("1,5" + "2" = "1,52"). Empty beside a
  // string acts as "", and two Empties stay Empty. Null absorbs the other side. Integer overflow
  // widens to Int64, while True + 1 stays Integer 0. A string with a number becomes Double.
  // Currency wins over number and string, and Date plus number stays Date.
  const SumCase cases[] = {
      {Variant("7701234567"), Variant("/"), VarType::String, "7701234567/"},
      {Variant(""), Variant(""), VarType::String, ""},
      {Variant(), Variant("/"), VarType::String, "/"},
      {Variant("x"), Variant(), VarType::String, "x"},
      {Variant(), Variant(), VarType::Empty, ""},
      {Variant::Null(), Variant("/"), VarType::Null, ""},
      {Variant(5), Variant::Null(), VarType::Null, ""},
      {Variant(2), Variant(3), VarType::Integer, "5"},
      {Variant(INT32_MAX), Variant(1), VarType::Int64, "2147483648"},
      {Variant(INT32_MIN), Variant(-1), VarType::Int64, "-2147483649"},
      {Variant(true), Variant(1), VarType::Integer, "0"},
      {Int64(5), Variant(1), VarType::Int64, "6"},
      {Variant(1), Variant(0.5), VarType::Double, "1,5"},
      {Variant("1000"), Variant(1), VarType::Double, "1001"},
      {Variant(1), Variant("1000"), VarType::Double, "1001"},
      {Variant("1,5"), Variant("2"), VarType::String, "1,52"},
      {Cur(10000), Variant(0.5), VarType::Currency, "1,5"},
      {Variant(1), Cur(5), VarType::Currency, "1,0005"},
      {Variant("2,5"), Cur(10000), VarType::Currency, "3,5"},
      {Variant::FromDate(45000), Variant(0.5), VarType::Date, "15.03.2023 12:00:00"},
      {Variant(0.5), Variant::FromDate(45000), VarType::Date, "15.03.2023 12:00:00"},
  };
  for (const SumCase& c : cases) {
    const Variant sum = c.left + c.right;
    EXPECT_EQ(sum.Type(), c.type) << c.text;
    EXPECT_EQ(VarToStr(sum), c.text);
  }
  // Delphi's own example: 1 + 1234.5678 + '1000' is the real 2235.5678.
  const Variant mixed = Variant(1) + Variant(1234.5678) + Variant("1000");
  // Evaluated left to right: 1 + 1234.5678 is a Double, so "1000" is then read as a number rather
  // than appended.
  EXPECT_EQ(mixed.Type(), VarType::Double);
  EXPECT_DOUBLE_EQ(mixed.AsDouble(), 2235.5678);
}

TEST(VariantAdd, InnSlashKpp) {
  const Variant inn("7701234567"), kpp("770101001");
  // The string operands join as text. Empty on both sides still gives "/", but a Null anywhere in
  // the chain makes the whole result Null.
  EXPECT_EQ(VarToStr(inn + Variant("/") + kpp), "7701234567/770101001");
  EXPECT_EQ(VarToStr(Variant() + Variant("/") + Variant()), "/");
  EXPECT_TRUE((inn + Variant("/") + Variant::Null()).IsNull());
  // A host that answers with a number turns "/" into a number, which fails as in Delphi.
  EXPECT_EQ(Raised([] { Int64(7701234567) + Variant("/"); }),
            std::make_pair(std::string("EVariantTypeCastError"),
                           std::string("Could not convert variant of type (String) into type (Double)")));
}

TEST(VariantAdd, FailuresRaise) {
  // An array operand raises invalid operation even beside Null, which otherwise absorbs the other
  // side.
  EXPECT_EQ(Raised([] { Variant::Array(0, 0) + Variant(1); }),
            std::make_pair(std::string("EVariantInvalidOpError"), std::string("Invalid variant operation")));
  EXPECT_THROW(Variant::Null() + Variant::Array(0, 0), EVariantInvalidOpError);
  EXPECT_THROW(Variant("abc") + Variant(1), EVariantTypeCastError);
  // Int64 and Currency sums that pass the int64 range raise EIntOverflow rather than widening the
  // way Integer does.
  EXPECT_THROW(Int64(INT64_MAX) + Variant(1), EIntOverflow);
  EXPECT_THROW(Cur(INT64_MAX) + Cur(1), EIntOverflow);
}

}  // namespace
}  // namespace dz
