// The reference host's JSON values: what it turns into variants and what it refuses.
#include "HostValues.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "dezedaza/dezedaza.h"

namespace dzhost {
namespace {

using nlohmann::json;

const LibraryAllocator kAllocator{&DzStringNew, &DzArrayNew};

// A variant converted from JSON, released on every path.
struct Converted {
  Converted() = default;
  ~Converted() { DzVariantClear(&value); }
  Converted(const Converted&) = delete;
  Converted& operator=(const Converted&) = delete;
  DzVariant value{};
};

// `levels` arrays, one inside the other, around 1; with `wrapped`, each as {"$array": [...]}.
std::string NestedArrays(int levels, bool wrapped) {
  std::string text = "1";
  for (int i = 0; i < levels; ++i) text = wrapped ? R"({"$array": [)" + text + "]}" : "[" + text + "]";
  return text;
}

// The message of the runtime_error that converting `text` throws, or "" when it converts.
std::string ConversionError(const std::string& text) {
  Converted out;
  try {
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
    ToVariant(ParseJson(NestedArrays(DZ_MAX_VARIANT_DEPTH, wrapped), "ARGS"), kAllocator, deepest.value);
    const DzVariant* level = &deepest.value;
    for (int i = 0; i < DZ_MAX_VARIANT_DEPTH; ++i) {
      ASSERT_EQ(level->type, DZ_VT_ARRAY);
      ASSERT_EQ(level->value.array.high, 0);
      level = &level->value.array.elements[0];
    }
    EXPECT_EQ(level->type, DZ_VT_INTEGER);
    EXPECT_EQ(ConversionError(NestedArrays(DZ_MAX_VARIANT_DEPTH + 1, wrapped)), refused);
  }
}

// However deep the text, reading it stops at a bounded depth with an error naming the document.
TEST(HostValues, DocumentsNestedDeeperThanAnyValueAreRefusedAsTheyAreRead) {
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
    SCOPED_TRACE(c.text.substr(0, 12) + "... (" + std::to_string(c.text.size()) + " bytes)");
    try {
      ParseJson(c.text, "the host profile p.json");
      EXPECT_TRUE(c.accepted);
    } catch (const std::runtime_error& e) {
      EXPECT_FALSE(c.accepted);
      EXPECT_EQ(std::string(e.what()),
                "the host profile p.json nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    }
  }
}

TEST(HostValues, MessagesShowAValueWithoutPrintingAWholeDocument) {
  EXPECT_EQ(Shown(json::parse(R"("2026-02-31")")), R"("2026-02-31")");
  EXPECT_EQ(Shown(json::parse("1e300")), "1e+300");
  EXPECT_EQ(Shown(json::parse("[1, [2], 3]")), "an array of 3 elements");
  EXPECT_EQ(Shown(json::parse(R"({"$dat": 1, "x": {"y": [1]}})")), R"(an object with "$dat", "x")");
  EXPECT_EQ(Shown(json::object()), "an empty object");
  EXPECT_EQ(ConversionError(R"([{"$dat": "2026-01-01"}])"), R"(unknown value: an object with "$dat")");
}

}  // namespace
}  // namespace dzhost
