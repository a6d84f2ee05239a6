// Releasing what crosses the host interface.
#include <gtest/gtest.h>

#include <string>

#include "dezedaza/dezedaza.h"

namespace {

// An array of [text, <the next level>, 7] nested `depth` levels deep.
void BuildNested(DzVariant& root, int depth) {
  DzVariant* level = &root;
  for (int i = 0; i < depth; ++i) {
    ASSERT_EQ(DzArrayNew(level, 0, 2), 0);
    DzVariant* elements = level->value.array.elements;
    const std::string text = "level " + std::to_string(i);
    elements[0].value.string = DzStringNew(text.data(), text.size());
    elements[0].type = DZ_VT_STRING;
    elements[2].type = DZ_VT_INTEGER;
    elements[2].value.integer = 7;
    level = &elements[1];
  }
}

// Every level is released (the leak checker of the sanitizer build would see one that is not)
// without a stack frame per level.
TEST(DzVariantClear, ReleasesArraysNestedAsDeepAsAHostMakesThem) {
  for (const int depth : {1, 2, 17, 300000}) {
    SCOPED_TRACE(depth);
    DzVariant root{};
    BuildNested(root, depth);
    DzVariantClear(&root);
    EXPECT_EQ(root.type, DZ_VT_EMPTY);
    EXPECT_EQ(root.value.array.elements, nullptr);
  }
}

TEST(DzVariantClear, ReleasesStringsErrorsAndEmptyArrays) {
  DzVariant values[4]{};
  values[0].value.string = DzStringNew("text", 4);
  values[0].type = DZ_VT_STRING;
  values[1].value.string = DzStringNew("failed", 6);
  values[1].type = DZ_VT_ERROR;
  ASSERT_EQ(DzArrayNew(&values[2], 5, 4), 0);
  values[3].type = DZ_VT_DOUBLE;
  values[3].value.real = 2.5;
  for (DzVariant& value : values) {
    DzVariantClear(&value);
    EXPECT_EQ(value.type, DZ_VT_EMPTY);
    EXPECT_EQ(value.value.int64, 0);
  }
  DzVariantClear(nullptr);
}

}  // namespace
