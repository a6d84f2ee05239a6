// A station database that another program holds locked: reports wait for the lock for the
// busy timeout, then fail with a message naming the database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "DbFixture.h"
#include "SqliteWriter.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "platform/Paths.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "support/ChildProcess.h"
#include "support/TestStation.h"

namespace dz {
namespace {

// A child that takes the write lock of the SQLite file `nativeFile` the way the station's own
// writer does during a transaction (readers are locked out), signals `locked`, keeps it for
// `holdMs` milliseconds and, with `release`, until a byte arrives there, then commits.
test::ChildProcess HoldDatabaseLocked(const std::string& nativeFile, test::SignalPipe& locked, int holdMs,
                                      test::SignalPipe* release = nullptr) {
  return test::ChildProcess([&nativeFile, &locked, holdMs, release] {
    sqlite3* db = nullptr;
    if (sqlite3_open(nativeFile.c_str(), &db) != SQLITE_OK) return 1;
    if (sqlite3_exec(db, "BEGIN EXCLUSIVE; INSERT INTO SmLog (SmNum) VALUES (77);", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
      return 1;
    locked.Send();
    if (holdMs > 0) sqlite3_sleep(holdMs);
    if (release != nullptr && release->Receive() != 'x') return 2;
    const int rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return rc == SQLITE_OK ? 0 : 3;
  });
}

class DatabaseBusy : public testing::DbFixture {
 protected:
  void SetUp() override {
    DbFixture::SetUp();
    { gen::TDbWriter writer("C:\\ZORI\\DB", StationSchema()); }
    file_ = NativePath("C:\\ZORI\\DB\\data.sqlite");
  }
  void TearDown() override {
    SetDatabaseBusyTimeout(-1);
    ForgetLockedDatabases();
    DbFixture::TearDown();
  }

  // The number of shifts a query reads, or the message it failed with.
  static std::string CountShifts() {
    try {
      TDatabase db("azs");
      TQuery query("q", db);
      query.SQL().Add("SELECT count(*) AS N FROM SmLog");
      query.Open();
      return query.FieldByName("N").AsString();
    } catch (const EDatabaseError& e) {
      return e.Message();
    }
  }

  std::string file_;
};

TEST_F(DatabaseBusy, AReaderWaitsForAShortWriteAndSeesItsResult) {
  EXPECT_EQ(DatabaseBusyTimeout(), kDefaultBusyTimeoutMs);
  test::SignalPipe locked;
  test::ChildProcess writer = HoldDatabaseLocked(file_, locked, 400);
  ASSERT_EQ(locked.Receive(), 'x');
  EXPECT_EQ(CountShifts(), "1");
  EXPECT_EQ(writer.Wait(), 0);
}

TEST_F(DatabaseBusy, ALockHeldPastTheTimeoutFailsNamingTheDatabase) {
  SetDatabaseBusyTimeout(200);
  test::SignalPipe locked;
  test::SignalPipe release;
  test::ChildProcess writer = HoldDatabaseLocked(file_, locked, 0, &release);
  ASSERT_EQ(locked.Receive(), 'x');
  const std::string message = CountShifts();
  release.Send();
  EXPECT_EQ(writer.Wait(), 0);
  EXPECT_NE(message.find("The database \"C:\\ZORI\\DB\\\" is locked by another program; gave up after waiting 200 ms"),
            std::string::npos)
      << message;
  // Once the writer is done the same query reads its row.
  EXPECT_EQ(CountShifts(), "1");
}

// A report reading one locked database from several sections waits once: the connections
// opened after the first wait ran out fail at once, saying why, until the report is over.
TEST_F(DatabaseBusy, ADatabaseFoundLockedIsNotWaitedForAgainInTheSameReport) {
  SetDatabaseBusyTimeout(200);
  test::SignalPipe locked;
  test::SignalPipe release;
  test::ChildProcess writer = HoldDatabaseLocked(file_, locked, 0, &release);
  ASSERT_EQ(locked.Receive(), 'x');
  const std::string first = CountShifts();
  const std::string second = CountShifts();
  ForgetLockedDatabases();  // the next report
  const std::string next = CountShifts();
  release.Send();
  EXPECT_EQ(writer.Wait(), 0);
  EXPECT_NE(first.find("gave up after waiting 200 ms"), std::string::npos) << first;
  EXPECT_NE(second.find("is locked by another program; found locked before in this report, it is not waited for "
                        "again"),
            std::string::npos)
      << second;
  EXPECT_NE(next.find("gave up after waiting 200 ms"), std::string::npos) << next;
}

// Through the reference host and the shared library, with the default timeout: the report
// waits for the station's write instead of failing at once.
TEST(DatabaseBusyReport, AReportWaitsForTheStationsWrite) {
  test::TestStation station;
  test::SignalPipe locked;
  const std::string file = NativePath("C:\\ZORI\\DB\\data.sqlite");
  test::ChildProcess writer = HoldDatabaseLocked(file, locked, 1000);
  ASSERT_EQ(locked.Receive(), 'x');
  const test::HostRun run =
      station.Run(10, R"(["ТРК-1", -1, {"$date": "2024-03-01T00:00:00"}, {"$date": "2024-03-02T00:00:00"}])");
  EXPECT_EQ(writer.Wait(), 0);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.text.find("Ошибка"_cp), std::string::npos) << run.text;
  EXPECT_NE(run.html.find("ТРК-1"_cp), std::string::npos);
}

}  // namespace
}  // namespace dz
