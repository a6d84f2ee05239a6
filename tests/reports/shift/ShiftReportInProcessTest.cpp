// The shift report inside the test process, where the host's callbacks are the test's own:
// the open shift without a fill callback, and the goods sections with the goods library the
// host has loaded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Generator.h"
#include "db/XMDataModule.h"
#include "host/HostParams.h"
#include "host/HostVariant.h"
#include "host/LibraryState.h"
#include "platform/DynamicLibrary.h"
#include "platform/Files.h"
#include "reports/ReportBuilders.h"
#include "reports/shift/ShiftStation.h"
#include "runtime/Cp1251.h"
#include "support/FakeHost.h"
#include "support/TestStation.h"
#include "templates/FormPatterns.h"
#include "templates/TemplateDirectories.h"

namespace dz {
namespace {

struct HostReportCall {
  int code;
  Variant args;
};
std::vector<HostReportCall> hostReportCalls;

void DZ_CALL RecordHostReport(DzString* text, int32_t code, const DzVariant* args) {
  hostReportCalls.push_back({code, FromHostVariant(*args)});
  AssignHostString(*text, "report " + std::to_string(code) + "\r\n");
}

class ShiftReportInProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    station_.Exec(test::kShiftStationRows);
    ForceDirectories(kTextFormsDirectory);
    for (const CPattern& pattern : FormPatterns())
      WriteFileBytes(TextFormPath(std::string(pattern.Name) + ".frm"), std::string(pattern.Text));
    XMData = std::make_unique<TXMData>();
    host_.Answer(hpCurSmNum, Variant(5));
    host_.Answer(hpOfficeReports, Variant(false));
    host_.Answer(hpAZSName, Variant("АЗС"_cp));
    hostReportCalls.clear();
  }
  void TearDown() override {
    StoredCallbacks().report = nullptr;
    XMData.reset();
  }

  test::TestStation station_;
  test::FakeHost host_;
};

TEST_F(ShiftReportInProcessTest, TheOpenShiftWithoutAFillCallbackIsBuiltOverEmptyTables) {
  ASSERT_EQ(StoredCallbacks().fill, nullptr);
  std::string text;
  CloseSmenaReport(-1, -1, Variant::ArrayOf({Variant(1), Variant(0), Variant(2)}), -1, 0, "", false, Variant(), 0,
                   text);
  const std::string report = Cp1251ToUtf8(text);
  EXPECT_NE(report.find("СМЕННЫЙ ОТЧЕТ N -1"), std::string::npos) << report;  // the numbers stay as asked
  EXPECT_NE(report.find("Смена закрыта:  не закрыта"), std::string::npos) << report;
  EXPECT_NE(report.find("ИНФОРМАЦИЯ О ТРК"), std::string::npos) << report;
  EXPECT_EQ(report.find("АИ-95"), std::string::npos) << report;  // no nozzle rows
}

TEST_F(ShiftReportInProcessTest, GoodsSectionsGoToTheHostAndTheGoodsLibraryLearnsThePath) {
  const std::unique_ptr<DynamicLibrary> goods = DynamicLibrary::Load("Dovavoz.dll");
  ASSERT_TRUE(goods) << "the test's goods library was not built beside the tests";
  StoredCallbacks().report = &RecordHostReport;
  std::string text;
  Variant selection = Variant::Array(0, 11);
  for (int i = 0; i <= 11; ++i) selection[i] = Variant(0);
  selection[8] = Variant(1);
  selection[9] = Variant(2);
  selection[11] = Variant(3);
  CloseSmenaReport(1, 2, selection, -1, 0, "D:\\GOODS\\", false, Variant(), 0, text);
  EXPECT_EQ(text, "report 29\r\nreport 30\r\nreport 89\r\n");
  EXPECT_EQ(LastHTMLReport, "report 255\r\n");
  using LastAliasFunc = const char* (*)();
  EXPECT_STREQ(reinterpret_cast<LastAliasFunc>(goods->Symbol("LastReportsAlias"))(), "D:\\GOODS");
  ASSERT_EQ(hostReportCalls.size(), 4u);
  const Variant& stock = hostReportCalls[0].args;
  EXPECT_EQ(hostReportCalls[0].code, 29);
  EXPECT_EQ(VarArrayHighBound(stock, 1), 3);
  EXPECT_EQ(stock[0].AsInteger(), 1);
  EXPECT_EQ(stock[1].AsInteger(), 2);
  EXPECT_EQ(stock[2].AsInteger(), 0);
  EXPECT_EQ(stock[3].AsString(), "");
  EXPECT_EQ(VarArrayHighBound(hostReportCalls[1].args, 1), 2);
  const Variant& goodsArgs = hostReportCalls[2].args;
  EXPECT_EQ(hostReportCalls[2].code, 89);
  EXPECT_DOUBLE_EQ(goodsArgs[2].AsDateTime(), EncodeDate(2024, 3, 1) + EncodeTime(8, 0, 0, 0));
  EXPECT_DOUBLE_EQ(goodsArgs[3].AsDateTime(), EncodeDate(2024, 3, 2) + EncodeTime(8, 0, 0, 0));
  EXPECT_EQ(hostReportCalls[3].code, 255);
  EXPECT_EQ(VarArrayHighBound(hostReportCalls[3].args, 1), -1);
}

TEST_F(ShiftReportInProcessTest, AHostWithoutAReportCallbackEndsTheRunWithTheContexts) {
  std::string text = "untouched";
  try {
    CloseSmenaReport(1, 1,
                     Variant::ArrayOf({Variant(0), Variant(0), Variant(0), Variant(0), Variant(0), Variant(0),
                                       Variant(0), Variant(0), Variant(1)}),
                     -1, 0, "", false, Variant(), 0, text);
    ADD_FAILURE() << "the run went on";
  } catch (const Exception& e) {
    EXPECT_EQ(Cp1251ToUtf8(e.what()).rfind("СменныйОтчет -> Формирование сменного отчета -> ", 0), 0u) << e.what();
    EXPECT_NE(std::string(e.what()).find(" <# Exception #>"), std::string::npos);
  }
  EXPECT_EQ(text, "untouched");
}

// Every shift of a generated month renders its dispensers and tanks without an error line.
TEST_F(ShiftReportInProcessTest, EveryShiftOfAGeneratedMonthRenders) {
  gen::GenOptions options;
  options.seed = 2024;
  options.days = 30;
  options.startYear = 2026, options.startMonth = 11, options.startDay = 1;
  const gen::GenSummary summary = gen::GenerateStation(options, "C:\\ZORI\\DB\\");
  ASSERT_EQ(summary.shifts, 60);
  for (int shift = 1; shift <= summary.shifts; ++shift) {
    std::string text;
    CloseSmenaReport(shift, shift, Variant::ArrayOf({Variant(1), Variant(4), Variant(2), Variant(3)}), -1, 0, "", false,
                     Variant(), 0, text);
    EXPECT_EQ(Cp1251ToUtf8(text).find("Ошибка"), std::string::npos) << "shift " << shift << "\n" << Cp1251ToUtf8(text);
    EXPECT_NE(Cp1251ToUtf8(text).find("ИНФОРМАЦИЯ О РЕЗЕРВУАРАХ"), std::string::npos) << shift;
  }
}

}  // namespace
}  // namespace dz
