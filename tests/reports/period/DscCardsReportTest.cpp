// The discount card report of an office end to end: a hand-built discount card table, the
// reference host loading the shared library, each mode against golden files, and the card and
// station patterns against the cards they must select.
// DZ_UPDATE_GOLDEN=1 rewrites the golden files from the current output.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "db/Schema.h"
#include "runtime/Cp1251.h"
#include "support/TestOffice.h"
#include "support/TestStation.h"

namespace dz {
namespace {

constexpr const char* kOffice = "C:\\ZORI\\OfficeDB\\";

// Card numbers that differ only where a pattern character would match: "50%1" and "50A1",
// "7_77" and "7177"; a quote in a card number and in a station name; the escape character.
constexpr const char* kCards = R"(
INSERT INTO DscCards VALUES
  ('1001', 'Северная', 'АИ-92', '2024-03-01 10:00:00.000', 10, 10, 500),
  ('1001', 'Северная', 'АИ-95', '2024-03-02 11:00:00.000', 10, 20, 1100),
  ('1001', 'Южная', 'ДТ', '2024-03-01 12:00:00.000', 10, 30, 1800),
  ('1002', 'Южная', 'АИ-92', '2024-03-03 09:00:00.000', 10, 5, 250.5),
  ('2001', 'Заречная', 'АИ-95', '2024-03-02 15:30:00.000', 10, 40, 2200),
  ('50%1', 'Северная', 'АИ-92', '2024-03-01 16:00:00.000', 10, 1, 50),
  ('50A1', 'Северная', 'АИ-92', '2024-03-01 17:00:00.000', 10, 2, 100),
  ('7_77', 'Южная', 'ДТ', '2024-03-02 08:00:00.000', 10, 3, 180),
  ('7177', 'Южная', 'ДТ', '2024-03-02 09:00:00.000', 10, 4, 240),
  ('12''34', 'АЗС ''Лесная''', 'АИ-92', '2024-03-04 10:00:00.000', 10, 6, 300),
  ('9\9', 'Заречная', 'АИ-92', '2024-03-04 11:00:00.000', 10, 7, 350);
)";

const std::vector<std::string> kAllCards = {"1001", "1002", "2001", "50%1", "50A1", "7_77", "7177", "12'34", "9\\9"};

// The JSON text of a string.
std::string Json(std::string_view text) {
  std::string json = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') json += '\\';
    if (c == '\n') {
      json += "\\n";
      continue;
    }
    if (c == '\r') {
      json += "\\r";
      continue;
    }
    json += c;
  }
  return json + "\"";
}

std::string Args(int mode, std::string_view cards, std::string_view stations) {
  return "[" + std::to_string(mode) + ", " + Json(cards) + ", " + Json(stations) + "]";
}

class DscCardsReportTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tree_ = std::make_unique<test::TestStation>();
    test::CreateDatabase(kOffice, OfficeSchema());
    test::ExecIn(kOffice, kCards);
  }
  static void TearDownTestSuite() { tree_.reset(); }

  // The cards the report lists (per card, mode 2) for these patterns (UTF-8, as the host's JSON).
  static std::set<std::string> ListedCards(std::string_view cards, std::string_view stations) {
    const test::HostRun run = tree_->Run(35, Args(2, cards, stations));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.text, "Данные по дисконтным картам находятся в новой форме отчета"_cp);
    std::set<std::string> listed;
    for (const std::string& card : kAllCards)
      if (run.html.find("<font size=2>" + card + "</font>") != std::string::npos) listed.insert(card);
    return listed;
  }

  static std::unique_ptr<test::TestStation> tree_;
};

std::unique_ptr<test::TestStation> DscCardsReportTest::tree_;

TEST_F(DscCardsReportTest, ListsEverySaleSumsPerCardAndStationOrPerCard) {
  tree_->ExpectReport("dsccards", {"every-sale", 35, R"([0, "*", ""])"});
  tree_->ExpectReport("dsccards", {"per-card-and-station", 35, R"([1, "", "*"])"});
  tree_->ExpectReport("dsccards", {"per-card", 35, R"([2, "*", "*"])"});
}

TEST_F(DscCardsReportTest, PatternsSelectTheCardsTheyName) {
  struct Case {
    const char* cards;
    const char* stations;
    std::set<std::string> expected;
  };
  const std::set<std::string> all(kAllCards.begin(), kAllCards.end());
  const std::vector<Case> cases = {
      {"", "", all},
      {"*", "*", all},
      {"1001", "", {"1001"}},
      {"100?", "", {"1001", "1002"}},
      {"10*\r\n2001", "", {"1001", "1002", "2001"}},
      // "%" and "_" are the wildcards as typed; "*" and "?" spell them.
      {"10%", "", {"1001", "1002"}},
      {"50%1", "", {"50%1", "50A1"}},
      {"7_77", "", {"7_77", "7177"}},
      {"50?1", "", {"50%1", "50A1"}},
      {"7?77", "", {"7_77", "7177"}},
      {"%", "", all},
      {"12'34", "", {"12'34"}},
      {"12'*", "", {"12'34"}},
      {"9\\9", "", {"9\\9"}},
      {"9\\*", "", {"9\\9"}},
      {"1001' OR '1'='1", "", {}},
      {"*", "Южная", {"1001", "1002", "7_77", "7177"}},
      {"*", "Южная\r\nЗаречная", {"1001", "1002", "7_77", "7177", "2001", "9\\9"}},
      {"*", "Сев*", {"1001", "50%1", "50A1"}},
      {"*", "АЗС 'Лесная'", {"12'34"}},
      {"*", "АЗС '*'", {"12'34"}},
      {"*", "Нет такой", {}},
      {"*", "Южн%", {"1001", "1002", "7_77", "7177"}},
      {"1001", "Заречная", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("cards \"") + c.cards + "\", stations \"" + c.stations + "\"");
    EXPECT_EQ(ListedCards(c.cards, c.stations), c.expected);
  }
}

TEST_F(DscCardsReportTest, AStationPatternMatchingNothingGivesTheHeaderAndZeroTotals) {
  tree_->ExpectReport("dsccards", {"no-station", 35, R"([1, "*", "Нет такой"])"});
}

TEST_F(DscCardsReportTest, AnUnknownModeFailsTheReport) {
  const test::HostRun run = tree_->Run(35, Args(3, "*", ""));
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.text.rfind("Ошибка при формировании отчета: "_cp, 0), 0u) << Cp1251ToUtf8(run.text);
}

}  // namespace
}  // namespace dz
