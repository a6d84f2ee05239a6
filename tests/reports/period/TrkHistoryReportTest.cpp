// The dispenser sales history end to end: a generated station, the reference host loading
// the shared library, and the report compared with reviewed golden files (CP1251).
// DZ_UPDATE_GOLDEN=1 rewrites the golden files from the current output.
#include <gtest/gtest.h>

#include <memory>

#include "Generator.h"
#include "support/Golden.h"
#include "support/TestStation.h"

namespace dz {
namespace {

// Events of a dispenser of their own that exercise the event and payment tables.
constexpr const char* kSpecialEvents = R"(
INSERT INTO Trk VALUES ('2024-03-01 10:00:00.000', 'ТРК-9', 1, 'АИ-95', 131, 0, 0, 10.5, 525.0, 'А123ВС');
INSERT INTO Trk VALUES ('2024-03-01 10:05:00.000', 'ТРК-9', 2, 'АИ-92', 3, 999, 1, 20, 900.0, '');
INSERT INTO Trk VALUES ('2024-03-01 10:10:00.000', 'ТРК-9', 1, 'ДТ', 3, 77, 2, 1234.5, 61725.0, 'В777ОР');
INSERT INTO Trk VALUES ('2024-03-01 10:15:00.000', 'ТРК-9', 1, 'АИ-95', 4, 13, 260, 5, 250.0, 'Е001КХ');
INSERT INTO Trk VALUES ('2024-03-01 10:20:00.000', 'ТРК-9', 3, '', 5, 1, 4, 0, 0, 'пусто');
INSERT INTO Trk VALUES ('2024-03-01 10:25:00.000', 'ТРК-9', 1, 'АИ-80', 119, 2, 3, 1, 45.5, '');
)";

class TrkHistoryReportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    station_ = std::make_unique<test::TestStation>();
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
    station_->Exec(kSpecialEvents);
  }
  static void TearDownTestSuite() { station_.reset(); }

  static void ExpectReport(const char* name, const char* args) { station_->ExpectReport("history", {name, 10, args}); }

  static std::unique_ptr<test::TestStation> station_;
};

std::unique_ptr<test::TestStation> TrkHistoryReportTest::station_;

TEST_F(TrkHistoryReportTest, ListsAPeriodOldestFirst) {
  ExpectReport("period", R"(["ТРК-1", -1, {"$date": "2024-03-01T00:00:00"}, {"$date": "2024-03-01T12:00:00"}])");
}

TEST_F(TrkHistoryReportTest, ListsTheCurrentShift) {
  ExpectReport("current-shift",
               R"(["ТРК-2", -1, {"$date": "2020-01-01T00:00:00"}, {"$date": "2020-01-01T00:00:00"}, true])");
}

TEST_F(TrkHistoryReportTest, PagesThroughTheNewestEvents) {
  ExpectReport("page-20", R"(["ТРК-1", 20])");
  ExpectReport("page-0", R"(["ТРК-2", 0, 0, 0])");
}

TEST_F(TrkHistoryReportTest, ShowsEveryKindOfEventAndPaymentKind) {
  ExpectReport("events", R"(["ТРК-9", -1, {"$date": "2024-03-01T00:00:00"}, {"$date": "2024-03-01T23:00:00"}])");
}

TEST_F(TrkHistoryReportTest, AnEmptyPeriodHasTheHeaderAndNoRows) {
  ExpectReport("empty", R"(["ТРК-1", -1, {"$date": "2019-01-01T00:00:00"}, {"$date": "2019-01-02T00:00:00"}])");
}

// The same station as the Paradox tables its host writes.
class TrkHistoryFromParadox : public TrkHistoryReportTest {
 protected:
  static void SetUpTestSuite() {
    TrkHistoryReportTest::SetUpTestSuite();
    station_->UseParadox();
  }
};

TEST_F(TrkHistoryFromParadox, GivesTheReportsOfTheSqliteDatabase) {
  ExpectReport("period", R"(["ТРК-1", -1, {"$date": "2024-03-01T00:00:00"}, {"$date": "2024-03-01T12:00:00"}])");
  ExpectReport("page-20", R"(["ТРК-1", 20])");
  ExpectReport("events", R"(["ТРК-9", -1, {"$date": "2024-03-01T00:00:00"}, {"$date": "2024-03-01T23:00:00"}])");
}

}  // namespace
}  // namespace dz
