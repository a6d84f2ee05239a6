// The station model over the hand-built station's shifts: begin values from the first shift,
// end values from the last, sums over the range, sales by payment and the warnings.
#include "reports/shift/ShiftModel.h"

#include <gtest/gtest.h>

#include "db/Database.h"
#include "db/MemTable.h"
#include "db/Table.h"
#include "platform/Files.h"
#include "reports/shift/ShiftStation.h"
#include "runtime/Cp1251.h"
#include "support/TestStation.h"
#include "util/LibraryLog.h"

namespace dz {
namespace {

class ShiftModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    station_.Exec(test::kShiftStationRows);
    CreateLibraryLog();
  }
  void TearDown() override { FreeLibraryLog(); }

  // The rows of shifts first..last, as the shift report copies them.
  TShiftRange Load(int first, int last, bool officeReportsType = false, int repSmType = 0) {
    for (auto [memory, table] : {std::pair{&smTrk_, "SmTrk"}, {&smSilo_, "SmSilo"}, {&siloVO_, "SiloVO"}}) {
      TTable station("station", database_, table);
      station.Open();
      memory->Close();
      memory->CopyStructure(station);
      station.SetFilter("SmNum >= " + std::to_string(first) + " and SmNum <= " + std::to_string(last));
      station.SetFiltered(true);
      memory->LoadFromDataSet(station);
    }
    return {smTrk_, smSilo_, &siloVO_, first, last, officeReportsType, repSmType};
  }

  static std::string Log() {
    const char* log = "C:\\ZORI\\LogFiles\\Reports.log";
    return FileExists(log) ? Cp1251ToUtf8(ReadFileBytes(log)) : std::string();
  }

  test::TestStation station_;
  TDatabase database_{"azs"};
  TMemTable smTrk_{"SmTrkMem"}, smSilo_{"SmSiloMem"}, siloVO_{"SiloVOMem"};
};

TEST_F(ShiftModelTest, NozzlesTakeTheirBeginFromTheFirstShiftAndTheirEndFromTheLast) {
  TTrkList list;
  FillTrkList(Load(1, 2), list);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(Cp1251ToUtf8(list.Key(0)), "1_1_АИ-95");
  EXPECT_EQ(Cp1251ToUtf8(list.Key(1)), "12_3_ДТ");
  const TTRKInfo& n = list[0];
  EXPECT_EQ(n.SiloNum, 1);
  EXPECT_DOUBLE_EQ(n.TrkBeg, 10000);
  EXPECT_DOUBLE_EQ(n.BegElCounter, 9990);
  EXPECT_DOUBLE_EQ(n.TrkEnd, 11500.5);
  EXPECT_DOUBLE_EQ(n.EndElCounter, 11490);
  EXPECT_DOUBLE_EQ(n.GsmPrice, 51);
  EXPECT_DOUBLE_EQ(n.SmenaL, 1500.5);
  EXPECT_DOUBLE_EQ(n.SmenaKg, 1000 * 0.75 + 500.5 * 0.7501);
  EXPECT_DOUBLE_EQ(n.SmenaSum, 1000 * 50 + 500.5 * 51);
  EXPECT_DOUBLE_EQ(n.ElL, 1500);
  EXPECT_DOUBLE_EQ(n.PerelivL, 0.5);
  EXPECT_DOUBLE_EQ(n.OverL, 0.5);  // shift 2: 500.5 mechanical against 500 electronic
  EXPECT_DOUBLE_EQ(n.OverSum, 25.5);
  EXPECT_DOUBLE_EQ(n.OverPerelivL, 1);  // with the 0.5 l spilt back
  EXPECT_DOUBLE_EQ(n.OverPerelivSum, 51);
  EXPECT_DOUBLE_EQ(n.ElMechL, 0);  // of the last row: 500 - 500.5 + 0.5
  const TTRKInfo& diesel = list[1];
  EXPECT_DOUBLE_EQ(diesel.SmenaM, 2.5);
  EXPECT_DOUBLE_EQ(diesel.OverL, 0);  // the electronic counter ran ahead
  EXPECT_DOUBLE_EQ(diesel.OverPerelivL, 0);
}

TEST_F(ShiftModelTest, OneShiftIsThatShiftsValues) {
  TTrkList list;
  FillTrkList(Load(1, 1), list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_DOUBLE_EQ(list[0].TrkBeg, 10000);
  EXPECT_DOUBLE_EQ(list[0].TrkEnd, 11000);
  EXPECT_DOUBLE_EQ(list[0].SmenaL, 1000);
  EXPECT_DOUBLE_EQ(list[1].ElMechL, 1);
  TSiloList tanks;
  FillSiloList(Load(1, 1), tanks);
  // (SiloEndL - SiloBegL) - (SiloEndCalcL - SiloBegCalcL)
  EXPECT_DOUBLE_EQ(tanks[0].OverL, (14010.0 - 15000) - (14000.0 - 15000));
}

TEST_F(ShiftModelTest, ANozzleWithoutItsTankIsLoggedAndWeighsNothing) {
  TTrkList list;
  FillTrkList(Load(2, 2), list);
  const TTRKInfo* found = list.Find("2_1_АИ-92"_cp);
  ASSERT_NE(found, nullptr);
  const TTRKInfo& lost = *found;
  EXPECT_EQ(lost.SiloNum, 6);
  EXPECT_DOUBLE_EQ(lost.UdVes, 0);
  EXPECT_DOUBLE_EQ(lost.SmenaKg, 0);
  EXPECT_DOUBLE_EQ(lost.SmenaL, 10);
  EXPECT_NE(Log().find("FillTrkList -> Не найден резервуар №5. Вероятно, была нарушена целостность данных для "
                       "смены №2. Информация в отчете может быть некорректной!"),
            std::string::npos)
      << Log();
}

TEST_F(ShiftModelTest, TanksOverTheRange) {
  TSiloList list;
  FillSiloList(Load(1, 2), list);
  ASSERT_EQ(list.Count(), 3);
  const TSiloInfo& t = list[0];
  EXPECT_EQ(t.Num, 1);
  EXPECT_EQ(Cp1251ToUtf8(t.SiloName), "Резервуар 1");
  EXPECT_DOUBLE_EQ(t.MaxVolume, 20000);
  EXPECT_DOUBLE_EQ(t.BegL, 15000);
  EXPECT_DOUBLE_EQ(t.BegKg, 11250);
  EXPECT_DOUBLE_EQ(t.BegCalcL, 15000);
  EXPECT_DOUBLE_EQ(t.EndL, 18500);
  EXPECT_DOUBLE_EQ(t.EndKg, 18500 * 0.7502);  // UdVesEnd
  EXPECT_DOUBLE_EQ(t.UdVes, 0.7501);
  EXPECT_DOUBLE_EQ(t.EndCalcL, 18509.5);
  EXPECT_DOUBLE_EQ(t.GsmPrice, 51);
  EXPECT_DOUBLE_EQ(t.Temper, 12.5);
  EXPECT_DOUBLE_EQ(t.End20L, static_cast<double>(Vol20("АИ-95"_cp, 12.5, 18500)));
  EXPECT_DOUBLE_EQ(t.OverL, 10 + -9.5);
  EXPECT_DOUBLE_EQ(t.PrxL, 5000);
  EXPECT_DOUBLE_EQ(t.RashL, 1500.5);
  ASSERT_EQ(t.Sales.Count(), 3);
  EXPECT_EQ(t.Sales.Key(0), "0-0");
  EXPECT_DOUBLE_EQ(t.Sales[0].Litres, 1280.5);
  EXPECT_DOUBLE_EQ(t.Sales[0].Kg, 800 * 0.75 + 480.5 * 0.7501);  // litres x the tank row's density
  EXPECT_EQ(t.Sales[0].Summa, Currency::FromExtended(64505.5));
  EXPECT_EQ(t.Sales.Key(2), "4-6");
  EXPECT_EQ(t.Sales[2].CheckType, 6);
  // A tank without a cash row gets a zero one in every shift, after its other sales.
  const TSiloInfo& diesel = list[1];
  EXPECT_DOUBLE_EQ(diesel.MaxVolume, 0);
  ASSERT_EQ(diesel.Sales.Count(), 3);
  EXPECT_EQ(diesel.Sales.Key(0), "4-3");
  EXPECT_EQ(diesel.Sales.Key(1), "0-0");
  EXPECT_EQ(diesel.Sales[1].Summa, Currency());
  EXPECT_EQ(diesel.Sales.Key(2), "9-7");
}

TEST_F(ShiftModelTest, SalesMoneyFollowsTheCalculationMode) {
  station_.Exec("UPDATE SiloVO SET Summa = 1");
  for (const auto& [mode, cash] : {std::pair{0, 2.0}, {1, 800 * 50 + 480.5 * 51}, {2, 0.0}}) {
    TSiloList list;
    FillSiloList(Load(1, 2, false, mode), list);
    EXPECT_DOUBLE_EQ(list[0].Sales[0].Summa.ToDouble(), cash) << "mode " << mode;
  }
}

TEST_F(ShiftModelTest, GradesSortedByNameWithTheirSalesAndTheSecondListByPaymentType) {
  const TShiftRange range = Load(1, 2);
  TSiloList tanks;
  FillSiloList(range, tanks);  // inserts the zero cash rows the grades then see
  TGsmList grades;
  FillGsmList(range, grades);
  ASSERT_EQ(grades.Count(), 3);
  EXPECT_EQ(Cp1251ToUtf8(grades.Key(0)), "АИ-92");
  EXPECT_EQ(Cp1251ToUtf8(grades.Key(1)), "АИ-95");
  EXPECT_EQ(Cp1251ToUtf8(grades.Key(2)), "ДТ");
  EXPECT_DOUBLE_EQ(grades[1].Price, 50);
  EXPECT_DOUBLE_EQ(grades[1].Sales.Find("0-0")->Kg, 600 + 360.4);  // the stored masses
  ASSERT_NE(grades[2].Sales.Find("0-0"), nullptr);
  EXPECT_EQ(grades[0].Sales.Count(), 1);  // the inserted zero cash rows only

  TGsmList byType;
  FillGsmList2(grades, {1, 2, 3, 4, 5}, byType);
  ASSERT_EQ(byType.Count(), 3);
  const TSaleList& petrol = byType[1].Sales;
  EXPECT_DOUBLE_EQ(petrol.Find("1")->Litres, 200);
  EXPECT_EQ(petrol.Find("1")->CheckType, 1);
  EXPECT_DOUBLE_EQ(petrol.Find("0")->Litres, 0);  // check type 0 is not counted
  EXPECT_DOUBLE_EQ(petrol.Find("4")->Litres, 0);  // nor 6
  const TSaleList& diesel = byType[2].Sales;
  EXPECT_DOUBLE_EQ(diesel.Find("4")->Litres, 200);
  EXPECT_EQ(diesel.Find("9")->CheckType, 6);  // 7 is not asked for
  EXPECT_DOUBLE_EQ(diesel.Find("9")->Litres, 0);
}

TEST_F(ShiftModelTest, RevisedCountersAddTheCorrection) {
  station_.Exec("UPDATE SmTrk SET TrkSmenaCor = 2 WHERE TrkIndex = 1");
  TTrkList list;
  FillTrkList(Load(1, 2, true), list);
  EXPECT_DOUBLE_EQ(list[0].SmenaL, 1500.5 + 4);
  EXPECT_DOUBLE_EQ(list[0].SmenaSum, 75525.5 + 2 * 50 + 2 * 51);
}

TEST(Vol20, DieselAndOtherGradesAtThirtyDegrees) {
  const struct {
    const char* grade;
    long double expected;
  } cases[] = {
      {"ДТ", 1000 * 1.00022L * 0.992L},
      {"дт-з", 1000 * 1.00022L * 0.992L},
      {"АИ-95", 1000 * 1.00022L * 0.989L},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(static_cast<double>(Vol20(Utf8ToCp1251(c.grade), 30, 1000)), static_cast<double>(c.expected), 1e-9)
        << c.grade;
  EXPECT_DOUBLE_EQ(static_cast<double>(Vol20("ДТ"_cp, 20, 1234.5)), 1234.5);
}

}  // namespace
}  // namespace dz
