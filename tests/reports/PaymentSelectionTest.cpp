#include "reports/PaymentSelection.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/PaymentTypes.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

// A payment table with statement rows (class 4) at rows 1, 3 and 4.
class PaymentSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedTable_ = VidOplTable;
    savedCount_ = VidOplCount;
    const char* rows[][3] = {{"Наличные", "0", "0"},      {"Ведомость А", "104", "4"}, {"Карты", "2", "2"},
                             {"Ведомость Б", "204", "4"}, {"Ведомость", "4", "4"},     {"Мерник", "5", "5"}};
    std::vector<Variant> table;
    for (const auto& row : rows)
      table.push_back(
          Variant::ArrayOf({Variant(Utf8ToCp1251(row[0])), Variant(row[1]), Variant(row[2]), Variant("-1")}));
    VidOplTable = Variant::ArrayOf(table);
    VidOplCount = static_cast<int>(table.size());
  }
  void TearDown() override {
    VidOplTable = savedTable_;
    VidOplCount = savedCount_;
  }

  static Variant Selection(std::vector<int> elements) {
    std::vector<Variant> values(elements.begin(), elements.end());
    return Variant::ArrayOf(values);
  }

  Variant savedTable_;
  int savedCount_ = 0;
};

TEST_F(PaymentSelectionTest, StatementRowsSelectedByOneInTableOrder) {
  const struct {
    const char* name;
    Variant selection;
    std::vector<int> codes;
  } cases[] = {
      {"unassigned: row 4 alone", Variant(), {4}},
      {"every statement row", Selection({0, 1, 0, 1, 1}), {104, 204, 4}},
      {"other kinds only", Selection({1, 0, 1, 0, 0, 1}), {}},
      {"shorter than the table", Selection({1, 1}), {104}},
      {"past the table", Selection({0, 0, 0, 1, 0, 0, 1, 1, 1}), {204}},
      {"values other than 1", Selection({0, 2, 0, -1, 1}), {4}},
      {"empty array", Variant::Array(0, -1), {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SelectedStatementCodes(c.selection), c.codes) << c.name;
}

TEST_F(PaymentSelectionTest, AnEmptyTableSelectsNothing) {
  VidOplTable = Variant();
  VidOplCount = 0;
  EXPECT_TRUE(SelectedStatementCodes(Variant()).empty());
  EXPECT_TRUE(SelectedStatementCodes(Selection({1, 1, 1, 1, 1})).empty());
}

TEST_F(PaymentSelectionTest, ASelectionThatIsNoArrayFails) {
  EXPECT_THROW(SelectedStatementCodes(Variant(4)), Exception);
}

TEST(PaymentCondition, NamesParametersNeverCodes) {
  EXPECT_EQ(PaymentCondition("a.VidOpl", {}), "and a.VidOpl = 999");
  EXPECT_EQ(PaymentCondition("a.VidOpl", {104}), "and a.VidOpl in (:pVidOpl0)");
  EXPECT_EQ(PaymentCondition("VidOpl", {104, 204, 4}), "and VidOpl in (:pVidOpl0, :pVidOpl1, :pVidOpl2)");
}

TEST_F(PaymentSelectionTest, NamesComeFromTheTableOrNameTheCode) {
  EXPECT_EQ(Cp1251ToUtf8(PaymentTypeName(204)), "Ведомость Б");
  EXPECT_EQ(Cp1251ToUtf8(PaymentTypeName(0)), "Наличные");
  EXPECT_EQ(Cp1251ToUtf8(PaymentTypeName(77)), "Вид оплаты: 77");
}

}  // namespace
}  // namespace dz
