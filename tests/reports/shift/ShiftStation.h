// A small hand-built station for the shift report tests: two shifts, three tanks (one without
// its cash sales, one without any), three nozzles (one, in shift 2 only, on a tank the station
// does not have).
//
// Nozzle 1/1 (АИ-95, tank 1): shift 1 counters 10000 -> 11000, electronic 9990 -> 10990;
// shift 2 11000 -> 11500.5 at the new price 51, electronic 10990 -> 11490 with 0.5 l spilt back.
// Nozzle 12/3 (ДТ, tank 2): 50000 -> 50200 -> 50300, electronic 201 then 100 litres.
// Tank 1: 15000 l at the start, 1000 l sold and 10 l over in shift 1; 5000 l received, 500.5 l
// sold and 9.5 l short in shift 2.
#pragma once

#include <string>

#include "runtime/Cp1251.h"
#include "support/TestStation.h"

namespace dz::test {

// The default host profile of a station whose host reports plainly (OfficeReportsType off) and
// sells goods through the fuel cash register unless `goodsViaKKM`.
inline std::string ShiftProfile(bool goodsViaKKM = false) {
  std::string profile = TestStation::DefaultProfile();
  profile.replace(
      profile.find("\"hpGoodsAccountKind\""), 0,
      std::string("\"hpOfficeReports\": false, \"hpGoodsViaKKM\": ") + (goodsViaKKM ? "true" : "false") + ", ");
  return profile;
}

// A report's text in UTF-8 with the thousands separator (a no-break space) as a plain space.
inline std::string Readable(const std::string& cp1251) {
  std::string text = Cp1251ToUtf8(cp1251);
  for (std::size_t at; (at = text.find("\xC2\xA0")) != std::string::npos;) text.replace(at, 2, " ");
  return text;
}

// Deliveries of the station: two trucks bring АИ-95 to tank 1 in shift 2 (3000 and 2000 litres
// by the waybill), one truck takes 100 litres of ДТ from tank 2 in shift 1, and a delivery of
// shift 3 lies outside the range 1..2.
inline constexpr const char* kShiftStationDeliveries = R"(
INSERT INTO Prx (OpNum, SmNum, BegTime, SiloName, GSMName, CarName, Prim, Prihod, CarVolTtn, CarVolFact,
                 CarUdVesFact, CarTemperFact, Fact1, FactPlotn, UdVes, Temper, Delta) VALUES
  (11, 2, '2024-03-01 22:15:00.000', 'Резервуар 1', 'АИ-95', 'В456ОР', 'Нефтебаза №2', 1, 2000, 1998, 0.75, 8,
   2005, 0.7505, 0.75, 9, -0.2),
  (10, 2, '2024-03-01 21:05:30.000', 'Резервуар 1', 'АИ-95', 'А123ВС', 'Нефтебаза №1', 1, 3000, 2995, 0.751, 9,
   3005, 0.75, 0.752, 10, 0.5),
  (9, 1, '2024-03-01 12:00:00.000', 'Резервуар 2', 'ДТ', 'С789ТТ', 'Возврат поставщику', 0, 100, 100, 0.84, 12,
   99.5, 0.84, 0.84, 12, 0),
  (12, 3, '2024-03-02 09:00:00.000', 'Резервуар 1', 'АИ-95', 'А123ВС', 'Нефтебаза №1', 1, 1000, 1000, 0.75, 10,
   1000, 0.75, 0.75, 10, 0);
)";

inline constexpr const char* kShiftStationRows = R"(
INSERT INTO SmLog (SmNum, BegTime, EndTime, Operator, Operator2, Operator3, InKKM, OutKKM, SummaTovary) VALUES
  (1, '2024-03-01 08:00:00.000', '2024-03-01 20:00:00.000', 'Иванов', 'Петров', 'О''Нил', 1000, 500, 0),
  (2, '2024-03-01 20:00:00.000', '2024-03-02 08:00:00.000', 'Сидорова', '', '', 0, 0, 0);
INSERT INTO SmTrk (SmNum, TrkIndex, Pistolet, GSMName, TrkNum, GSMPrice, TrkBeg, TrkEnd, TrkSmena, TrkSmenaM,
                   TrkSmenaCor, BegElCounter, EndElCounter, ElCounter, Pereliv, SiloNum, UdVes) VALUES
  (1, 1, 1, 'АИ-95', '1', 50, 10000, 11000, 1000, 0, 0, 9990, 10990, 1000, 0, 0, 0.75),
  (1, 12, 3, 'ДТ', '12', 60, 50000, 50200, 200, 0, 0, 49000, 49201, 201, 0, 1, 0.84),
  (2, 1, 1, 'АИ-95', '1', 51, 11000, 11500.5, 500.5, 0, 0, 10990, 11490, 500, 0.5, 0, 0.75),
  (2, 12, 3, 'ДТ', '12', 60, 50200, 50300, 100, 2.5, 0, 49201, 49301, 100, 0, 1, 0.84),
  (2, 2, 1, 'АИ-92', '2', 45, 0, 10, 10, 0, 0, 0, 10, 10, 0, 5, 0.74);
INSERT INTO SmSilo (SmNum, SiloNum, SiloName, GsmName, MaxVolume, GsmPrice, SiloBeg, SiloBegL, SiloBeg20L,
                    SiloBegCalcL, SiloBegCalcKg, SiloBegCalc20L, SiloEnd, SiloEndL, SiloEndCalc, SiloEndCalcL,
                    SiloEndCalcKg, SiloEndCalc20L, SiloPrx, SiloPrx20, SiloPrKg, PrxFact, PrxFactKg, SiloRashL,
                    SiloRashKg, SiloRash20L, SiloRashFact, SiloRashFactKg, SiloDebit20, SiloTemper, SiloWasser,
                    UdVes, UdVesBeg, UdVesEnd) VALUES
  (1, 0, 'Резервуар 1', 'АИ-95', 20000, 50, 1500, 15000, 15100, 15000, 11250, 15100, 1400, 14010, 1399, 14000,
   10500, 14090, 0, 0, 0, 0, 0, 1000, 750, 1006, 1000, 750, 1006, 10, 5, 0.75, 0.75, 0.75),
  (1, 1, 'Резервуар 2', 'ДТ', 0, 60, 800, 8000, 7950, 8000, 6720, 7950, 780, 7800, 780, 7800,
   6552, 7755, 0, 0, 0, 0, 0, 200, 168, 199, 200, 168, 199, 30, 0, 0.84, 0.84, 0.84),
  (2, 0, 'Резервуар 1', 'АИ-95', 20000, 51, 1400, 14010, 14090, 14010, 10507.5, 14090, 1850, 18500, 1851, 18509.5,
   13882.1, 18600, 5000, 4990, 3750, 5010, 3757.5, 500.5, 375.4, 502, 500.5, 375.4, 502, 12.5, 7, 0.7501, 0.75, 0.7502),
  (2, 1, 'Резервуар 2', 'ДТ', 0, 60, 780, 7800, 7755, 7800, 6552, 7755, 770, 7700, 770, 7700,
   6468, 7660, 0, 0, 0, 0, 0, 100, 84, 99, 100, 84, 99, 30, 0, 0.84, 0.84, 0.84),
  (1, 2, 'Резервуар 3', 'АИ-92', 10000, 45, 412.5, 4125.25, 4130, 4125.25, 3052.69, 4130, 412.5, 4125.25, 412.5,
   4125.25, 3052.69, 4130, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 18, 0, 0.74, 0.74, 0.74),
  (2, 2, 'Резервуар 3', 'АИ-92', 10000, 45, 412.5, 4125.25, 4130, 4125.25, 3052.69, 4130, 412.5, 4125.25, 412.5,
   4125.25, 3052.69, 4130, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 18, 0, 0.74, 0.74, 0.74);
INSERT INTO SiloVO (SmNum, SiloNum, VidOpl, CheckType, GsmName, GsmPrice, Litre, Kg, Summa) VALUES
  (1, 0, 0, 0, 'АИ-95', 50, 800, 600, 40000),
  (1, 0, 1, 1, 'АИ-95', 50, 200, 150, 10000),
  (2, 0, 0, 0, 'АИ-95', 51, 480.5, 360.4, 24505.5),
  (2, 0, 4, 6, 'АИ-95', 51, 20, 15, 1020),
  (1, 1, 4, 3, 'ДТ', 60, 200, 168, 12000),
  (2, 1, 9, 7, 'ДТ', 60, 100, 84, 6000);
)";

}  // namespace dz::test
