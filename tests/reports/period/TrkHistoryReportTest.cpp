// The dispenser sales history end to end: a generated station, the reference host loading
// the shared library, and the report compared with reviewed golden files (CP1251).
// DZ_UPDATE_GOLDEN=1 rewrites the golden files from the current output.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "Generator.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "runtime/Cp1251.h"
#include "support/TempDirectory.h"

namespace dz {
namespace {

const std::string kGoldenDir = std::string(DZ_TEST_DATA_DIR) + "/golden/history/";

// Events of a dispenser of their own that exercise the event and payment tables.
constexpr const char* kSpecialEvents = R"(
INSERT INTO Trk VALUES ('2024-03-01 10:00:00.000', 'ТРК-9', 1, 'АИ-95', 131, 0, 0, 10.5, 525.0, 'А123ВС');
INSERT INTO Trk VALUES ('2024-03-01 10:05:00.000', 'ТРК-9', 2, 'АИ-92', 3, 999, 1, 20, 900.0, '');
INSERT INTO Trk VALUES ('2024-03-01 10:10:00.000', 'ТРК-9', 1, 'ДТ', 3, 77, 2, 1234.5, 61725.0, 'В777ОР');
INSERT INTO Trk VALUES ('2024-03-01 10:15:00.000', 'ТРК-9', 1, 'АИ-95', 4, 13, 260, 5, 250.0, 'Е001КХ');
INSERT INTO Trk VALUES ('2024-03-01 10:20:00.000', 'ТРК-9', 3, '', 5, 1, 4, 0, 0, 'пусто');
INSERT INTO Trk VALUES ('2024-03-01 10:25:00.000', 'ТРК-9', 1, 'АИ-80', 119, 2, 3, 1, 45.5, '');
)";

constexpr const char* kProfile = R"({
  "params": {
    "hpAZSName": "АЗС №7 \"Северная\"", "hpOrgName": "ООО \"Топливо\"", "hpSubOrgName": "Филиал",
    "hpAddress": "г. Тверь", "hpINN": "6901000001", "hpKPP": "690101001", "hpRSchet": "40702810",
    "hpKSchet": "30101810", "hpBankName": "Банк", "hpBIK": "042809679", "hpOKPO": "12345678",
    "hpHeadName": "Петров", "hpAccountantName": "Сидорова", "hpManagerName": "Иванов",
    "hpOperatorName": "Кузнецова", "hpCurSmNum": 4, "hpOperator": "Кузнецова",
    "hpCurSmBegTime": {"$date": "2024-03-02T20:00:00"}, "hpReportsType": 1, "hpDecimals2": 2,
    "hpGoodsAccountKind": 0, "hpFormsSourceDir": "C:\\NONE\\",
    "hpVidOplNames": ["&Наличные", "&Платеж. терминал", "&Товарные карты", "&Безналичные", "&Ведомость +",
                      "&Мерник", "&ЛНР", "&Самообслуживание", "&Договорной", "&Талоны",
                      "&Дисконтные карты", "&Переливы", "ЛБР", "Топливная карта"]
  },
  "vidOplList": [0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13]
})";

std::string ReadBinary(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class TrkHistoryReportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = std::make_unique<test::TempDirectory>();
    setenv("DEZEDAZA_DRIVES", (root_->path() + "/drives").c_str(), 1);
    gen::GenOptions options;
    options.seed = 7;
    options.days = 2;
    options.shiftsPerDay = 2;
    options.tanks = 2;
    options.grades = 2;
    options.dispensers = 2;
    options.nozzlesPerDispenser = 2;
    options.salesPerShift = 14;
    options.startYear = 2024, options.startMonth = 3, options.startDay = 1;
    gen::GenerateStation(options, "C:\\ZORI\\DB\\");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(NativePath("C:\\ZORI\\DB\\data.sqlite").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, kSpecialEvents, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    ForceDirectories("C:\\ZORI\\LogFiles");
    std::ofstream(root_->path() + "/profile.json") << kProfile;
  }
  static void TearDownTestSuite() {
    unsetenv("DEZEDAZA_DRIVES");
    root_.reset();
  }

  // Runs the reference host for code 10 with `args` (JSON text, or with `viaFile` a file
  // holding it); compares text and HTML with the golden files of `name`.
  void ExpectReport(const std::string& name, std::string args, bool viaFile = false) {
    const std::string html = root_->path() + "/" + name + ".html";
    if (viaFile) {
      const std::string file = root_->path() + "/" + name + "-args.json";
      std::ofstream(file) << args;
      args = file;
    }
    const std::string command = "DEZEDAZA_LIBRARY_DIR='" + std::string(DZ_FORM_LIBRARY_DIR) + "' '" +
                                DZ_HOST_PROGRAM + "' --profile '" + root_->path() + "/profile.json'" +
                                " --now '2024-03-02 21:30:00' --cp1251 --html '" + html + "' 10 '" + args + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ASSERT_EQ(pclose(pipe), 0) << command;
    Compare(name + ".txt", text);
    Compare(name + ".html", ReadBinary(html));
  }

  void Compare(const std::string& file, const std::string& actual) {
    if (std::getenv("DZ_UPDATE_GOLDEN") != nullptr) {
      std::ofstream(kGoldenDir + file, std::ios::binary) << actual;
      return;
    }
    const std::string expected = ReadBinary(kGoldenDir + file);
    EXPECT_EQ(Cp1251ToUtf8(actual), Cp1251ToUtf8(expected)) << file;
  }

  static std::unique_ptr<test::TempDirectory> root_;
};

std::unique_ptr<test::TempDirectory> TrkHistoryReportTest::root_;

TEST_F(TrkHistoryReportTest, ListsAPeriodOldestFirst) {
  ExpectReport("period", R"(["ТРК-1", -1, {"$date": "2024-03-01T00:00:00"}, {"$date": "2024-03-01T12:00:00"}])");
}

TEST_F(TrkHistoryReportTest, ListsTheCurrentShift) {
  ExpectReport("current-shift", R"(["ТРК-2", -1, {"$date": "2020-01-01T00:00:00"}, {"$date": "2020-01-01T00:00:00"}, true])");
}

TEST_F(TrkHistoryReportTest, PagesThroughTheNewestEvents) {
  ExpectReport("page-20", R"(["ТРК-1", 20])");
  ExpectReport("page-0", R"(["ТРК-2", 0, 0, 0])", true);
}

TEST_F(TrkHistoryReportTest, ShowsEveryKindOfEventAndPaymentKind) {
  ExpectReport("events", R"(["ТРК-9", -1, {"$date": "2024-03-01T00:00:00"}, {"$date": "2024-03-01T23:00:00"}])");
}

TEST_F(TrkHistoryReportTest, AnEmptyPeriodHasTheHeaderAndNoRows) {
  ExpectReport("empty", R"(["ТРК-1", -1, {"$date": "2019-01-01T00:00:00"}, {"$date": "2019-01-02T00:00:00"}])");
}

}  // namespace
}  // namespace dz
