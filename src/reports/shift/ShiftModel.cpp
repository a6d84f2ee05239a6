#include "reports/shift/ShiftModel.h"

#include <cmath>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "db/MemTable.h"
#include "reports/shift/ModelRows.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "runtime/StrUtils.h"
#include "util/LibraryLog.h"

namespace dz {
namespace {

constexpr std::uint8_t kWarning = 4;
constexpr std::size_t kGsmNameLength = 20;
constexpr std::size_t kSiloNameLength = 15;

std::string Cut(std::string text, std::size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

void AddMoney(Currency& sum, long double value) { sum += Currency::FromExtended(value); }

std::string SaleKey(int vidOpl, std::string_view checkType) { return IntToStr(vidOpl).append("-").append(checkType); }

bool ByName(const std::string& a, const std::string& b) { return AnsiUpperCase(a) < AnsiUpperCase(b); }

// One row of SiloVOMem.
struct TSiloVORow {
  int SmNum, SiloNum, VidOpl;
  bool HasCheckType;
  int CheckType;
  std::string CheckTypeText;
  double Litre, Summa;
  bool HasKg;
  double Kg;
};

// The rows of SiloVOMem by shift and stored tank number, in table order.
class TSiloVOIndex {
 public:
  explicit TSiloVOIndex(TMemTable& table) {
    const TColumn smNum(table, "SmNum"), siloNum(table, "SiloNum"), vidOpl(table, "VidOpl"),
        checkType(table, "CheckType"), litre(table, "Litre"), summa(table, "Summa"), kg(table, "Kg");
    ForEachRow(table, [&] {
      const TSiloVORow row{smNum.Int(),      siloNum.Int(), vidOpl.Int(),  !checkType.IsNull(), checkType.Int(),
                           checkType.Text(), litre.Float(), summa.Float(), !kg.IsNull(),        kg.Float()};
      rows_[{row.SmNum, row.SiloNum}].push_back(row);
    });
  }

  const std::vector<TSiloVORow>& Rows(int smNum, int siloNum) const {
    static const std::vector<TSiloVORow> none;
    const auto found = rows_.find({smNum, siloNum});
    return found == rows_.end() ? none : found->second;
  }

 private:
  std::map<std::pair<int, int>, std::vector<TSiloVORow>> rows_;
};

// Appends a zero cash row (VidOpl 0) to SiloVOMem for every shift and tank of SmSiloMem that
// has none, so that every tank shows a cash item.
void InsertMissingCashRows(TMemTable& smSilo, TMemTable& siloVO) {
  std::map<std::pair<int, int>, bool> hasCash;
  {
    const TColumn smNum(siloVO, "SmNum"), siloNum(siloVO, "SiloNum"), vidOpl(siloVO, "VidOpl");
    ForEachRow(siloVO, [&] {
      if (vidOpl.Int() == 0) hasCash[{smNum.Int(), siloNum.Int()}] = true;
    });
  }
  std::vector<std::pair<int, int>> missing;
  {
    const TColumn smNum(smSilo, "SmNum"), siloNum(smSilo, "SiloNum");
    ForEachRow(smSilo, [&] {
      const std::pair<int, int> key{smNum.Int(), siloNum.Int()};
      if (!hasCash[key]) {
        hasCash[key] = true;
        missing.push_back(key);
      }
    });
  }
  for (const auto& [smNum, siloNum] : missing) {
    siloVO.Append();
    siloVO.FieldByName("SmNum").SetAsInteger(smNum);
    siloVO.FieldByName("SiloNum").SetAsInteger(siloNum);
    siloVO.FieldByName("VidOpl").SetAsInteger(0);
    for (const char* name : {"Litre", "Summa", "CheckType", "Kg"})
      if (TField* field = siloVO.FindField(name)) field->SetAsFloat(0);
    siloVO.Post();
  }
}

// The columns of SmSilo the tank list reads.
struct TSiloColumns {
  explicit TSiloColumns(TMemTable& t)
      : SmNum(t, "SmNum"),
        SiloNum(t, "SiloNum"),
        SiloName(t, "SiloName"),
        GsmName(t, "GsmName"),
        MaxVolume(t, "MaxVolume"),
        GsmPrice(t, "GsmPrice"),
        SiloBeg(t, "SiloBeg"),
        SiloBegL(t, "SiloBegL"),
        SiloBeg20L(t, "SiloBeg20L"),
        SiloBegCalcL(t, "SiloBegCalcL"),
        SiloBegCalcKg(t, "SiloBegCalcKg"),
        SiloBegCalc20L(t, "SiloBegCalc20L"),
        SiloBegCalcRev(t, "SiloBegCalcRev"),
        BegCalcRevKg(t, "BegCalcRevKg"),
        SiloEnd(t, "SiloEnd"),
        SiloEndL(t, "SiloEndL"),
        SiloEndCalc(t, "SiloEndCalc"),
        SiloEndCalcL(t, "SiloEndCalcL"),
        SiloEndCalcKg(t, "SiloEndCalcKg"),
        SiloEndCalc20L(t, "SiloEndCalc20L"),
        SiloEndCalcRev(t, "SiloEndCalcRev"),
        SiloEndCalcRevL(t, "SiloEndCalcRevL"),
        SiloEndCalcRevKg(t, "SiloEndCalcRevKg"),
        SiloPrx(t, "SiloPrx"),
        SiloPrx20(t, "SiloPrx20"),
        SiloPrxRev(t, "SiloPrxRev"),
        SiloPrKg(t, "SiloPrKg"),
        PrxFact(t, "PrxFact"),
        PrxFactKg(t, "PrxFactKg"),
        SiloRashL(t, "SiloRashL"),
        SiloRashKg(t, "SiloRashKg"),
        SiloRash20L(t, "SiloRash20L"),
        SiloRashFact(t, "SiloRashFact"),
        SiloRashFactKg(t, "SiloRashFactKg"),
        SiloDebit20(t, "SiloDebit20"),
        SiloTemper(t, "SiloTemper"),
        SiloWasser(t, "SiloWasser"),
        UdVes(t, "UdVes"),
        UdVesBeg(t, "UdVesBeg"),
        UdVesEnd(t, "UdVesEnd"),
        SiloRsxRev(t, "SiloRsxRev"),
        SiloRsxRevR(t, "SiloRsxRevR") {}

  // The begin and end densities of the row: UdVesBeg/UdVesEnd where the columns exist.
  double DensityBeg() const { return UdVesBeg.Exists() ? UdVesBeg.Float() : UdVes.Float(); }
  double DensityEnd() const { return UdVesEnd.Exists() ? UdVesEnd.Float() : UdVes.Float(); }

  TColumn SmNum, SiloNum, SiloName, GsmName, MaxVolume, GsmPrice, SiloBeg, SiloBegL, SiloBeg20L, SiloBegCalcL,
      SiloBegCalcKg, SiloBegCalc20L, SiloBegCalcRev, BegCalcRevKg, SiloEnd, SiloEndL, SiloEndCalc, SiloEndCalcL,
      SiloEndCalcKg, SiloEndCalc20L, SiloEndCalcRev, SiloEndCalcRevL, SiloEndCalcRevKg, SiloPrx, SiloPrx20, SiloPrxRev,
      SiloPrKg, PrxFact, PrxFactKg, SiloRashL, SiloRashKg, SiloRash20L, SiloRashFact, SiloRashFactKg, SiloDebit20,
      SiloTemper, SiloWasser, UdVes, UdVesBeg, UdVesEnd, SiloRsxRev, SiloRsxRevR;
};

TSiloInfo NewTank(const TSiloColumns& c) {
  TSiloInfo tank;
  tank.Num = c.SiloNum.Int() + 1;
  tank.SiloName = Cut(c.SiloName.Text(), kSiloNameLength);
  if (c.MaxVolume.Exists() && c.MaxVolume.Float() != 0) tank.MaxVolume = c.MaxVolume.Float();
  tank.GsmName = Cut(c.GsmName.Text(), kGsmNameLength);
  tank.GsmPrice = c.GsmPrice.Float();
  return tank;
}

void BeginOfRange(const TShiftRange& range, const TSiloColumns& c, TSiloInfo& tank) {
  tank.BegL = c.SiloBegL.Float();
  tank.BegKg = c.SiloBegL.Float() * c.DensityBeg();
  tank.BegLevel = c.SiloBeg.Float();
  tank.Beg20L = c.SiloBeg20L.Float();
  tank.BegCalc20L = c.SiloBegCalc20L.Float();
  if (!range.OfficeReportsType) {
    if (c.SiloBegCalcKg.Exists()) tank.BegCalcKg = c.SiloBegCalcKg.Float();
    tank.BegCalcL = c.SiloBegCalcL.Float();
  } else {
    if (c.BegCalcRevKg.Exists()) tank.BegCalcKg = c.BegCalcRevKg.Float();
    tank.BegCalcL = c.SiloBegCalcRev.Float();
  }
}

void EndOfRange(const TShiftRange& range, const TSiloColumns& c, TSiloInfo& tank) {
  tank.GsmPrice = c.GsmPrice.Float();
  tank.Wasser = c.SiloWasser.Float();
  tank.Temper = c.SiloTemper.Float();
  tank.UdVes = c.UdVes.Float();
  tank.UdVesEnd = c.DensityEnd();
  tank.UdVesBeg = c.DensityBeg();
  tank.EndL = c.SiloEndL.Float();
  tank.EndKg = c.SiloEndL.Float() * tank.UdVesEnd;
  tank.EndLevel = c.SiloEnd.Float();
  tank.End20L = static_cast<double>(Vol20(c.GsmName.Text(), c.SiloTemper.Float(), c.SiloEndL.Float()));
  tank.EndCalc20L = c.SiloEndCalc20L.Float();
  if (!range.OfficeReportsType) {
    if (c.SiloEndCalcKg.Exists()) tank.EndCalcKg = c.SiloEndCalcKg.Float();
    tank.EndCalcLevel = c.SiloEndCalc.Float();
    tank.EndCalcL = c.SiloEndCalcL.Float();
  } else {
    if (c.SiloEndCalcRevKg.Exists()) tank.EndCalcKg = c.SiloEndCalcRevKg.Float();
    tank.EndCalcLevel = c.SiloEndCalcRev.Float();
    tank.EndCalcL = c.SiloEndCalcRevL.Float();
  }
}

void WholeRange(const TShiftRange& range, const TSiloColumns& c, TSiloInfo& tank) {
  tank.PrxL += c.SiloPrx.Float();
  tank.PrxKg += c.SiloPrKg.Float();
  tank.Prx20L += c.SiloPrx20.Float();
  tank.PrxFactL += c.PrxFact.Float();
  tank.PrxFactKg += c.PrxFactKg.Float();
  tank.Debit20 += c.SiloDebit20.Float();
  tank.RashL += c.SiloRashL.Float();
  tank.RashKg += c.SiloRashKg.Float();
  tank.Rash20L += c.SiloRash20L.Float();
  tank.RashFactL += c.SiloRashFact.Float();
  tank.RashFactKg += c.SiloRashFactKg.Float();
  if (range.OfficeReportsType) {
    tank.PrxL += c.SiloPrxRev.Float();
    tank.PrxKg += c.SiloPrxRev.Float() * c.UdVes.Float();
  }
  const bool revised = range.OfficeReportsType;
  const double calcBeg = revised ? c.SiloBegCalcRev.Float() : c.SiloBegCalcL.Float();
  const double calcEnd = revised ? c.SiloEndCalcRevL.Float() : c.SiloEndCalcL.Float();
  const double calcBegKg = revised ? c.BegCalcRevKg.Float() : c.SiloBegCalcKg.Float();
  const double calcEndKg = revised ? c.SiloEndCalcRevKg.Float() : c.SiloEndCalcKg.Float();
  tank.OverL += (c.SiloEndL.Float() - c.SiloBegL.Float()) - (calcEnd - calcBeg);
  tank.OverKg += (c.SiloEndL.Float() * c.DensityEnd() - c.SiloBegL.Float() * c.DensityBeg()) - (calcEndKg - calcBegKg);
  tank.Over20L +=
      static_cast<double>((Vol20(c.GsmName.Text(), c.SiloTemper.Float(), c.SiloEndL.Float()) - c.SiloBeg20L.Float()) -
                          (c.SiloEndCalc20L.Float() - c.SiloBegCalc20L.Float()));
}

// Adds one SiloVO row to the sales item of its "VidOpl-CheckType"; `kg` is its mass.
void AddSale(const TShiftRange& range, const TSiloVORow& row, double price, double kg, TSaleList& sales) {
  TSaleItem& item = sales.FindOrAdd(SaleKey(row.VidOpl, row.CheckTypeText), [] { return TSaleItem{}; });
  item.VidOpl = row.VidOpl;
  if (row.HasCheckType) item.CheckType = static_cast<std::uint8_t>(row.CheckType);
  item.Litres += row.Litre;
  item.Kg += kg;
  if (range.RepSmType == 0) AddMoney(item.Summa, row.Summa);
  if (range.RepSmType == 1) AddMoney(item.Summa, static_cast<long double>(row.Litre) * price);
}

void TankSales(const TShiftRange& range, const TSiloColumns& c, const TSiloVOIndex& siloVO, TSiloInfo& tank) {
  const double density = c.UdVes.Float();
  for (const TSiloVORow& row : siloVO.Rows(c.SmNum.Int(), c.SiloNum.Int())) {
    AddSale(range, row, c.GsmPrice.Float(), row.Litre * density, tank.Sales);
    if (range.OfficeReportsType && row.VidOpl == 0) {
      TSaleItem& item = *tank.Sales.Find(SaleKey(row.VidOpl, row.CheckTypeText));
      item.Litres += c.SiloRsxRev.Float();
      item.Kg += c.SiloRsxRev.Float() * density;
      AddMoney(item.Summa, c.SiloRsxRevR.Float());
    }
  }
}

}  // namespace

long double Vol20(std::string_view gsmName, long double t, long double v) {
  const long double k = AnsiUpperCase(gsmName).find("ДТ"_cp) != std::string::npos ? 0.0008L : 0.0011L;
  return v * (1 + 0.000022L * (t - 20)) * (1 + k * (20 - t));
}

TCashSplit SplitByCheckType(const TSaleList& sales) {
  TCashSplit split;
  for (const auto& [key, sale] : sales) {
    if (sale->CheckType == 0) {
      split.CashL += sale->Litres;
      split.CashKg += sale->Kg;
      split.Cash += sale->Summa;
    } else if (sale->CheckType >= 1 && sale->CheckType <= 5) {
      split.CardL += sale->Litres;
      split.CardKg += sale->Kg;
      split.Card += sale->Summa;
    }
  }
  return split;
}

void FillTrkList(const TShiftRange& range, TTrkList& list) {
  InContext("ЗаполнитьСписокТРК"_cp, [&] {
    std::map<std::pair<int, int>, double> densities;  // (shift, printed tank number) -> UdVes
    {
      const TColumn smNum(range.SmSiloMem, "SmNum"), siloNum(range.SmSiloMem, "SiloNum"),
          udVes(range.SmSiloMem, "UdVes");
      ForEachRow(range.SmSiloMem, [&] { densities[{smNum.Int(), siloNum.Int() + 1}] = udVes.Float(); });
    }
    TMemTable& t = range.SmTrkMem;
    const TColumn smNum(t, "SmNum"), trkIndex(t, "TrkIndex"), pistolet(t, "Pistolet"), gsmName(t, "GSMName"),
        siloNum(t, "SiloNum"), gsmPrice(t, "GSMPrice"), trkBeg(t, "TrkBeg"), trkEnd(t, "TrkEnd"),
        trkSmena(t, "TrkSmena"), trkSmenaM(t, "TrkSmenaM"), trkSmenaCor(t, "TrkSmenaCor"), begEl(t, "BegElCounter"),
        endEl(t, "EndElCounter"), elCounter(t, "ElCounter"), pereliv(t, "Pereliv");
    ForEachRow(t, [&] {
      const std::string key = IntToStr(trkIndex.Int()) + "_" + IntToStr(pistolet.Int()) + "_" + gsmName.Text();
      TTRKInfo& nozzle = list.FindOrAdd(key, [&] {
        TTRKInfo created;
        created.TrkIndex = trkIndex.Int();
        created.SiloNum = siloNum.Int() + 1;
        created.Pistolet = pistolet.Int();
        created.GsmName = Cut(gsmName.Text(), kGsmNameLength);
        created.GsmPrice = gsmPrice.Float();
        return created;
      });
      const int shift = smNum.Int();
      if (shift == range.SmBeg) {
        nozzle.TrkBeg = trkBeg.Float();
        nozzle.BegElCounter = begEl.Float();
      }
      const auto density = densities.find({shift, siloNum.Int() + 1});
      if (density != densities.end()) {
        nozzle.UdVes = density->second;
      } else {
        nozzle.UdVes = 0;
        LogLibraryMessage(Format("FillTrkList -> Не найден резервуар №%d. Вероятно, была нарушена целостность данных "
                                 "для смены №%d. Информация в отчете может быть некорректной!"_cp,
                                 {siloNum.Int(), shift}),
                          kWarning);
      }
      const double price = gsmPrice.Float();
      nozzle.SmenaL += trkSmena.Float();
      nozzle.SmenaKg += trkSmena.Float() * nozzle.UdVes;
      nozzle.SmenaSum += trkSmena.Float() * price;
      if (range.OfficeReportsType) {
        nozzle.SmenaL += trkSmenaCor.Float();
        nozzle.SmenaKg += trkSmenaCor.Float() * nozzle.UdVes;
        nozzle.SmenaSum += trkSmenaCor.Float() * price;
      }
      nozzle.SmenaM += trkSmenaM.Float();
      nozzle.ElL += elCounter.Float();
      const double spill = pereliv.Exists() ? pereliv.Float() : 0.0;
      nozzle.PerelivL += spill;
      const double mech = trkEnd.Float() - trkBeg.Float();
      const double el = endEl.Float() - begEl.Float();
      nozzle.ElMechL = el - mech + spill;
      nozzle.ElMechSum = price * nozzle.ElMechL;
      const double over = mech - elCounter.Float();
      const double overP = over + spill;
      if (over > 0) {
        nozzle.OverL += over;
        nozzle.OverSum += price * over;
      }
      if (overP > 0) {
        nozzle.OverPerelivL += overP;
        nozzle.OverPerelivSum += price * overP;
      }
      if (shift == range.SmEnd) {
        nozzle.SiloNum = siloNum.Int() + 1;
        nozzle.GsmPrice = price;
        nozzle.TrkEnd = trkEnd.Float();
        nozzle.EndElCounter = endEl.Float();
      }
    });
  });
}

void FillSiloList(const TShiftRange& range, TSiloList& list) {
  InContext("ЗаполнитьСписокРезервуаров"_cp, [&] {
    std::optional<TSiloVOIndex> siloVO;
    if (range.SiloVOMem != nullptr) {
      InsertMissingCashRows(range.SmSiloMem, *range.SiloVOMem);
      siloVO.emplace(*range.SiloVOMem);
    }
    const TSiloColumns c(range.SmSiloMem);
    ForEachRow(range.SmSiloMem, [&] {
      const std::string key = IntToStr(c.SiloNum.Int()) + "_" + c.GsmName.Text();
      TSiloInfo* tank = list.Find(key);
      if (tank == nullptr) InContext("СозданиеЗаписиОРезервуаре"_cp, [&] { tank = &list.Add(key, NewTank(c)); });
      const int shift = c.SmNum.Int();
      if (shift == range.SmBeg) InContext("ДанныеПоНачалуДиапазона"_cp, [&] { BeginOfRange(range, c, *tank); });
      if (shift == range.SmEnd) InContext("ДанныеПоОкончаниюДиапазона"_cp, [&] { EndOfRange(range, c, *tank); });
      InContext("ДанныеПоВсемуДиапазону"_cp, [&] { WholeRange(range, c, *tank); });
      if (siloVO) TankSales(range, c, *siloVO, *tank);
    });
  });
}

void FillGsmList(const TShiftRange& range, TGsmList& list) {
  InContext("ФормирСпискаГСМ"_cp, [&] {
    std::optional<TSiloVOIndex> siloVO;
    if (range.SiloVOMem != nullptr) siloVO.emplace(*range.SiloVOMem);
    const TSiloColumns c(range.SmSiloMem);
    ForEachRow(range.SmSiloMem, [&] {
      TGSMInfo_2& grade = list.FindOrAdd(c.GsmName.Text(), [&] {
        TGSMInfo_2 created;
        created.Price = c.GsmPrice.Float();
        return created;
      });
      const double density = c.UdVes.Float();
      if (siloVO) {
        for (const TSiloVORow& row : siloVO->Rows(c.SmNum.Int(), c.SiloNum.Int())) {
          // The stored mass counts unless it is missing or rounds to nothing.
          const bool storedKg = row.HasKg && std::nearbyint(row.Kg) != 0;
          AddSale(range, row, c.GsmPrice.Float(), storedKg ? row.Kg : row.Litre * density, grade.Sales);
        }
      }
      if (range.OfficeReportsType && c.SiloRsxRev.Float() > 0) {
        TSaleItem& item = grade.Sales.FindOrAdd("0-0", [] {
          TSaleItem created;
          created.CheckType = 0;
          return created;
        });
        item.Litres += c.SiloRsxRev.Float();
        AddMoney(item.Summa, c.SiloRsxRevR.Float());
        item.Kg += c.SiloRsxRev.Float() * density;
        item.VidOpl = 0;
      }
    });
    list.SortByKey(ByName);
  });
}

void FillGsmList2(const TGsmList& gsmList, const std::set<int>& checkTypes, TGsmList& list) {
  InContext("ФормирСпискаГСМ2"_cp, [&] {
    for (const auto& [name, source] : gsmList) {
      TGSMInfo_2& grade = list.Add(name, TGSMInfo_2{source->Price, {}});
      for (const auto& [key, sale] : source->Sales) {
        const int vidOpl = sale->VidOpl;  // a named copy: clang 14 cannot capture a binding
        TSaleItem& item = grade.Sales.FindOrAdd(IntToStr(vidOpl), [&] {
          TSaleItem created;
          created.VidOpl = vidOpl;
          return created;
        });
        if (sale->CheckType <= 7 && checkTypes.count(sale->CheckType) != 0) {
          item.Litres += sale->Litres;
          item.Kg += sale->Kg;
          item.Summa += sale->Summa;
          item.CheckType = sale->CheckType;
        }
      }
    }
    list.SortByKey(ByName);
  });
}

}  // namespace dz
