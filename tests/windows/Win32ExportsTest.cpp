// dezedaza.dll as a Windows host sees it: loaded by path, every export bound by its undecorated
// name, called through the C interface.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LibraryExports.h"
#include "dezedaza/dezedaza.h"
#include "platform/DynamicLibrary.h"
#include "platform/Process.h"
#include "runtime/Cp1251.h"

namespace dz {
namespace {

std::string Text(const DzString& s) { return s.data == nullptr ? "" : std::string(s.data, s.length); }

// The host answers the number settings every request reads; every other parameter is Empty.
void DZ_CALL AnswerParam(DzVariant* value, int32_t id, int32_t) {
  if (id == 9 || id == 56) {
    value->type = DZ_VT_INTEGER;
    value->value.integer = id == 9 ? 2 : 1;
  }
}

TEST(Win32Exports, BindByNameAndAnswerReportRequests) {
  std::string error;
  const auto library = DynamicLibrary::LoadFile(ExecutableDirectory() + "dezedaza.dll", error);
  ASSERT_NE(library, nullptr) << error;
  dzhost::LibraryExports lib;
  const char* missing = dzhost::BindExports([&](const char* name) { return library->Symbol(name); }, lib);
  ASSERT_EQ(missing, nullptr) << missing;
  EXPECT_EQ(library->Symbol("_InitReports@16"), nullptr);  // no decorated names

  DzString initError{};
  ASSERT_EQ(lib.initReports(nullptr, &AnswerParam, nullptr, &initError), 0) << Text(initError);

  DzString report = lib.stringNew("mine", 4);
  DzVariant params{};
  ASSERT_EQ(lib.arrayNew(&params, 0, 1), 0);
  params.value.array.elements[0].type = DZ_VT_INTEGER;
  params.value.array.elements[1].type = DZ_VT_INTEGER;
  EXPECT_EQ(lib.getReports(200, &params, &report), 0);
  EXPECT_EQ(Text(report), "mine");                     // an unhandled code leaves the host's string alone
  EXPECT_EQ(lib.getReports(45, &params, &report), 1);  // fails on its arguments, database or not
  EXPECT_EQ(Text(report).rfind("Ошибка при формировании отчета: "_cp, 0), 0u) << Cp1251ToUtf8(Text(report));

  DzString html{};
  DzVariant none{};
  EXPECT_EQ(lib.getReports(55, &none, &html), 1);
  EXPECT_EQ(Text(html), Text(report));
  lib.variantClear(&params);
  lib.stringFree(&report);
  lib.stringFree(&html);
}

}  // namespace
}  // namespace dz
