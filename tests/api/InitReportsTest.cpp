#include "api/InitReports.h"
#include "templates/TemplateDirectories.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/LibraryState.h"
#include "host/PaymentTypes.h"
#include "platform/Files.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "support/FakeHost.h"
#include "support/TempDirectory.h"

namespace dz {
namespace {

void DZ_CALL Fill(int32_t, DzDataSet*) {}
void DZ_CALL Param(DzVariant*, int32_t, int32_t) {}
void DZ_CALL Section(DzString*, int32_t, const DzVariant*) {}

class InitReportsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    StoredCallbacks() = {};
    TradeOfficeMode = false;
  }
  test::TempDirectory root_;
  test::ScopedEnv drives_{"DEZEDAZA_DRIVES", root_.path()};
};

TEST_F(InitReportsTest, NullCallbacksKeepTheStoredOnesAndTheDirectoriesAreMadeAgain) {
  InitReportsImpl(&Fill, &Param, &Section);
  EXPECT_TRUE(DirectoryExists(kTextFormsDirectory));
  EXPECT_TRUE(DirectoryExists(kHtmlTemplatesDirectory));
  std::filesystem::remove_all(root_.path() + "/c/ZORI/FORMS");

  InitReportsImpl(nullptr, nullptr, nullptr);
  EXPECT_EQ(StoredCallbacks().fill, &Fill);
  EXPECT_EQ(StoredCallbacks().param, &Param);
  EXPECT_EQ(StoredCallbacks().report, &Section);
  EXPECT_TRUE(DirectoryExists(kTextFormsDirectory));
  EXPECT_TRUE(DirectoryExists(kHtmlTemplatesDirectory));
}

TEST_F(InitReportsTest, Parameter46DecidesTheTradeOfficeMode) {
  {
    test::FakeHost host;
    host.Fail(hpGoodsAccountKind, "no");
    InitReportsImpl(nullptr, nullptr, nullptr);
    EXPECT_FALSE(TradeOfficeMode);  // an error leaves it as it was
  }
  struct Case {
    Variant answer;
    bool mode;
  } cases[] = {{Variant(3), true}, {Variant("3"), true}, {Variant(2), false}, {Variant(3.0), true}, {Variant(), false}};
  for (const Case& c : cases) {
    test::FakeHost host;
    host.Answer(hpGoodsAccountKind, c.answer);
    host.Answer(hpVidOplNames, Variant(""));
    InitReportsImpl(nullptr, nullptr, nullptr);
    EXPECT_EQ(TradeOfficeMode, c.mode) << c.answer.AsString();
    EXPECT_EQ(VidOplCount, 13);  // the payment kinds were loaded
  }
  test::FakeHost host;
  host.Answer(hpGoodsAccountKind, Variant(3));
  InitReportsImpl(nullptr, nullptr, nullptr);
  host.Fail(hpGoodsAccountKind, "down");
  InitReportsImpl(nullptr, nullptr, nullptr);
  EXPECT_TRUE(TradeOfficeMode);
}

TEST_F(InitReportsTest, ADirectoryThatCannotBeMadeStopsInitialisation) {
  ForceDirectories("C:\\ZORI");
  WriteFileBytes("C:\\ZORI\\FORMS", "a file where the directory should be");
  try {
    InitReportsImpl(nullptr, nullptr, nullptr);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    EXPECT_EQ(Cp1251ToUtf8(e.Message()), "Ошибка создания каталога C:\\ZORI\\FORMS\\REPORT\\");
  }
  EXPECT_FALSE(DirectoryExists(kHtmlTemplatesDirectory));
}

}  // namespace
}  // namespace dz
