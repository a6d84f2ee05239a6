#include "db/XMDataModule.h"

#include <gtest/gtest.h>

#include "DbFixture.h"
#include "Generator.h"
#include "SqliteWriter.h"
#include "db/IsoDateTime.h"
#include "db/MemTable.h"
#include "db/Schema.h"
#include "runtime/Cp1251.h"

namespace dz {
namespace {

using XMDataModule = testing::DbFixture;

TEST_F(XMDataModule, ComponentsAndTheirLines) {
  TXMData data;
  EXPECT_EQ(data.VedQuery.SQL().Count(), 21);
  EXPECT_EQ(data.qrBonus.SQL().Count(), 5);
  EXPECT_EQ(data.qrBonus.SQL()[3], "");
  EXPECT_EQ(data.CardQuery.SQL()[1], ", 100 - GSMPrice*100/BasePrice as Dsc, BasePrice");
  EXPECT_EQ(data.SmenaPrxQuery.ParamByName("Prihod").Value(), DbValue{true});
  EXPECT_EQ(data.ReportHistoryTrk.ParamByName("pBegDate").DataType(), TFieldType::ftDateTime);
  EXPECT_EQ(data.FindDataSet("cardquerytst"), &data.CardQueryTst);
  EXPECT_FALSE(data.Database2.Connected());
}

TEST_F(XMDataModule, EveryDatasetOpensOnAStationWithoutOptionalParts) {
  std::set<std::string, std::less<>> omit;
  for (std::string_view part : OptionalParts())
    if (part != "CarName" && part != "SubVidOpl") omit.emplace(part);  // named in the SQL of qrPrx, qrBonus
  { gen::TDbWriter writer("C:\\ZORI\\DB", StationSchema(), omit); }
  TXMData data;
  for (TQuery* q : {&data.SmenaPrxQuery, &data.scBackCardRep, &data.BCheckRep, &data.BackRep, &data.qrGetSmNum,
                    &data.CouponQuery}) {
    for (int i = 0; i < q->ParamCount(); ++i)
      if (!q->Params(i).Bound()) q->Params(i).SetAsDateTime(46000);
  }
  data.BCheckRep.ParamByName("Client").SetAsInteger(1);
  data.BackRep.ParamByName("Client").SetAsInteger(1);
  data.ReportHistoryTrk.ParamByName("pTrkName").SetAsString("1");
  data.ReportHistoryTrk.ParamByName("pBegDate").SetAsDateTime(46000);
  data.ReportHistoryTrk.ParamByName("pEndDate").SetAsDateTime(46001);
  data.qrBonus.ParamByName("pBegSm").SetAsInteger(1);
  data.qrBonus.ParamByName("pEndSm").SetAsInteger(2);
  for (const char* name : {"PrxTable", "SmLogTable", "SmTrkTable", "SmSiloTable", "tbBonus", "SiloVOTable",
                           "SmenaPrxQuery", "ReportHistoryTrk", "qrVedOrg", "scBackCardRep", "BCheckRep", "BackRep",
                           "qrGetSmNum", "CouponQuery", "CardQueryTst", "qrBonus", "qrPrx"}) {
    TDataSet* dataSet = data.FindDataSet(name);
    ASSERT_NE(dataSet, nullptr) << name;
    EXPECT_NO_THROW(dataSet->Open()) << name;
    EXPECT_TRUE(dataSet->IsEmpty()) << name;
  }
  // Without BasePrice the card query fails and the report learns it from CardQueryTst.
  EXPECT_EQ(data.CardQueryTst.FindField("BasePrice"), nullptr);
  EXPECT_EQ(data.tbBonus.FindField("KA"), nullptr);
  EXPECT_FALSE(data.Database2.HasTable("vdLimits"));
  data.Database2.Close();
  EXPECT_FALSE(data.SmLogTable.Active());
  EXPECT_TRUE(data.qrPrx.Active());  // its own connection
  data.qrPrx.Close();
  EXPECT_NO_THROW(data.SmLogTable.Open());
}

TEST_F(XMDataModule, ReportQueriesOnAGeneratedStation) {
  gen::GenOptions o;
  o.days = 4;
  o.salesPerShift = 40;
  o.departments = 0;
  o.stations = 0;
  gen::GenerateAll(o);
  TXMData data;
  const double from = *IsoToDateTime("2026-01-01"), to = *IsoToDateTime("2026-01-05");

  // The dispenser history, newest first, walked from the oldest event back to the newest.
  data.ReportHistoryTrk.ParamByName("pTrkName").SetAsString("ТРК-1"_cp);
  data.ReportHistoryTrk.ParamByName("pBegDate").SetAsDateTime(from);
  data.ReportHistoryTrk.ParamByName("pEndDate").SetAsDateTime(to);
  data.ReportHistoryTrk.Open();
  const int events = data.ReportHistoryTrk.RecordCount();
  EXPECT_GT(events, 20);
  data.ReportHistoryTrk.Last();
  double previous = 0;
  int walked = 0;
  for (; !data.ReportHistoryTrk.Bof(); data.ReportHistoryTrk.Prior(), ++walked) {
    const double when = data.ReportHistoryTrk.FieldByName("Time").AsDateTime();
    EXPECT_GE(when, previous);
    previous = when;
  }
  EXPECT_EQ(walked, events);

  // Card sales with their discount against the base price.
  data.CardQuery.ParamByName("pVidOpl").SetAsInteger(10);
  data.CardQuery.ParamByName("BDate").SetAsDateTime(from);
  data.CardQuery.ParamByName("EDate").SetAsDateTime(to);
  data.CardQuery.Open();
  ASSERT_FALSE(data.CardQuery.IsEmpty());
  for (; !data.CardQuery.Eof(); data.CardQuery.Next()) {
    const double dsc = data.CardQuery.FieldByName("Dsc").AsFloat();
    EXPECT_GE(dsc, 0);
    EXPECT_LT(dsc, 5.5);
  }

  // Receipts of the period (Prihod true by default), and the shift table copied by a filter.
  data.SmenaPrxQuery.ParamByName("Time1").SetAsDateTime(from);
  data.SmenaPrxQuery.ParamByName("Time2").SetAsDateTime(to);
  data.SmenaPrxQuery.Open();
  for (; !data.SmenaPrxQuery.Eof(); data.SmenaPrxQuery.Next())
    EXPECT_TRUE(data.SmenaPrxQuery.FieldByName("Prihod").AsBoolean());
  data.SmTrkTable.SetFilter("SmNum >= 2 and SmNum <= 3");
  data.SmTrkTable.SetFiltered(true);
  TMemTable smTrkMem("SmTrkMem");
  smTrkMem.CopyStructure(data.SmTrkTable);
  EXPECT_EQ(smTrkMem.LoadFromDataSet(data.SmTrkTable), 2 * o.dispensers * o.nozzlesPerDispenser);

  // The bonus sums with the KA condition in line 3.
  data.tbBonus.Open();
  ASSERT_NE(data.tbBonus.FindField("KA"), nullptr);
  data.qrBonus.SQL().Set(3, "AND KA = 0");
  data.qrBonus.ParamByName("pBegSm").SetAsInteger(1);
  data.qrBonus.ParamByName("pEndSm").SetAsInteger(8);
  data.qrBonus.Open();
  EXPECT_FALSE(data.qrBonus.IsEmpty());
  for (; !data.qrBonus.Eof(); data.qrBonus.Next()) EXPECT_EQ(data.qrBonus.FieldByName("VidOpl").AsInteger(), 10);

  data.Database2.Close();
  EXPECT_FALSE(data.CardQuery.Active());
  EXPECT_FALSE(data.qrBonus.Active());
}

}  // namespace
}  // namespace dz
