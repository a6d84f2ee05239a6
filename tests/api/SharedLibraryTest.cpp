// The library as a host sees it: libdezedaza.so loaded with dlopen, called through the C ABI.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "LibraryExports.h"
#include "dezedaza/dezedaza.h"
#include "runtime/Cp1251.h"
#include "support/TempDirectory.h"

namespace {

struct Library : dzhost::LibraryExports {
  void* handle = nullptr;
};

Library lib;
int paramCalls = 0;

void DZ_CALL AnswerParam(DzVariant* value, int32_t id, int32_t) {
  ++paramCalls;
  if (id == 56) {  // fail the way a host does: with a message
    const char* message = "no reports type";
    value->value.string = lib.stringNew(message, std::strlen(message));
    value->type = DZ_VT_ERROR;
  } else if (id == 9) {
    value->type = DZ_VT_INTEGER;
    value->value.integer = 2;
  }
}

class SharedLibraryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    lib.handle = dlopen(DZ_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib.handle, nullptr) << dlerror();
    missing_ = dzhost::BindExports([](const char* name) { return dlsym(lib.handle, name); }, lib);
  }
  static void TearDownTestSuite() {
    if (lib.handle != nullptr) dlclose(lib.handle);
  }

  static inline const char* missing_ = nullptr;  // the first export the library lacks

  std::string Text(const DzString& s) { return dz::Cp1251ToUtf8(std::string(s.data, s.length)); }

  dz::test::TempDirectory root_;
  dz::test::ScopedEnv drives_{"DEZEDAZA_DRIVES", root_.path()};
};

TEST_F(SharedLibraryTest, ExportsTheHostInterfaceOnly) {
  EXPECT_EQ(missing_, nullptr);
  EXPECT_NE(lib.initReports, nullptr);
  EXPECT_NE(lib.getReports, nullptr);
  EXPECT_NE(lib.updateVidOpl, nullptr);
  EXPECT_EQ(
      dlsym(lib.handle, "_ZN2dz6FormatESt17basic_string_viewIcSt11char_traitsIcEESt16initializer_listINS_9FormatArgEE"),
      nullptr);
}

TEST_F(SharedLibraryTest, InitialisesAndAnswersReportRequests) {
  DzString error{};
  ASSERT_EQ(lib.initReports(nullptr, &AnswerParam, nullptr, &error), 0);
  EXPECT_EQ(error.data, nullptr);
  EXPECT_GT(paramCalls, 0);

  // An unhandled code leaves the host's string as it was.
  DzString report = lib.stringNew("mine", 4);
  DzVariant params{};
  ASSERT_EQ(lib.arrayNew(&params, 0, 1), 0);
  params.value.array.elements[0].type = DZ_VT_INTEGER;
  params.value.array.elements[1].type = DZ_VT_INTEGER;
  EXPECT_EQ(lib.getReports(200, &params, &report), 0);
  EXPECT_EQ(Text(report), "mine");

  // A handled code replaces it (the library frees the old one).
  EXPECT_EQ(lib.getReports(45, &params, &report), 1);
  EXPECT_EQ(Text(report), "Ошибка при формировании отчета: Variant or safe array index out of bounds");

  DzString html{};
  DzVariant none{};
  EXPECT_EQ(lib.getReports(55, &none, &html), 1);
  EXPECT_EQ(Text(html), Text(report));

  lib.variantClear(&params);
  lib.stringFree(&report);
  lib.stringFree(&html);
  lib.updateVidOpl();
}

TEST_F(SharedLibraryTest, MalformedArgumentsGiveTheErrorReport) {
  DzVariant params{};
  params.type = DZ_VT_ARRAY;
  params.value.array = {nullptr, 0, 4};  // five elements promised, none given
  DzString report{};
  EXPECT_EQ(lib.getReports(0, &params, &report), 1);
  EXPECT_EQ(Text(report).rfind("Ошибка при формировании отчета: ", 0), 0u) << Text(report);
  lib.stringFree(&report);
}

TEST_F(SharedLibraryTest, InitReportsReportsADirectoryFailure) {
  const std::string blocker = root_.path() + "/c/ZORI";
  ASSERT_EQ(system(("mkdir -p " + root_.path() + "/c && touch " + blocker).c_str()), 0);
  DzString error{};
  EXPECT_EQ(lib.initReports(nullptr, nullptr, nullptr, &error), -1);
  EXPECT_EQ(Text(error), "Ошибка создания каталога C:\\ZORI\\FORMS\\REPORT\\");
  lib.stringFree(&error);
}

}  // namespace
