// The frame's period and payment selection on a real query: the bounds and codes reach SQLite
// as parameters, so hostile texts change nothing but the answer.
#include <gtest/gtest.h>

#include <vector>

#include "db/Query.h"
#include "host/PaymentTypes.h"
#include "reports/PaymentSelection.h"
#include "reports/ReportPeriod.h"
#include "runtime/Cp1251.h"
#include "support/TestStation.h"

namespace dz {
namespace {

class BoundQueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    station_.Exec(R"(
      INSERT INTO VDContractor (ID, Name) VALUES (1, 'ООО "Ромашка"'), (2, 'O''Brien & 100%');
      INSERT INTO LogTran (Data, GSMName, Liter, VidOpl, IDCnt) VALUES
        ('2024-03-01 08:00:00.000', 'АИ-95', 10, 4, 1),
        ('2024-03-01 12:00:00.000', 'АИ-95', 20, 4, 2),
        ('2024-03-01 12:00:00.000', 'ДТ', 30, 104, 2),
        ('2024-03-01 18:00:00.000', 'ДТ', 40, 0, 2),
        ('2024-03-02 08:00:00.000', 'ДТ', 50, 4, 1);)");
  }

  // Litres of the statement sales of `contractor` strictly inside the period.
  static double Litres(const char* begin, const char* end, const char* contractor, const std::vector<int>& codes) {
    TQuery query("test", "azs");
    query.SQL().Add("select sum(a.Liter) as Liter from LogTran a LEFT JOIN VDContractor O ON a.IDCnt = O.ID");
    query.SQL().Add("where (:pBegin < Data) and (Data < :pEnd)");
    query.SQL().Add(PaymentCondition("a.VidOpl", codes));
    query.SQL().Add("and (O.Name = :pContractor)");
    BindPeriod(query, ReadPeriod(begin, end));
    BindPaymentCodes(query, codes);
    query.ParamByName("pContractor").SetAsString(Utf8ToCp1251(contractor));
    EXPECT_EQ(query.SQL().Text().find(Utf8ToCp1251(contractor)), std::string::npos);
    query.Open();
    return query.FieldByName("Liter").AsFloat();
  }

  test::TestStation station_;
};

TEST_F(BoundQueryTest, BoundsAreExclusiveDateTimesWhateverTheirForm) {
  EXPECT_DOUBLE_EQ(Litres("01.03.2024 08:00:00", "02.03.2024 08:00:00", "O'Brien & 100%", {4, 104}), 50);
  EXPECT_DOUBLE_EQ(Litres("2024-03-01 07:59:59", "2024-03-02", "ООО \"Ромашка\"", {4}), 10);
  EXPECT_DOUBLE_EQ(Litres("01.03.2024", "03.03.2024", "ООО \"Ромашка\"", {4}), 60);
}

TEST_F(BoundQueryTest, NamesAndCodesAreValuesNotSql) {
  EXPECT_DOUBLE_EQ(Litres("01.03.2024", "03.03.2024", "O'Brien & 100%", {104}), 30);
  EXPECT_DOUBLE_EQ(Litres("01.03.2024", "03.03.2024", "O'Brien & 100%", {}), 0);
  EXPECT_DOUBLE_EQ(Litres("01.03.2024", "03.03.2024", "x') OR ('1'='1", {0, 4, 104}), 0);
  EXPECT_DOUBLE_EQ(Litres("01.03.2024", "03.03.2024", "%", {0, 4, 104}), 0);
}

}  // namespace
}  // namespace dz
