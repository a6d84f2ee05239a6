#include "api/Dispatcher.h"
#include "api/InitReports.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "db/XMDataModule.h"
#include "host/LibraryState.h"
#include "host/PaymentTypes.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "runtime/Cp1251.h"
#include "support/FakeHost.h"
#include "support/TempDirectory.h"
#include "templates/HTMLJet.h"
#include "templates/RepGen.h"
#include "util/LibraryLog.h"

namespace dz {
namespace {

class DispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForceDirectories("C:\\ZORI\\LogFiles");
    CreateLibraryLog();
    host_.Answer(hpVidOplNames, Variant(""));
    host_.Answer(hpVidOplList, Variant(""));
    host_.Answer(hpDecimals2, Variant(3));
    host_.Answer(hpReportsType, Variant(1));
  }
  void TearDown() override { FreeLibraryLog(); }

  std::string Utf8(const std::string& text) { return Cp1251ToUtf8(text); }

  test::TempDirectory root_;
  test::ScopedEnv drives_{"DEZEDAZA_DRIVES", root_.path()};
  test::ScopedEnv tmp_{"TMPDIR", root_.path()};
  test::FakeHost host_;
};

const std::string kErrorPrefix = "Ошибка при формировании отчета: ";

TEST_F(DispatcherTest, AnUnhandledCodeLeavesTheReportAlone) {
  std::string report = "host's";
  EXPECT_FALSE(GetReportsInStringEx(200, Variant::Array(0, -1), report));
  EXPECT_EQ(report, "host's");
  EXPECT_EQ(Utf8(LastHTMLReport), "HTML-отчет не сформирован!");
  for (int code : {5, 8, 20, 54, 56, 255}) EXPECT_FALSE(GetReportsInStringEx(code, Variant::Array(0, -1), report));
}

TEST_F(DispatcherTest, FailuresBecomeTheErrorReportTheLogLineAndTheHtml) {
  std::string report;
  // Code 45 reads P[0] to P[2] at least: two elements are not enough.
  EXPECT_TRUE(GetReportsInStringEx(45, Variant::ArrayOf({Variant(1), Variant(2)}), report));
  EXPECT_EQ(Utf8(report), kErrorPrefix + "Variant or safe array index out of bounds");
  EXPECT_EQ(LastHTMLReport, report);

  std::string html;
  EXPECT_TRUE(GetReportsInStringEx(55, Variant::Array(0, -1), html));
  EXPECT_EQ(html, report);

  const std::string log = Utf8(ReadFileBytes("C:\\ZORI\\LogFiles\\Reports.log"));
  EXPECT_NE(log.find("[Dezedaza] Ошибка формирования отчета №45: Variant or safe array index out of bounds"),
            std::string::npos)
      << log;
}

// An invalid fixed present moment is logged when the host starts the library, and a report
// that reads the clock fails with an error report that names it.
TEST_F(DispatcherTest, AnInvalidFixedMomentIsLoggedAndFailsTheReport) {
  test::ScopedEnv now("DEZEDAZA_NOW", "2026-02-30 10:00:00");
  const std::string problem = "Недопустимый момент времени в DEZEDAZA_NOW: \"2026-02-30 10:00:00\"";
  InitReportsImpl(nullptr, nullptr, nullptr);
  const std::string log = Utf8(ReadFileBytes("C:\\ZORI\\LogFiles\\Reports.log"));
  EXPECT_NE(log.find("[ошиб] [Dezedaza] " + problem), std::string::npos) << log;

  host_.Answer(hpCurSmNum, Variant(4));
  host_.Answer(hpCurSmBegTime, Variant::FromDate(45353.5));
  host_.Answer(hpOperator, Variant("op"));
  std::string report;
  EXPECT_TRUE(GetReportsInStringEx(18, Variant::Array(0, -1), report));  // the current shift, up to now
  EXPECT_EQ(Utf8(report).rfind(kErrorPrefix + problem, 0), 0u) << Utf8(report);
  EXPECT_EQ(Utf8(report).find("1970"), std::string::npos);
}

// Every report reads cnf.ini under its named mutex: a runtime directory that cannot hold the
// lock files is named in the error report, with what could not be created there.
TEST_F(DispatcherTest, AnUnusableRuntimeDirectoryIsNamedInTheErrorReport) {
  const std::string run = root_.path() + "/blocked/run";
  std::ofstream(root_.path() + "/blocked") << "a file where a directory should be";
  test::ScopedEnv runtime("DEZEDAZA_RUNTIME_DIR", run);
  std::string report;
  EXPECT_TRUE(GetReportsInStringEx(11, Variant::Array(0, -1), report));
  EXPECT_EQ(Utf8(report),
            kErrorPrefix +
                "Cannot create the mutex of the INI file \"C:\\WINDOWS\\cnf.INI\": cannot create the directory \"" +
                run + "\" (runtime directory of named mutexes \"" + run +
                "\", DEZEDAZA_RUNTIME_DIR): The system cannot find the path specified.");
}

TEST_F(DispatcherTest, ArgumentsThatAreNotAnArrayFailTheReport) {
  std::string report;
  EXPECT_TRUE(GetReportsInStringEx(0, Variant(5), report));
  EXPECT_EQ(Utf8(report), kErrorPrefix + "Invalid argument");
}

TEST_F(DispatcherTest, ABuilderFailureCarriesItsContextsAndClass) {
  std::string report;
  // The current shift's report without a station database to take the tables' columns from.
  EXPECT_TRUE(GetReportsInStringEx(3, Variant::Array(0, -1), report));
  EXPECT_EQ(Utf8(report).rfind(kErrorPrefix + "СменныйОтчет -> Формирование сменного отчета -> ", 0), 0u) << report;
  EXPECT_EQ(report.substr(report.size() - std::string(" <# EDatabaseError #>").size()), " <# EDatabaseError #>");
}

TEST_F(DispatcherTest, Code19WithAnotherSizeRunsNothing) {
  for (int high : {2, 5}) {
    std::string report = "untouched";
    EXPECT_TRUE(GetReportsInStringEx(19, Variant::Array(0, high), report));
    EXPECT_EQ(report, "untouched");
  }
}

TEST_F(DispatcherTest, Code55SkipsPaymentKindsAndSettingsButChoosesTheTemplateVariant) {
  std::string report;
  GetReportsInStringEx(200, Variant::Array(0, -1), report);
  const int namesRead = host_.Reads(hpVidOplNames);
  const int decimalsRead = host_.Reads(hpDecimals2);
  const int variantRead = host_.Reads(hpReportsType);
  GetReportsInStringEx(55, Variant::Array(0, -1), report);
  EXPECT_EQ(host_.Reads(hpVidOplNames), namesRead);
  EXPECT_EQ(host_.Reads(hpDecimals2), decimalsRead);
  EXPECT_EQ(host_.Reads(hpReportsType), variantRead + 1);
  EXPECT_EQ(Utf8(report), "HTML-отчет не сформирован!");
}

TEST_F(DispatcherTest, TheTemplateVariantFollowsParameter56ThenParameter8) {
  struct Case {
    bool fail56;
    int answer56;
    bool fail8;
    bool answer8;
    bool alternative;
  } cases[] = {
      {false, 0, false, false, true}, {false, 1, false, true, false}, {true, 0, false, true, true},
      {true, 0, false, false, false}, {true, 0, true, false, false},
  };
  for (const Case& c : cases) {
    test::FakeHost host;
    host.Answer(hpVidOplNames, Variant(""));
    host.Answer(hpDecimals2, Variant(2));
    if (c.fail56)
      host.Fail(hpReportsType, "no 56");
    else
      host.Answer(hpReportsType, Variant(c.answer56));
    if (c.fail8)
      host.Fail(hpOfficeReports, "no 8");
    else
      host.Answer(hpOfficeReports, Variant(c.answer8));
    std::string report;
    GetReportsInStringEx(200, Variant::Array(0, -1), report);
    EXPECT_EQ(THTML_Jet::UseAlternativeForms, c.alternative);
    EXPECT_EQ(TFileRepGen::UseAlternativeForms, c.alternative);
  }
  THTML_Jet::UseAlternativeForms = TFileRepGen::UseAlternativeForms = false;
}

TEST_F(DispatcherTest, AReportBeforeInitReportsIsAnErrorReport) {
  HostCallbacks saved = StoredCallbacks();
  StoredCallbacks() = {};
  std::string report;
  EXPECT_TRUE(GetReportsInStringEx(4, Variant::ArrayOf({Variant(1), Variant(2)}), report));
  EXPECT_EQ(report.rfind(std::string("Ошибка при формировании отчета: "_cp), 0), 0u);
  EXPECT_EQ(VidOplCount, 0);
  StoredCallbacks() = saved;
}

TEST_F(DispatcherTest, TheStationDatabaseIsClosedAfterEveryReport) {
  ForceDirectories("C:\\ZORI\\DB");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(NativePath("C:\\ZORI\\DB\\data.sqlite").c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "CREATE TABLE SmLog (SmNum INTEGER)", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  test::ScopedEnv alias("DEZEDAZA_ALIAS_AZS", nullptr);

  std::string report;
  for (int code : {200, 10, 55}) {
    GetReportsInStringEx(200, Variant::Array(0, -1), report);  // creates the data module
    XMData->Database2.Open();                                  // as a builder would
    ASSERT_TRUE(XMData->Database2.Connected());
    GetReportsInStringEx(code, Variant::ArrayOf({Variant("1"), Variant(0)}), report);
    EXPECT_FALSE(XMData->Database2.Connected()) << code;
  }
}

}  // namespace
}  // namespace dz
