#include "reports/ReportPeriod.h"

#include <gtest/gtest.h>

#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

TEST(ReadPeriodText, TheHostsFormsAndISO) {
  const TDateTime day = EncodeDate(2024, 3, 1);
  const TDateTime moment = day + EncodeTime(8, 5, 9, 0);
  const struct {
    const char* text;
    TDateTime expected;
  } cases[] = {
      {"01.03.2024 8:05:09", moment},
      {"01.03.2024 08:05:09", moment},
      {" 01.03.2024 08:05:09 ", moment},
      {"01.03.2024", day},
      {"2024-03-01 08:05:09", moment},
      {"2024-03-01T08:05:09", moment},
      {"2024-03-01", day},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ReadPeriodText(c.text), c.expected) << c.text;
}

TEST(ReadPeriodText, ATextThatIsNoDateIsRefusedByName) {
  for (const char* text : {"", "01.03.2024' OR '1'='1", "завтра", "31.02.2024", "2024-13-01", "100%"}) {
    try {
      ReadPeriodText(Utf8ToCp1251(text));
      ADD_FAILURE() << text << " was read";
    } catch (const EConvertError& e) {
      EXPECT_EQ(Cp1251ToUtf8(e.what()), std::string("Неверная дата периода отчета: \"") + text + "\"");
    }
  }
}

}  // namespace
}  // namespace dz
