// The reference host's JSON values: what it turns into variants and what it refuses.
#include "HostValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "dezedaza/dezedaza.h"

namespace dzhost {
namespace {

using nlohmann::json;

// ToVariant builds strings and arrays through the library's own DzStringNew and DzArrayNew.
const LibraryAllocator kAllocator{&DzStringNew, &DzArrayNew};

// A variant converted from JSON, released on every path.
struct Converted {
  Converted() = default;
  // Clearing in the destructor releases the variant even when ToVariant throws or an ASSERT
  // returns early. Copies are deleted because two copies would each clear the same contents.
  ~Converted() { DzVariantClear(&value); }
  Converted(const Converted&) = delete;
  Converted& operator=(const Converted&) = delete;
  // Zero-initialized, so the destructor has a defined variant to clear even if conversion throws
  // before writing it.
  DzVariant value{};
};

// `levels` arrays, one inside the other, around 1; with `wrapped`, each as {"$array": [...]}.
std::string NestedArrays(int levels, bool wrapped) {
  std::string text = "1";
  // Each pass wraps the text built so far, so 2 levels give [[1]] plain, or {"$array": [{"$array":
  // [1]}]} wrapped.
  for (int i = 0; i < levels; ++i) text = wrapped ? R"({"$array": [)" + text + "]}" : "[" + text + "]";
  return text;
}

// The message of the runtime_error that converting `text` throws, or "" when it converts.
std::string ConversionError(const std::string& text) {
  Converted out;
  try {
    // "ARGS" is the name the parser puts into its messages; on a throw, the destructor of out
    // still releases whatever was built.
    ToVariant(ParseJson(text, "ARGS"), kAllocator, out.value);
    return "";
  } catch (const std::runtime_error& e) {
    return e.what();
  }
}

TEST(HostValues, ArraysNestAsDeepAsTheLibraryAcceptsAndNoDeeper) {
  const std::string refused = "arrays nested deeper than 16 levels, the library's limit";
  for (const bool wrapped : {false, true}) {
    SCOPED_TRACE(wrapped ? "{\"$array\": ...}" : "[...]");
    Converted deepest;
    // Exactly DZ_MAX_VARIANT_DEPTH levels must convert in both spellings.
    ToVariant(ParseJson(NestedArrays(DZ_MAX_VARIANT_DEPTH, wrapped), "ARGS"), kAllocator, deepest.value);
    const DzVariant* level = &deepest.value;
    // Each level has to be a one-element array (high 0) whose single element is the next level,
    // with the integer at the bottom.
    for (int i = 0; i < DZ_MAX_VARIANT_DEPTH; ++i) {
      ASSERT_EQ(level->type, DZ_VT_ARRAY);
      ASSERT_EQ(level->value.array.high, 0);
      level = &level->value.array.elements[0];
    }
    EXPECT_EQ(level->type, DZ_VT_INTEGER);
    // One level more is refused with the same message whichever spelling is used.
    EXPECT_EQ(ConversionError(NestedArrays(DZ_MAX_VARIANT_DEPTH + 1, wrapped)), refused);
  }
}

// However deep the text, reading it stops at a bounded depth with an error naming the document.
TEST(HostValues, DocumentsNestedDeeperThanAnyValueAreRefusedAsTheyAreRead) {
  // Exactly kMaxJsonDepth brackets parse and one more does not. Then 20000 nested arrays, and
  // 20000 objects built from repeated {"a": around 1, must both be refused with the depth error.
  struct Case {
    std::string text;
    bool accepted;
  } cases[] = {
      {std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']'), true},
      {std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']'), false},
      {std::string(20000, '[') + std::string(20000, ']'), false},
      {[] {
         std::string text;
         for (int i = 0; i < 20000; ++i) text += R"({"a":)";
         return text + "1" + std::string(20000, '}');
       }(),
       false},
  };
  for (const Case& c : cases) {
    // The trace shows only the first 12 characters and the size, not texts of up to about 100000
    // bytes.
    SCOPED_TRACE(c.text.substr(0, 12) + "... (" + std::to_string(c.text.size()) + " bytes)");
    try {
      ParseJson(c.text, "the host profile p.json");
      EXPECT_TRUE(c.accepted);
    } catch (const std::runtime_error& e) {
      EXPECT_FALSE(c.accepted);
      // The message names the document by the label given to ParseJson.
      EXPECT_EQ(std::string(e.what()),
                "the host profile p.json nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
  }
}

// A value at the edge of its variant converts exactly; one past it is an error that names it,
// never a wrapped, saturated or shifted value.
TEST(HostValues, ValuesAtTheLimitsConvertAndValuesPastThemAreRefused) {
  // Rows share their columns by type: 2147483648 no longer fits 32 bits and becomes an INT64. For
  // arrays the high bound is low + count − 1: low 2147483646 with 2 elements gives 2147483647, and
  // an empty array at −2147483647 gives INT32_MIN. Low 2147483647 with 2 elements, or INT32_MIN
  // with none, would need a bound outside 32 bits and is refused.
  struct Case {
    const char* json;
    int type;              // of the variant, when it converts
    std::int64_t integer;  // integer, int64, currency (scaled) or array low bound
    // Dates count days from 1899-12-30, so noon on that day is 0.5 and 2024-02-29 is 45351.
    // Currency is scaled by 10000: 12.34 becomes 123400, while 922337203685478 × 10000 passes
    // INT64_MAX and is refused.
    double real;           // date, or array high bound
    std::string error;     // when it does not convert
  } cases[] = {
      {"2147483647", DZ_VT_INTEGER, 2147483647, 0, ""},
      {"-2147483648", DZ_VT_INTEGER, INT32_MIN, 0, ""},
      {"2147483648", DZ_VT_INT64, 2147483648LL, 0, ""},
      {"9223372036854775807", DZ_VT_INT64, INT64_MAX, 0, ""},
      {"-9223372036854775808", DZ_VT_INT64, INT64_MIN, 0, ""},
      {"9223372036854775808", 0, 0, 0,
       "ARGS: the integer 9223372036854775808 is outside -9223372036854775808 to 9223372036854775807"},
      {"18446744073709551616", 0, 0, 0,
       "ARGS: the integer 18446744073709551616 is outside -9223372036854775808 to 9223372036854775807"},
      {"-9223372036854775809", 0, 0, 0,
       "ARGS: the integer -9223372036854775809 is outside -9223372036854775808 to 9223372036854775807"},
      {R"({"$array": [1, 2], "$low": 2147483646})", DZ_VT_ARRAY, 2147483646, 2147483647, ""},
      {R"({"$array": [1], "$low": -2147483648})", DZ_VT_ARRAY, INT32_MIN, INT32_MIN, ""},
      {R"({"$array": [], "$low": -2147483647})", DZ_VT_ARRAY, -2147483647, INT32_MIN, ""},
      {R"({"$array": [1, 2], "$low": 2147483647})", 0, 0, 0,
       "\"$low\" 2147483647 leaves no 32-bit bounds for 2 elements"},
      {R"({"$array": [], "$low": -2147483648})", 0, 0, 0,
       "\"$low\" -2147483648 leaves no 32-bit bounds for 0 elements"},
      {R"({"$array": [1], "$low": 2147483648})", 0, 0, 0,
       "\"$low\" must be an integer from -2147483648 to 2147483647: 2147483648"},
      {R"({"$array": [1], "$low": -9223372036854775808})", 0, 0, 0,
       "\"$low\" must be an integer from -2147483648 to 2147483647: -9223372036854775808"},
      {R"({"$array": [1], "$low": 1.5})", 0, 0, 0, "\"$low\" must be an integer from -2147483648 to 2147483647: 1.5"},
      {R"({"$array": [1], "$low": "1"})", 0, 0, 0, "\"$low\" must be an integer from -2147483648 to 2147483647: \"1\""},
      {R"({"$date": "2024-02-29"})", DZ_VT_DATE, 0, 45351, ""},
      {R"({"$date": "1899-12-30T12:00:00"})", DZ_VT_DATE, 0, 0.5, ""},
      {R"({"$date": "9999-12-31"})", DZ_VT_DATE, 0, 2958465, ""},
      {R"({"$date": "2026-02-31"})", 0, 0, 0,
       "not a date-time: \"2026-02-31\" (YYYY-MM-DD[THH:MM[:SS[.mmm]]] of a day and a time that exist, years 0001 to "
       "9999)"},
      {R"({"$date": "2147483647-01-01"})", 0, 0, 0,
       "not a date-time: \"2147483647-01-01\" (YYYY-MM-DD[THH:MM[:SS[.mmm]]] of a day and a time that exist, years "
       "0001 to 9999)"},
      {R"({"$date": "0000-12-31"})", 0, 0, 0,
       "not a date-time: \"0000-12-31\" (YYYY-MM-DD[THH:MM[:SS[.mmm]]] of a day and a time that exist, years 0001 to "
       "9999)"},
      {R"({"$date": "2026-01-01T24:00:00"})", 0, 0, 0,
       "not a date-time: \"2026-01-01T24:00:00\" (YYYY-MM-DD[THH:MM[:SS[.mmm]]] of a day and a time that exist, years "
       "0001 to 9999)"},
      {R"({"$date": 20260101})", 0, 0, 0, "\"$date\" must be a text \"YYYY-MM-DDTHH:MM:SS\": 20260101"},
      {R"({"$currency": 12.34})", DZ_VT_CURRENCY, 123400, 0, ""},
      {R"({"$currency": -7})", DZ_VT_CURRENCY, -70000, 0, ""},
      {R"({"$currency": 922337203685477})", DZ_VT_CURRENCY, 9223372036854770000LL, 0, ""},
      {R"({"$currency": 1e300})", 0, 0, 0,
       "\"$currency\" 1e+300 is outside -922337203685477.5808 to 922337203685477.5807"},
      {R"({"$currency": -1e300})", 0, 0, 0,
       "\"$currency\" -1e+300 is outside -922337203685477.5808 to 922337203685477.5807"},
      {R"({"$currency": 922337203685478})", 0, 0, 0,
       "\"$currency\" 922337203685478 is outside -922337203685477.5808 to 922337203685477.5807"},
      {R"({"$currency": "12.34"})", 0, 0, 0, "\"$currency\" must be a number: \"12.34\""},
      {R"({"$error": 5})", 0, 0, 0, "\"$error\" must be a text: 5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    Converted out;
    try {
      ToVariant(ParseJson(c.json, "ARGS"), kAllocator, out.value);
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
      continue;
    }
    // A row that expects an error but converts fails here.
    ASSERT_EQ(c.error, "") << "converted";
    ASSERT_EQ(out.value.type, c.type);
    switch (c.type) {
      case DZ_VT_INTEGER:
        EXPECT_EQ(out.value.value.integer, c.integer);
        break;
      case DZ_VT_INT64:
        EXPECT_EQ(out.value.value.int64, c.integer);
        break;
      case DZ_VT_CURRENCY:
        EXPECT_EQ(out.value.value.currency, c.integer);
        break;
      case DZ_VT_DATE:
        // Compared as doubles because a date can carry a fraction of a day.
        EXPECT_DOUBLE_EQ(out.value.value.real, c.real);
        break;
      case DZ_VT_ARRAY:
        EXPECT_EQ(out.value.value.array.low, c.integer);
        // The high bound is kept in the double column, which holds every 32-bit value exactly.
        EXPECT_EQ(out.value.value.array.high, c.real);
        break;
    }
  }
}

TEST(HostValues, APaymentKindListIsReadFromCodesOrCodeAndByteObjects) {
  const std::vector<DzPaymentKind> kinds =
      ReadPaymentKinds(json::parse(R"([0, -3, 2147483647, {"code": 104, "byte": 255}, {"code": -2147483648}])"));
  ASSERT_EQ(kinds.size(), 5u);
  // A bare code, or an object without "byte", gets byte 0.
  const std::pair<int32_t, int> expected[] = {{0, 0}, {-3, 0}, {INT32_MAX, 0}, {104, 255}, {INT32_MIN, 0}};
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(kinds[i].code, expected[i].first) << i;
    EXPECT_EQ(kinds[i].byteValue, expected[i].second) << i;
  }
  // An empty array is an empty list, not an error.
  EXPECT_TRUE(ReadPaymentKinds(json::array()).empty());

  // Refused: a top level that is not an array, a code past 32 bits, 1.0 because it is not an
  // integer, a string, an object without "code", and bytes outside 0..255. Each message shows the
  // value as Shown does, with object keys listed in order ("byte" before "code").
  const std::pair<const char*, std::string> refused[] = {
      {"4096", "a payment kind list is a JSON array, not 4096"},
      {R"({"0": 1})", R"(a payment kind list is a JSON array, not an object with "0")"},
      {"[2147483648]", R"(a payment kind is a 32-bit code or {"code": code, "byte": 0..255}, not 2147483648)"},
      {"[1.0]", R"(a payment kind is a 32-bit code or {"code": code, "byte": 0..255}, not 1.0)"},
      {R"(["1"])", R"(a payment kind is a 32-bit code or {"code": code, "byte": 0..255}, not "1")"},
      {R"([{"byte": 1}])",
       R"(a payment kind is a 32-bit code or {"code": code, "byte": 0..255}, not an object with "byte")"},
      {R"([{"code": 1, "byte": -1}])",
       R"(a payment kind is a 32-bit code or {"code": code, "byte": 0..255}, not an object with "byte", "code")"},
      {R"([{"code": 1, "byte": 256}])",
       R"(a payment kind is a 32-bit code or {"code": code, "byte": 0..255}, not an object with "byte", "code")"},
  };
  for (const auto& [text, error] : refused) {
    try {
      ReadPaymentKinds(json::parse(text));
      // Getting here means nothing was thrown, so the row counts as a failure.
      ADD_FAILURE() << text;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), error) << text;
    }
  }
}

TEST(HostValues, MessagesShowAValueWithoutPrintingAWholeDocument) {
  // Strings keep their quotes, numbers print in the library's form (1e300 as 1e+300), arrays show
  // only a count and objects only their top-level keys.
  EXPECT_EQ(Shown(json::parse(R"("2026-02-31")")), R"("2026-02-31")");
  EXPECT_EQ(Shown(json::parse("1e300")), "1e+300");
  EXPECT_EQ(Shown(json::parse("[1, [2], 3]")), "an array of 3 elements");
  EXPECT_EQ(Shown(json::parse(R"({"$dat": 1, "x": {"y": [1]}})")), R"(an object with "$dat", "x")");
  EXPECT_EQ(Shown(json::object()), "an empty object");
  // The misspelled key "$dat" inside an array element is reported as an unknown value, shown by
  // its keys.
  EXPECT_EQ(ConversionError(R"([{"$dat": "2026-01-01"}])"), R"(unknown value: an object with "$dat")");
}

}  // namespace
}  // namespace dzhost
