// The station over a shift range, as the shift report's sections see it: the dispenser
// nozzles, the tanks, and the fuel grades with their sales by payment, derived from the
// range's in-memory copies of SmTrk, SmSilo and SiloVO. Each list is built on first need and
// lives until the end of the report.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "reports/shift/KeyedList.h"
#include "runtime/Currency.h"

namespace dz {

class TMemTable;

// Sales of one payment kind.
struct TSaleItem {
  double Litres = 0;
  double Kg = 0;
  Currency Summa;
  int VidOpl = 0;
  std::uint8_t CheckType = 6;  // 6: no row gave one
};

using TSaleList = TKeyedList<TSaleItem>;

// One fuel grade.
struct TGSMInfo_2 {
  double Price = 0;
  TSaleList Sales;
};

// One dispenser nozzle over the range.
struct TTRKInfo {
  int TrkIndex = 0;
  int SiloNum = 0;  // as printed: the stored number + 1
  int Pistolet = 0;
  std::string GsmName;
  double GsmPrice = 0;
  double UdVes = 0;
  double TrkBeg = 0, TrkEnd = 0;
  double BegElCounter = 0, EndElCounter = 0;
  double SmenaL = 0, SmenaKg = 0, SmenaSum = 0, SmenaM = 0;
  double ElL = 0;
  double OverPerelivSum = 0, OverPerelivL = 0;
  double OverSum = 0, OverL = 0;
  double ElMechSum = 0, ElMechL = 0;
  double PerelivL = 0;
};

// One tank over the range.
struct TSiloInfo {
  int Num = 0;  // as printed: the stored number + 1
  std::string SiloName;
  double MaxVolume = 0;
  std::string GsmName;
  double GsmPrice = 0;
  double BegL = 0, BegCalcL = 0, Beg20L = 0, BegCalc20L = 0;
  double EndL = 0, EndCalcL = 0, End20L = 0, EndCalc20L = 0;
  double BegKg = 0, BegCalcKg = 0, EndKg = 0, EndCalcKg = 0;
  double BegLevel = 0, EndLevel = 0, EndCalcLevel = 0;
  double OverL = 0, Over20L = 0, OverKg = 0;
  double PrxL = 0, PrxKg = 0, Prx20L = 0, PrxFactL = 0, PrxFactKg = 0;
  double RashL = 0, RashKg = 0, Rash20L = 0, RashFactL = 0, RashFactKg = 0;
  double Debit20 = 0;
  double Wasser = 0, Temper = 0;
  double UdVes = 0, UdVesBeg = 0, UdVesEnd = 0;
  TSaleList Sales;  // by "VidOpl-CheckType"
};

// Sales split by check type: 0 is cash, 1 to 5 are non-cash; other check types count in neither.
struct TCashSplit {
  double CashL = 0, CashKg = 0, CardL = 0, CardKg = 0;
  Currency Cash, Card;
};
TCashSplit SplitByCheckType(const TSaleList& sales);

using TTrkList = TKeyedList<TTRKInfo>;
using TSiloList = TKeyedList<TSiloInfo>;
using TGsmList = TKeyedList<TGSMInfo_2>;

// The range the lists are built from. The tables are open; SiloVOMem may be null (no tank
// sales). OfficeReportsType switches to the revised columns.
struct TShiftRange {
  TMemTable& SmTrkMem;
  TMemTable& SmSiloMem;
  TMemTable* SiloVOMem;
  int SmBeg = 0;
  int SmEnd = 0;
  bool OfficeReportsType = false;
  int RepSmType = 0;
};

// Volume at 20 °C of `v` litres of grade `gsmName` at `t` °C: diesel ("ДТ" in the upper-cased
// name) expands by 0.0008 per degree, other grades by 0.0011, the tank by 0.000022.
long double Vol20(std::string_view gsmName, long double t, long double v);

// The nozzles in order of first appearance ("ЗаполнитьСписокТРК"). A nozzle whose tank has no
// row in the shift is logged and counts no mass for that shift.
void FillTrkList(const TShiftRange& range, TTrkList& list);

// The tanks in order of first appearance ("ЗаполнитьСписокРезервуаров"). Inserts a zero cash
// row into SiloVOMem for every tank and shift that has none.
void FillSiloList(const TShiftRange& range, TSiloList& list);

// The grades with their sales by "VidOpl-CheckType", sorted by name ("ФормирСпискаГСМ").
void FillGsmList(const TShiftRange& range, TGsmList& list);

// The grades of `gsmList` with their sales summed by payment type, only sales whose check
// type is in `checkTypes` counting ("ФормирСпискаГСМ2"), sorted by name.
void FillGsmList2(const TGsmList& gsmList, const std::set<int>& checkTypes, TGsmList& list);

}  // namespace dz
