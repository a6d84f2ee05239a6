#include "host/ReportSettings.h"

#include <gtest/gtest.h>

#include <sstream>

#include "db/Database.h"
#include "platform/Files.h"
#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"
#include "support/FakeHost.h"
#include "support/TempDirectory.h"
#include "templates/HTMLJet.h"
#include "templates/RepFormatSettings.h"
#include "templates/RepGen.h"
#include "util/LibraryLog.h"

namespace dz {
namespace {

class ReportSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForceDirectories("C:\\WINDOWS");
    host_.Answer(hpDecimals2, Variant(3));
  }
  void TearDown() override {
    RepFormatSettings() = SystemFormatSettings();
    SetClock({});
  }
  void WriteCnf(std::string_view text) { WriteFileBytes(GetCnfIniPath(), text); }

  test::TempDirectory root_;
  test::ScopedEnv drives_{"DEZEDAZA_DRIVES", root_.path()};
  test::FakeHost host_;
};

TEST_F(ReportSettingsTest, WithoutCnfIniTheDefaultsApply) {
  EXPECT_EQ(GetCnfIniPath(), "C:\\WINDOWS\\cnf.INI");
  ReadReportSettings();
  EXPECT_EQ(DecL, 2);
  EXPECT_EQ(DecKg, 2);
  EXPECT_EQ(DecL2, 3);
  EXPECT_EQ(DecKg2, 3);
  EXPECT_EQ(RepSmType, 0);
  EXPECT_EQ(RepFormatSettings().DecimalSeparator, ',');
  EXPECT_EQ(RepFormatSettings().ThousandSeparator, '\xA0');
  EXPECT_EQ(host_.Reads(hpDecimals2), 2);  // once for each of the two keys
}

TEST_F(ReportSettingsTest, ReadsTheKeysOfReportsAndMisc) {
  WriteCnf(
      "[Reports]\r\nDecL=3\r\ndeckg=1\r\nDecL2=0\r\nDecimalSeparator=.\r\nThousandSeparator=\" \"\r\n"
      "[Misc]\r\nRepSmType=258\r\n");
  ReadReportSettings();
  EXPECT_EQ(DecL, 3);
  EXPECT_EQ(DecKg, 1);
  EXPECT_EQ(DecL2, 0);
  EXPECT_EQ(DecKg2, 3);
  EXPECT_EQ(RepSmType, 2);  // the low byte
  EXPECT_EQ(RepFormatSettings().DecimalSeparator, '.');
  EXPECT_EQ(RepFormatSettings().ThousandSeparator, ' ');
}

TEST_F(ReportSettingsTest, ASeparatorOfOtherThanOneCharacterGivesTheSystemOne) {
  for (const char* value : {"..", "", "ab"}) {
    WriteCnf(std::string("[Reports]\r\nDecimalSeparator=") + value + "\r\nThousandSeparator=" + value + "\r\n");
    ReadReportSettings();
    EXPECT_EQ(RepFormatSettings().DecimalSeparator, ',') << value;
    EXPECT_EQ(RepFormatSettings().ThousandSeparator, '\xA0') << value;
  }
}

TEST_F(ReportSettingsTest, AliasAZSNamesTheStationDirectoryUnlessTheEnvironmentDoes) {
  test::ScopedEnv alias("DEZEDAZA_ALIAS_AZS", nullptr);
  WriteCnf("[Reports]\r\nAliasAZS= D:\\STATION\\DB \r\n");
  ReadReportSettings();
  EXPECT_EQ(StationDatabaseDirectory(), "D:\\STATION\\DB\\");
  {
    test::ScopedEnv set("DEZEDAZA_ALIAS_AZS", "E:\\Copy");
    EXPECT_EQ(StationDatabaseDirectory(), "E:\\Copy\\");
  }
  WriteCnf("[Reports]\r\nDecL=2\r\n");
  ReadReportSettings();
  EXPECT_EQ(StationDatabaseDirectory(), "C:\\ZORI\\DB\\");
}

// A cnf.ini that stands there but cannot be read gives the defaults, and the log says why.
TEST_F(ReportSettingsTest, AnUnreadableCnfIniIsLoggedAndTheDefaultsApply) {
  CreateLibraryLog();
  ForceDirectories(GetCnfIniPath());
  ReadReportSettings();
  FreeLibraryLog();
  EXPECT_EQ(DecL, 2);
  const std::string log = ReadFileBytes(std::string(kLibraryLogFileName));
  EXPECT_NE(log.find("The settings of \"C:\\WINDOWS\\cnf.INI\" cannot be read, the defaults apply: "
                     "\"C:\\WINDOWS\\cnf.INI\" is not a regular file"),
            std::string::npos)
      << log;
}

TEST_F(ReportSettingsTest, AHostFailureOnParameter9Propagates) {
  host_.Fail(hpDecimals2, "no decimals");
  EXPECT_THROW(ReadReportSettings(), Exception);
}

class CommonFieldsTest : public ReportSettingsTest {
 protected:
  void SetUp() override {
    ReportSettingsTest::SetUp();
    SetFixedNow(EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 0));
    const struct {
      int id;
      const char* value;
    } answers[] = {{hpAZSName, "АЗС №7"},   {hpOrgName, "ООО Топливо"},
                   {hpSubOrgName, ""},      {hpAddress, "Тверь"},
                   {hpINN, "6901"},         {hpKPP, "6902"},
                   {hpRSchet, "R"},         {hpKSchet, "K"},
                   {hpBankName, "Банк"},    {hpBIK, "B"},
                   {hpOKPO, "O"},           {hpHeadName, "H"},
                   {hpAccountantName, "A"}, {hpManagerName, "M"},
                   {hpOperatorName, "Op"}};
    for (const auto& a : answers) host_.Answer(a.id, Variant(Utf8ToCp1251(a.value)));
    host_.AnswerIndexed(hpKKMModel, 0, Variant("Model0"));
    host_.AnswerIndexed(hpKKMNum, 0, Variant("Num0"));
    host_.AnswerIndexed(hpKKMRegNum, 0, Variant("Reg0"));
  }

  std::string RenderText(int kkmIndex) {
    WriteFileBytes(root_.path() + "/f.frm",
                   "~AZS~@|~OrgName~@|~SubOrgName~@|~INN/KPP~@|~OKPO~@|~OperatorName~@|~CurDate~@|~CurTime~@|"
                   "~CurDateTime~@|~KKMModel~@|~KKMNum~@|~KKMRNum~@\r\n");
    std::ostringstream out;
    {
      TRepGen text(root_.path() + "/f.frm", out, 0, 0);
      SetCommonFields(&text, nullptr, kkmIndex);
      text.EndReport();
    }
    return Cp1251ToUtf8(out.str());
  }

  std::string RenderHtml(int kkmIndex) {
    const std::string templateText =
        "<p>&lt;#AZS&gt;|&lt;#SubOrgName&gt;|&lt;#INN/KPP&gt;|&lt;#CurDateTime&gt;|&lt;#KKMNum&gt;</p>";
    WriteFileBytes(root_.path() + "/t.html", templateText);
    THTML_Jet html(root_.path() + "/t.html", "", false, 0);
    html.Prepare();
    SetCommonFields(nullptr, &html, kkmIndex);
    html.Finish();
    return Cp1251ToUtf8(html.GetResult());
  }
};

TEST_F(CommonFieldsTest, FillTheTextForm) {
  EXPECT_EQ(RenderText(0),
            "АЗС №7|ООО Топливо||6901/6902|O|Op|05.03.2024|14:07:09|05.03.2024 14:07:09|Model0|Num0|Reg0\r\n");
  EXPECT_EQ(RenderText(-1), "АЗС №7|ООО Топливо||6901/6902|O|Op|05.03.2024|14:07:09|05.03.2024 14:07:09|||\r\n");
}

TEST_F(CommonFieldsTest, FillTheHtmlTemplate) {
  const std::string html = RenderHtml(0);
  EXPECT_NE(html.find("АЗС №7|&nbsp;|6901/6902|05.03.2024 14:07:09|Num0"), std::string::npos) << html;
}

TEST_F(CommonFieldsTest, AHostFailurePropagates) {
  host_.Fail(hpKKMNum, "no register");
  EXPECT_THROW(RenderText(0), Exception);
  EXPECT_NO_THROW(RenderText(-1));
}

}  // namespace
}  // namespace dz
