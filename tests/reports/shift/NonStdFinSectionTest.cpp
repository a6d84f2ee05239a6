// The non-standard financial section through the reference host, on one hand-built shift:
//   tank 1 АИ-95: 2000 l at the start, 5000 l received, 3000 l cash (150000) and 50 l under
//     payment class 2 sold, 20 l through the measure (class 5, left out of the sales): book
//     end 3950, measured 4000: surplus 50. Two nozzles draw from it.
//   tank 2 ДТ: 6000 l at the start, 1990 l cash (119400), 1000 l under a statement (class 3,
//     60000), 20 l through the measure as kind 105: book end 3010, measured 2010: shortage 1000.
//   A nozzle on a tank the station does not have is not printed.
// Totals: non-cash 1050 l (50 of classes 1/2/4/7, 1000 other), measure 40 l, cash 4990 l for
// 269400, overage -950 (surplus 50, shortage 1000).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "reports/shift/ShiftStation.h"
#include "runtime/Cp1251.h"
#include "support/TestStation.h"

namespace dz {
namespace {

constexpr const char* kShiftRows = R"(
INSERT INTO SmLog (SmNum, BegTime, EndTime, Operator) VALUES
  (8, '2024-03-06 08:00:00.000', '2024-03-06 20:00:00.000', 'Орлова');
INSERT INTO SmTrk (SmNum, TrkIndex, Pistolet, GSMName, TrkNum, GSMPrice, TrkBeg, TrkEnd, TrkSmena, TrkSmenaM,
                   BegElCounter, EndElCounter, ElCounter, SiloNum) VALUES
  (8, 1, 1, 'АИ-95', '1', 50, 120000, 122000.5, 2000.5, 0, 119000, 121000.5, 2000.5, 0),
  (8, 2, 1, 'АИ-95', '2', 50, 5000, 6049.5, 1049.5, 0, 4990, 6039.5, 1049.5, 0),
  (8, 3, 2, 'ДТ', '3', 60, 70000, 72990, 2990, 20, 69000, 71990, 2990, 1),
  (8, 4, 1, 'АИ-92', '4', 45, 0, 10, 10, 0, 0, 10, 10, 7);
INSERT INTO SmSilo (SmNum, SiloNum, SiloName, GsmName, GsmPrice, SiloBeg, SiloBegL, SiloBegCalcL, SiloEnd, SiloEndL,
                    SiloEndCalc, SiloEndCalcL, SiloEndCalcKg, SiloPrx, SiloPrKg, PrxFact, PrxFactKg, SiloWasser,
                    SiloTemper, UdVes, UdVesBeg, UdVesEnd) VALUES
  (8, 0, 'Резервуар 1', 'АИ 95', 50, 250, 2000, 2000, 480, 4000, 475, 3950, 2962.5, 5000, 3750, 5010, 3757.5,
   3, 12, 0.75, 0.75, 0.75),
  (8, 1, 'Резервуар 2', 'ДТ-Л', 60, 600, 6000, 6000, 201, 2010, 301, 3010, 2528.4, 0, 0, 0, 0, 0, 14, 0.84,
   0.84, 0.84);
INSERT INTO SiloVO (SmNum, SiloNum, VidOpl, CheckType, GsmName, GsmPrice, Litre, Kg, Summa) VALUES
  (8, 0, 0, 0, 'АИ 95', 50, 3000, 2250, 150000),
  (8, 0, 2, 2, 'АИ 95', 50, 50, 37.5, 2500),
  (8, 0, 5, 6, 'АИ 95', 50, 20, 15, 0),
  (8, 1, 0, 0, 'ДТ-Л', 60, 1990, 1671.6, 119400),
  (8, 1, 3, 3, 'ДТ-Л', 60, 1000, 840, 60000),
  (8, 1, 105, 6, 'ДТ-Л', 60, 20, 16.8, 0);
)";

constexpr const char* kSection = R"([8, 8, [
  "Нестандартный", 10, "", "Нестандартный", 10, "C:\\ZORI\\FORMS\\WEBREP\\Финансовый отчет нестандартный.html"]])";

TEST(NonStdFinSectionTest, GoldenReportsWithTwoAndNoLitreDecimals) {
  test::TestStation station;
  station.SetProfile(test::ShiftProfile());
  station.Exec(kShiftRows);
  station.ExpectReport("shift-money", {"nonstd", 45, kSection});
  station.WriteFile("C:\\WINDOWS\\cnf.INI", "[Reports]\r\nDecL2=0\r\n");
  station.ExpectReport("shift-money", {"nonstd-decl2-0", 45, kSection});
}

TEST(NonStdFinSectionTest, SurplusShortageAndClassTotals) {
  test::TestStation station;
  station.SetProfile(test::ShiftProfile());
  station.Exec(kShiftRows);
  const test::HostRun run = station.Run(45, kSection);
  ASSERT_EQ(run.status, 0);
  const std::string text = test::Readable(run.text);
  for (const char* line :
       {"Излишек/недостача, л:  -950 (излишки    50, недостачи  1000)", "безналичные, л: 1 050,0 (  50 + 1000)",
        "мерник:    40 (  40)", "наличные, л:  4990,00   наличные, руб.: 269 400,00"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

}  // namespace
}  // namespace dz
