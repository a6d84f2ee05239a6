// The cash register section through the reference host: fuel checks of each register split by
// the check type of their payment kind in the shift, and the goods of the trade departments
// as the template's RepType lists them.
//
// Shift 9, registers 1 to 3:
//   register 1: cash 1000 (kind 0, check type 0), terminal 500 (kind 1, check type 1),
//     kind 6 with check type 6: 70, kind 9 with check type 7: 40 (left out), kind 11 with no
//     tank sales in the shift: 30 (left out);
//   register 2: cash 200;
//   register 3: checks only in another shift (no money in this one).
// Goods, register 1: department "Магазин" cash 600 (check 0 -> column 5) and terminal 300
//   (check 1 -> column 0), less a cash return of 100; department "Кафе" check 3 (column 2) 250.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SqliteWriter.h"
#include "db/Schema.h"
#include "reports/shift/ShiftStation.h"
#include "runtime/Cp1251.h"
#include "support/TestStation.h"
#include "templates/WebFormPatterns.h"

namespace dz {
namespace {

constexpr const char* kShiftRows = R"(
INSERT INTO SmLog (SmNum, BegTime, EndTime, Operator) VALUES
  (9, '2024-03-07 08:00:00.000', '2024-03-07 20:00:00.000', 'Орлова'),
  (10, '2024-03-07 20:00:00.000', '2024-03-08 08:00:00.000', 'Орлова');
INSERT INTO SiloVO (SmNum, SiloNum, VidOpl, CheckType, GsmName, GsmPrice, Litre, Kg, Summa) VALUES
  (9, 0, 0, 0, 'АИ-95', 50, 24, 18, 1200), (9, 0, 1, 1, 'АИ-95', 50, 10, 7.5, 500),
  (9, 0, 6, 6, 'АИ-95', 50, 1.4, 1, 70), (9, 0, 9, 7, 'АИ-95', 50, 0.8, 0.6, 40);
INSERT INTO BCheck (Data, Summa, Client, VidOpl) VALUES
  ('2024-03-07 09:00:00.000', 600, 1, 0), ('2024-03-07 10:00:00.000', 400, 1, 0),
  ('2024-03-07 11:00:00.000', 500, 1, 1), ('2024-03-07 12:00:00.000', 70, 1, 6),
  ('2024-03-07 13:00:00.000', 40, 1, 9), ('2024-03-07 14:00:00.000', 30, 1, 11),
  ('2024-03-07 15:00:00.000', 200, 2, 0), ('2024-03-08 02:00:00.000', 900, 3, 0);
)";

void WriteDepartment(const char* directory, const char* rows) {
  gen::TDbWriter writer(directory, GoodsSchema());
  writer.Exec(R"(
INSERT INTO Payment (ID, Name, GsmVO, "Check") VALUES (1, 'Наличные', 0, 0), (2, 'Карта', 1, 1), (3, 'Бонусы', 1, 3);
INSERT INTO Category (ID_Category, Name, KKMSection) VALUES (1, 'Автохимия', 1);
INSERT INTO Goods (ID_Goods, Name, ID_Category) VALUES (1, 'Омыватель', 1);
INSERT INTO Batches (ID_P, ID_Goods) VALUES (1, 1);
)");
  writer.Exec(rows);
}

// The default template of the section with its RepType option set to `repType`.
std::string TemplateWithRepType(const std::string& repType) {
  for (const CPattern& pattern : WebFormPatterns()) {
    if (pattern.Name != "Финансовый отчет по кассам"_cp) continue;
    std::string text(pattern.Text);
    const std::size_t option = text.find("RepType=2E");
    text.replace(option + 8, 2, repType);
    return text;
  }
  ADD_FAILURE() << "no default template of the cash register section";
  return {};
}

class KassaSectionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    station_ = std::make_unique<test::TestStation>();
    station_->SetProfile(test::ShiftProfile());
    station_->Exec(kShiftRows);
    WriteDepartment("C:\\ZORI\\Goods\\Dep1", R"(
INSERT INTO Documents (ID_Doc, Data, Type, ClientNum, Payment) VALUES
  (1, '2024-03-07 09:30:00.000', 2, 1, 0), (2, '2024-03-07 10:30:00.000', 2, 1, 1),
  (3, '2024-03-07 11:30:00.000', 3, 1, 0), (4, '2024-03-07 11:40:00.000', 2, 2, 0);
INSERT INTO SaleDoc (ID_Doc, Payment) VALUES (1, 1), (2, 2), (3, 1), (4, 1);
INSERT INTO GoodsMotion (ID, ID_Doc, ID_P, Type, "Count", RPrice) VALUES
  (1, 1, 1, 2, 2, 300), (2, 2, 1, 2, 1, 300), (3, 3, 1, 3, 1, 100), (4, 4, 1, 2, 1, 80);
)");
    WriteDepartment("C:\\ZORI\\Goods\\Dep2", R"(
INSERT INTO Documents (ID_Doc, Data, Type, ClientNum, Payment) VALUES (1, '2024-03-07 16:00:00.000', 2, 1, 1);
INSERT INTO SaleDoc (ID_Doc, Payment) VALUES (1, 3);
INSERT INTO GoodsMotion (ID, ID_Doc, ID_P, Type, "Count", RPrice) VALUES (1, 1, 1, 2, 1, 250);
)");
    station_->WriteFile("C:\\ZORI\\Departments.txt",
                        Utf8ToCp1251("Магазин=C:\\ZORI\\Goods\\Dep1\r\nКафе=C:\\ZORI\\Goods\\Dep2\r\n"));
    for (const char* mode : {"1", "2a", "2b", "2c", "2d", "2e"})
      station_->WriteFile(std::string("C:\\ZORI\\FORMS\\WEBREP\\kassa-").append(mode).append(".html"),
                          TemplateWithRepType(mode));
  }
  static void TearDownTestSuite() { station_.reset(); }

  // The section with the template of `mode` and `goodsPath`.
  static std::string Args(const std::string& mode, const std::string& goodsPath) {
    return R"([9, 9, ["Кассы", 13, "", "Кассы", 13, "C:\\ZORI\\FORMS\\WEBREP\\kassa-)" + mode + R"(.html"], -1, 0, ")" +
           goodsPath + R"(", false, null, 0])";
  }

  static std::string Html(const std::string& mode, const std::string& goodsPath) {
    const test::HostRun run = station_->Run(45, Args(mode, goodsPath));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.text, "");
    return Cp1251ToUtf8(run.html);
  }

  static std::unique_ptr<test::TestStation> station_;
};

std::unique_ptr<test::TestStation> KassaSectionTest::station_;

TEST_F(KassaSectionTest, GoldenReportOneRowPerDepartmentByName) {
  const std::string args = Args("2e", "C:\\\\ZORI\\\\Goods\\\\Dep1");
  station_->ExpectReport("shift-money", {"kassa", 45, args.c_str()});
}

TEST_F(KassaSectionTest, EachRepTypeListsTheGoodsItsWay) {
  const std::string dep1 = "C:\\\\ZORI\\\\Goods\\\\Dep1", nowhere = "C:\\\\ZORI\\\\Goods\\\\None";
  const struct {
    const char* mode;
    std::string goodsPath;
    std::vector<const char*> present, absent;
  } cases[] = {
      {"1", dep1, {"ГСМ"}, {"Товары", "Отдел №", "Магазин"}},
      {"2e", "", {"ГСМ"}, {"Товары", "Отдел №", "Магазин"}},  // no goods path: fuel only
      {"2a", dep1, {"Товары"}, {"Отдел №", "Магазин"}},
      {"2b", dep1, {"Товарный отдел"}, {"Магазин", "Кафе"}},
      {"2c", dep1, {"Магазин"}, {"Кафе", "не найден"}},
      {"2c", nowhere, {"Указанный отдел не найден!"}, {"Магазин", "Кафе"}},
      {"2d", dep1, {"Отдел №1", "Отдел №2"}, {"Магазин", "Кафе"}},
      {"2e", dep1, {"Магазин", "Кафе"}, {"Отдел №"}},
  };
  for (const auto& c : cases) {
    const std::string html = Html(c.mode, c.goodsPath);
    for (const char* text : c.present) EXPECT_NE(html.find(text), std::string::npos) << c.mode << ": " << text;
    for (const char* text : c.absent) EXPECT_EQ(html.find(text), std::string::npos) << c.mode << ": " << text;
  }
}

}  // namespace
}  // namespace dz
