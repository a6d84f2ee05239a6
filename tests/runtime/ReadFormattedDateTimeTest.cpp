// Reading back the moments FormatDateTime writes, as the log reads the time stamps of its lines.
#include "runtime/ReadFormattedDateTime.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace dz {
namespace {

TDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return EncodeDate(y, mo, d) + EncodeTime(h, mi, s, ms);
}

TEST(TryReadFormattedDateTime, ReadsTheMomentAFormatWrote) {
  const TFormatSettings settings = RussianFormatSettings();
  const struct {
    std::string_view format;
    std::string_view text;
    bool read;
    TDateTime value;
  } cases[] = {
      {"dd.mm.yyyy hh:nn:ss.zzz", "05.03.2026 07:08:09.010 rest of line", true, At(2026, 3, 5, 7, 8, 9, 10)},
      {"d/m/yy h:m", "5.3.26 7:08", true, At(2026, 3, 5, 7, 8)},  // "m" after an hour: minutes
      {"yyyy-mm-dd'T'hh:nn", "2026-12-31T23:59", true, At(2026, 12, 31, 23, 59)},
      {"\"[\"dd.mm.yyyy\"]\"", "[01.01.2027]", true, At(2027, 1, 1)},
      {"dd.mm.yyyy", "31.02.2026", false, 0},  // no such day
      {"dd.mm.yyyy", "1.02.2026", false, 0},   // "dd" wants two digits
      {"dd.mm.yyyy hh:nn", "01.02.2026 25:00", false, 0},
      {"dd.mm.yyyy", "01-02-2026", false, 0},  // the settings' separator is "."
      {"'<'hh:nn", "[07:00", false, 0},
      {"dd.mm.yyyy", "", false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " / " + std::string(c.text));
    TDateTime value = -1;
    ASSERT_EQ(TryReadFormattedDateTime(c.text, c.format, settings, value), c.read);
    if (c.read) {
      EXPECT_NEAR(value, c.value, 1e-9);
    }
  }
}

}  // namespace
}  // namespace dz
