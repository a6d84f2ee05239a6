#include "platform/DynamicLibrary.h"

#include <gtest/gtest.h>

namespace dz {
namespace {

TEST(DynamicLibrary, LoadsBesideTheProgramByWindowsNameInAnyCase) {
  EXPECT_FALSE(IsModuleLoaded("SamplePlugin.dll"));
  auto library = DynamicLibrary::Load("SAMPLEPLUGIN.DLL");
  ASSERT_NE(library, nullptr);
  EXPECT_TRUE(IsModuleLoaded("sampleplugin.dll"));

  using Answer = int (*)();
  auto answer = reinterpret_cast<Answer>(library->Symbol("SampleAnswer"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer(), 42);
  EXPECT_EQ(library->Symbol("NoSuchExport"), nullptr);

  library.reset();
  EXPECT_FALSE(IsModuleLoaded("SamplePlugin.dll"));
}

TEST(DynamicLibrary, MissingLibraryGivesNull) {
  EXPECT_EQ(DynamicLibrary::Load("NoSuchLibrary.dll"), nullptr);
  EXPECT_FALSE(IsModuleLoaded("NoSuchLibrary.dll"));
}

}  // namespace
}  // namespace dz
