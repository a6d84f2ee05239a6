#include "db/XMDataModule.h"

#include <gtest/gtest.h>

#include "DbFixture.h"
#include "SqliteWriter.h"
#include "db/Schema.h"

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

}  // namespace
}  // namespace dz
