#include "db/IsoDateTime.h"

#include <gtest/gtest.h>

#include "runtime/DateTime.h"

namespace dz {
namespace {

// The database's dates read to the millisecond, and a text is taken as a date exactly when it
// reads as one.
TEST(IsoDateTime, ReadsTheDatabaseFormsAndNothingElse) {
  const struct {
    const char* text;
    bool reads;
  } cases[] = {
      {"2026-03-01 10:00:00.000", true},
      {"2026-03-01 10:00:00.5", true},
      {"2026-03-01T10:00:00", true},
      {"2026-03-01 10:00", true},
      {"2026-03-01", true},
      {"2024-02-29 23:59:59.999", true},
      {"0001-01-01 00:00:00.000", true},
      {"2026-02-29 10:00:00.000", false},
      {"2026-02-31 10:00:00.000", false},
      {"2026-13-01 10:00:00.000", false},
      {"2026-00-01 10:00:00.000", false},
      {"0000-01-01 10:00:00.000", false},
      {"2026-03-01 24:00:00.000", false},
      {"2026-03-01 10:60:00.000", false},
      {"2026-03-01 10:00:60.000", false},
      {"2026-03-01 10:00:00.0000", false},
      {"2026-03-01 10:00:00.", false},
      {"2026-03-01 10", false},
      {"2026/03/01 10:00:00.000", false},
      {"2026-03-01x10:00:00.000", false},
      {" 2026-03-01", false},
      {"2026-3-01", false},
      {"", false},
      {"now", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsIsoDateTime(c.text), c.reads) << c.text;
    EXPECT_EQ(IsoToDateTime(c.text).has_value(), c.reads) << c.text;
  }
  EXPECT_DOUBLE_EQ(*IsoToDateTime("2026-03-01 12:00:00.000"), EncodeDate(2026, 3, 1) + 0.5);
  EXPECT_DOUBLE_EQ(*IsoToDateTime("1899-12-29 06:00"), -1.25);  // the time still adds away from zero
}

}  // namespace
}  // namespace dz
