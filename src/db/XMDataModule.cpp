#include "db/XMDataModule.h"

#include <initializer_list>

#include "runtime/StrUtils.h"

namespace dz {
namespace {

void SetLines(TQuery& query, std::initializer_list<std::string_view> lines) {
  query.SQL().Clear();
  for (std::string_view line : lines) query.SQL().Add(line);
}

void Declare(TQuery& query, std::string_view param, TFieldType type) { query.ParamByName(param).SetDataType(type); }

}  // namespace

TXMData::TXMData() {
  SetLines(SiloVOTable, {"Select * ", "From SiloVO", " "});

  // A tank's operations in operation order, so that their numbers within the tank are stable.
  SetLines(SmenaPrxQuery, {"SELECT *", "FROM Prx prx", "WHERE  (BegTime>:Time1)  and (BegTime<:Time2) ",
                           "                and (Prihod = :Prihod)", "ORDER BY SiloName, OpNum"});
  Declare(SmenaPrxQuery, "Time1", TFieldType::ftDateTime);
  Declare(SmenaPrxQuery, "Time2", TFieldType::ftDateTime);
  SmenaPrxQuery.ParamByName("Prihod").SetAsBoolean(true);

  SetLines(ReportHistoryTrk,
           {"SELECT Trk.\"Time\", Client, Gsm, Operation, Op1, Op2, Liters, Summa, AutoMobil", "FROM Trk",
            "WHERE (Trk.\"Trk\" = :pTrkName) AND", "              (Trk.\"Time\" between :pBegDate and :pEndDate)",
            "ORDER BY Trk.\"Time\" DESC"});
  Declare(ReportHistoryTrk, "pTrkName", TFieldType::ftString);
  Declare(ReportHistoryTrk, "pBegDate", TFieldType::ftDateTime);
  Declare(ReportHistoryTrk, "pEndDate", TFieldType::ftDateTime);

  for (int i = 0; i < 21; ++i) VedQuery.SQL().Add("");

  SetLines(qrVedOrg, {"SELECT DISTINCT Name", "FROM Vdcontractor"});

  SetLines(scBackCardRep, {"SELECT *", "FROM BackCard bc", "WHERE (bc.Data > :Data1) and (bc.Data < :Data2)"});
  Declare(scBackCardRep, "Data1", TFieldType::ftDateTime);
  Declare(scBackCardRep, "Data2", TFieldType::ftDateTime);

  SetLines(BCheckRep,
           {"SELECT *", "FROM BCheck bc", "WHERE (bc.Data > :Data1) and (bc.Data < :Data2) and (Summa < -0.004)  ",
            "               and (Client = :Client)", "               and ((VidOpl = 0) or (VidOpl = 6))"});
  Declare(BCheckRep, "Data1", TFieldType::ftDateTime);
  Declare(BCheckRep, "Data2", TFieldType::ftDateTime);
  Declare(BCheckRep, "Client", TFieldType::ftInteger);

  SetLines(BackRep, {"SELECT bc.*", "FROM BCheck bc", "WHERE (bc.Data between :Data1 and :Data2) and ",
                     "               (Summa < -0.004)           and ", "               (Client = :Client)    "});
  Declare(BackRep, "Data1", TFieldType::ftDateTime);
  Declare(BackRep, "Data2", TFieldType::ftDateTime);
  Declare(BackRep, "Client", TFieldType::ftInteger);

  SetLines(qrGetSmNum, {"SELECT SmNum", "FROM SmLog", "WHERE BegTime <= :pDate1 and EndTime >=:pDate2"});
  Declare(qrGetSmNum, "pDate1", TFieldType::ftDateTime);
  Declare(qrGetSmNum, "pDate2", TFieldType::ftDateTime);

  SetLines(CouponQuery, {"Select * ", "From CouponList", "Where CDate between :bDate and :eDate", "Order By GSM"});
  Declare(CouponQuery, "bDate", TFieldType::ftDateTime);
  Declare(CouponQuery, "eDate", TFieldType::ftDateTime);

  SetLines(CardQuery,
           {"Select Data, Pokupatel, VidOpl, GSMName, Liter, GSMPrice, Summa",
            ", 100 - GSMPrice*100/BasePrice as Dsc, BasePrice", "From LogTran", "WHERE VidOpl = :pVidOpl and ",
            "              Data between :BDate and :EDate", "Order by GsmName", ", Dsc", ", Data"});
  Declare(CardQuery, "pVidOpl", TFieldType::ftInteger);
  Declare(CardQuery, "BDate", TFieldType::ftDateTime);
  Declare(CardQuery, "EDate", TFieldType::ftDateTime);

  SetLines(CardQueryTst, {"Select *", "From LogTran", "WHERE VidOpl = -1"});

  SetLines(qrPrx, {"Select * from Prx", "Order By CarName, GSMName"});

  SetLines(qrBonus,
           {"SELECT Sum(SmenaNum) AS SmenaNum, VidOpl, SubVidOpl, GSM, Porog, NameBonus, Price, "
            "Sum(ProdanoL) AS ProdanoL,",
            "Sum(BonusL) AS BonusL, Sum(Summa) AS Summa FROM Bonus", "WHERE SmenaNum BETWEEN :pBegSm AND :pEndSm", "",
            "GROUP BY VidOpl, SubVidOpl, GSM, Porog, NameBonus, Price"});
  Declare(qrBonus, "pBegSm", TFieldType::ftInteger);
  Declare(qrBonus, "pEndSm", TFieldType::ftInteger);
}

TDataSet* TXMData::FindDataSet(std::string_view componentName) {
  TDataSet* all[] = {&PrxTable,      &SmLogTable,    &SmTrkTable,       &SmSiloTable, &tbBonus,
                     &SiloVOTable,   &SmenaPrxQuery, &ReportHistoryTrk, &VedQuery,    &qrVedOrg,
                     &scBackCardRep, &BCheckRep,     &BackRep,          &qrGetSmNum,  &CouponQuery,
                     &CardQuery,     &CardQueryTst,  &qrBonus,          &qrPrx};
  for (TDataSet* dataSet : all)
    if (SameText(dataSet->Name(), componentName)) return dataSet;
  return nullptr;
}

}  // namespace dz
