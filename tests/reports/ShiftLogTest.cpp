// The heading of a range of shifts from the shift log, and the refusal of a range the log lacks.
#include "reports/ShiftLog.h"

#include <gtest/gtest.h>

#include <string>

#include "SqliteWriter.h"
#include "db/Database.h"
#include "db/DbFixture.h"
#include "db/IsoDateTime.h"
#include "db/Schema.h"
#include "db/Table.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

class ShiftLogTest : public testing::DbFixture {
 protected:
  void SetUp() override {
    DbFixture::SetUp();
    gen::TDbWriter writer("C:\\ZORI\\DB", StationSchema());
    auto& log = writer.Table("SmLog");
    // Shifts 1, 2 and 4: shift 3 is missing from the log.
    for (const int shift : {1, 2, 4}) {
      log.Set("SmNum", std::int64_t{shift});
      log.Set("BegTime", DbDateTime{*IsoToDateTime("2026-05-0" + std::to_string(shift) + " 08:00:00")});
      log.Set("EndTime", DbDateTime{*IsoToDateTime("2026-05-0" + std::to_string(shift) + " 20:00:00")});
      log.Set("Operator", "first " + std::to_string(shift));
      log.Set("Operator2", "second " + std::to_string(shift));
      log.Set("Operator3", "third " + std::to_string(shift));
      log.Insert();
    }
  }
};

TEST_F(ShiftLogTest, TheHeadingTakesTheFirstShiftsBeginAndOperatorsAndTheLastShiftsEnd) {
  TDatabase db("azs");
  TTable smLog("SmLog", db, "SmLog");
  smLog.Open();
  const struct {
    int first, last;
    const char* begin;  // empty: none
    const char* end;
    const char* operatorName;
  } cases[] = {
      {1, 1, "2026-05-01 08:00:00", "2026-05-01 20:00:00", "first 1"},
      {1, 4, "2026-05-01 08:00:00", "2026-05-04 20:00:00", "first 1"},
      {2, 3, "2026-05-02 08:00:00", "", "first 2"},
      {3, 4, "", "2026-05-04 20:00:00", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + ".." + std::to_string(c.last));
    const TShiftRangeHeading heading = ReadShiftRangeHeading(smLog, c.first, c.last);
    ASSERT_EQ(heading.Begin.has_value(), *c.begin != '\0');
    ASSERT_EQ(heading.End.has_value(), *c.end != '\0');
    EXPECT_EQ(heading.Begin.value_or(0), *c.begin ? *IsoToDateTime(c.begin) : 0);
    EXPECT_EQ(heading.End.value_or(0), *c.end ? *IsoToDateTime(c.end) : 0);
    EXPECT_EQ(heading.Operators[0], c.operatorName);
    EXPECT_EQ(heading.Operators[2], heading.Begin ? "third " + std::to_string(c.first) : "");
  }
}

TEST_F(ShiftLogTest, ARangeWhoseEndShiftTheLogLacksIsRefusedNamingTheShift) {
  TDatabase db("azs");
  TTable smLog("SmLog", db, "SmLog");
  smLog.Open();
  EXPECT_NO_THROW(RequireRangeInLog(smLog, 1, 4));  // a gap inside is not the range's concern
  for (const auto& [first, last] : {std::pair{3, 4}, std::pair{1, 3}}) {
    try {
      RequireRangeInLog(smLog, first, last);
      ADD_FAILURE() << first << ".." << last << " was not refused";
    } catch (const Exception& e) {
      EXPECT_NE(e.Message().find("3"), std::string::npos) << e.Message();
    }
  }
}

}  // namespace
}  // namespace dz
