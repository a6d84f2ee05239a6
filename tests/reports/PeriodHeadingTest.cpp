#include "reports/PeriodHeading.h"

#include <gtest/gtest.h>

#include "runtime/Cp1251.h"

namespace dz {
namespace {

struct HeadingCase {
  int mode;
  const char* shift;
  const char* lastShift;
  int effectiveMode;
  const char* text;  // UTF-8
};

TEST(PeriodHeading, EveryModeAndTheDecisionOfANegativeOne) {
  const HeadingCase cases[] = {
      {0, "5", "5", 0, "Период с 01.03.2024 08:00:00 по 02.03.2024 08:00:00"},
      {1, "5", "7", 1, "Смена №5 c 01.03.2024 08:00:00 по 02.03.2024 08:00:00"},
      {2, "5", "", 2, "Смена №5 c 01.03.2024 08:00:00 - текущая"},
      {-1, "5", "5", 1, "Смена №5 c 01.03.2024 08:00:00 по 02.03.2024 08:00:00"},
      {-1, "5", "7", 0, "Период с 01.03.2024 08:00:00 по 02.03.2024 08:00:00"},
      {-7, "", "", 1, "Смена № c 01.03.2024 08:00:00 по 02.03.2024 08:00:00"},
      {3, "5", "5", 3, ""},
      {99, "5", "5", 99, ""},
  };
  for (const HeadingCase& c : cases) {
    SCOPED_TRACE(c.mode);
    const TPeriodHeading heading =
        PeriodHeading(c.mode, "01.03.2024 08:00:00", "02.03.2024 08:00:00", c.shift, c.lastShift);
    EXPECT_EQ(heading.Mode, c.effectiveMode);
    EXPECT_EQ(Cp1251ToUtf8(heading.Text), c.text);
  }
}

}  // namespace
}  // namespace dz
