// The generator's consistency rules, checked by queries through the database layer on a
// generated month, and its determinism and optional parts.
#include "Generator.h"

#include <gtest/gtest.h>

#include "../db/DbFixture.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Schema.h"
#include "db/Table.h"
#include "platform/Files.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

gen::GenOptions SmallMonth() {
  gen::GenOptions o;
  o.seed = 7;
  o.days = 31;
  o.shiftsPerDay = 3;
  o.tanks = 5;
  o.grades = 4;
  o.dispensers = 3;
  o.nozzlesPerDispenser = 3;
  o.salesPerShift = 30;
  o.contractors = 4;
  o.cards = 12;
  o.stations = 2;
  return o;
}

// Runs a query (UTF-8 source text) that counts violations and returns the count.
std::int64_t Count(TDatabase& db, std::string_view sql) {
  TQuery query("check", db);
  query.SQL().SetText(Utf8ToCp1251(sql));
  query.Open();
  return query.Fields(0).AsLargeInt();
}

class Generator : public testing::DbFixture {};

TEST_F(Generator, AGeneratedMonthIsConsistent) {
  const gen::GenSummary summary = gen::GenerateAll(SmallMonth());
  EXPECT_EQ(summary.shifts, 93);
  EXPECT_GT(summary.refunds, 0);
  EXPECT_GT(summary.backCards, 0);
  EXPECT_GT(summary.receipts, 0);
  EXPECT_GT(summary.statementSales, 0);
  EXPECT_GT(summary.couponSales, 0);
  EXPECT_GT(summary.cardSales, 0);

  TDatabase db("azs");
  struct Rule {
    const char* name;
    const char* sql;
  };
  const Rule rules[] = {
      {"shifts follow each other",
       "SELECT count(*) FROM SmLog a JOIN SmLog b ON b.SmNum = a.SmNum + 1 WHERE b.BegTime <= a.EndTime"},
      {"counters continue from shift to shift",
       "SELECT count(*) FROM SmTrk a JOIN SmTrk b ON b.SmNum = a.SmNum + 1 AND b.TrkIndex = a.TrkIndex AND "
       "b.Pistolet = a.Pistolet WHERE abs(b.TrkBeg - a.TrkEnd) > 0.001 OR abs(b.BegElCounter - a.EndElCounter) > "
       "0.001"},
      {"counters advance by what was dispensed",
       "SELECT count(*) FROM SmTrk WHERE abs(TrkEnd - TrkBeg - TrkSmena - Pereliv) > 0.005 OR "
       "abs(EndElCounter - BegElCounter - TrkSmena) > 0.005 OR abs(ElCounter - TrkSmena) > 0.005"},
      {"sales litres equal the counters",
       "SELECT count(*) FROM SmLog l WHERE abs((SELECT coalesce(sum(Liter), 0) FROM LogTran t WHERE t.Data BETWEEN "
       "l.BegTime AND l.EndTime) - (SELECT sum(TrkSmena) FROM SmTrk s WHERE s.SmNum = l.SmNum)) > 0.01"},
      {"tank sales equal the counters",
       "SELECT count(*) FROM SmLog l WHERE abs((SELECT coalesce(sum(Litre), 0) FROM SiloVO v WHERE v.SmNum = "
       "l.SmNum) - (SELECT sum(TrkSmena) FROM SmTrk s WHERE s.SmNum = l.SmNum)) > 0.01"},
      {"tank sales money equals the sales",
       "SELECT count(*) FROM SmLog l WHERE abs((SELECT coalesce(sum(Summa), 0) FROM SiloVO v WHERE v.SmNum = "
       "l.SmNum) - (SELECT coalesce(sum(Summa), 0) FROM LogTran t WHERE t.Data BETWEEN l.BegTime AND l.EndTime)) > "
       "0.01"},
      {"cheques are sales plus unperformed refunds",
       "SELECT count(*) FROM SmLog l WHERE abs((SELECT coalesce(sum(Summa), 0) FROM BCheck b WHERE b.SmNum = "
       "l.SmNum) - (SELECT coalesce(sum(Summa), 0) FROM LogTran t WHERE t.Data BETWEEN l.BegTime AND l.EndTime) - "
       "(SELECT coalesce(sum(Summa), 0) FROM BackCard c WHERE c.Data BETWEEN l.BegTime AND l.EndTime)) > 0.01"},
      {"cheque litres per dispenser equal its counters",
       "SELECT count(*) FROM (SELECT SmNum, TrkIndex, sum(TrkSmena) AS s FROM SmTrk GROUP BY SmNum, TrkIndex) t "
       "WHERE abs(t.s - (SELECT coalesce(sum(Kolvo), 0) FROM BCheck b WHERE b.SmNum = t.SmNum AND b.TrkIndex = "
       "t.TrkIndex) + (SELECT coalesce(sum(c.Liters), 0) FROM BackCard c JOIN SmLog l ON c.Data BETWEEN l.BegTime "
       "AND l.EndTime WHERE l.SmNum = t.SmNum AND c.Trk = t.TrkIndex + 1)) > 0.01"},
      {"refunds are negative cheque lines", "SELECT count(*) FROM BCheck WHERE (Summa < 0) <> (Kolvo < 0)"},
      {"sale money is litres times price",
       "SELECT count(*) FROM LogTran WHERE abs(Summa - round(Liter * GSMPrice, 2)) > 0.001"},
      {"card prices are at most the base price",
       "SELECT count(*) FROM LogTran WHERE GSMPrice > BasePrice + 0.001 OR (VidOpl NOT IN (6, 10, 12) AND "
       "GSMPrice <> BasePrice)"},
      {"the book balance follows receipts and outflow",
       "SELECT count(*) FROM SmSilo WHERE abs(SiloEndCalcL - (SiloBegCalcL + SiloPrx - SiloRashL)) > 0.01"},
      {"the next shift starts at the measured balance",
       "SELECT count(*) FROM SmSilo a JOIN SmSilo b ON b.SmNum = a.SmNum + 1 AND b.SiloNum = a.SiloNum WHERE "
       "abs(b.SiloBegL - a.SiloEndL) > 0.001"},
      {"tank receipts are the receipts of Prx",
       "SELECT count(*) FROM SmSilo s WHERE abs(SiloPrx - (SELECT coalesce(sum(Fact1), 0) FROM Prx p WHERE p.SmNum "
       "= s.SmNum AND p.SiloName = s.SiloName AND Prihod = 1)) > 0.01"},
      {"tank outflow is the nozzles plus pump-outs",
       "SELECT count(*) FROM SmSilo s WHERE abs(SiloRashL - (SELECT coalesce(sum(TrkSmena), 0) FROM SmTrk t WHERE "
       "t.SmNum = s.SmNum AND t.SiloNum = s.SiloNum) - (SELECT coalesce(sum(Fact1), 0) FROM Prx p WHERE p.SmNum = "
       "s.SmNum AND p.SiloName = s.SiloName AND Prihod = 0)) > 0.01"},
      {"statement sales keep the daily limits",
       "SELECT count(*) FROM (SELECT IDCnt, date(Data) AS d, sum(Liter) AS s FROM LogTran WHERE VidOpl = 4 GROUP BY "
       "IDCnt, d) x JOIN VDContractor c ON c.ID = x.IDCnt WHERE x.s > c.LimitDay + 0.001"},
      {"statement sales keep the monthly limits",
       "SELECT count(*) FROM (SELECT IDCnt, strftime('%Y-%m', Data) AS m, sum(Liter) AS s FROM LogTran WHERE VidOpl "
       "= 4 GROUP BY IDCnt, m) x JOIN vdLimits v ON v.CID = x.IDCnt AND v.LimitType = 2 AND v.CarID IS NULL WHERE "
       "x.s > v.Liters + 0.001"},
      {"statement sales keep the car limits",
       "SELECT count(*) FROM (SELECT IDCar, date(Data) AS d, sum(Liter) AS s FROM LogTran WHERE VidOpl = 4 GROUP BY "
       "IDCar, d) x JOIN vdLimits v ON v.CarID = x.IDCar AND v.LimitType = 0 WHERE x.s > v.Liters + 0.001"},
      {"statement sales name a car and a driver of their contractor",
       "SELECT count(*) FROM LogTran t LEFT JOIN VDCar c ON c.ID = t.IDCar AND c.CID = t.IDCnt LEFT JOIN VDDriver d "
       "ON d.ID = t.IDDrv AND d.CID = t.IDCnt WHERE t.VidOpl = 4 AND (c.ID IS NULL OR d.ID IS NULL OR t.Pokupatel <> "
       "c.Name)"},
      {"coupon uses are coupon sales",
       "SELECT abs((SELECT count(*) FROM CouponList) - (SELECT count(*) FROM LogTran WHERE VidOpl = 9)) + (SELECT "
       "count(*) FROM CouponList WHERE UseLitre > Litre)"},
      {"bonus litres sold are card sales",
       "SELECT count(*) FROM SmLog l WHERE abs((SELECT coalesce(sum(ProdanoL), 0) FROM Bonus b WHERE b.SmenaNum = "
       "l.SmNum) - (SELECT coalesce(sum(Liter), 0) FROM LogTran t WHERE t.VidOpl IN (6, 10) AND t.Data BETWEEN "
       "l.BegTime AND l.EndTime)) > 0.01"},
      {"unperformed refunds carry the transaction",
       "SELECT count(*) FROM BackCard WHERE length(Tran) < 60 OR Summa <= 0"},
  };
  for (const Rule& rule : rules) EXPECT_EQ(Count(db, rule.sql), 0) << rule.name;

  // Goods: SmLog.SummaTovary is the net money of both departments' documents.
  for (int dep = 1; dep <= 2; ++dep) {
    TQuery payment("payment", "C:\\ZORI\\Goods\\Dep" + std::to_string(dep) + "\\");
    payment.SQL().Add("SELECT * FROM Payment WHERE ID = 0");
    payment.Open();
    EXPECT_NE(payment.FindField("GsmVO"), nullptr);
  }
  TQuery shifts("shifts", db);
  shifts.SQL().Add("SELECT SmNum, BegTime, EndTime, SummaTovary FROM SmLog ORDER BY SmNum");
  shifts.Open();
  double mismatch = 0;
  for (; !shifts.Eof(); shifts.Next()) {
    double goods = 0;
    for (int dep = 1; dep <= 2; ++dep) {
      TQuery q("goods", "C:\\ZORI\\Goods\\Dep" + std::to_string(dep) + "\\");
      q.SQL().Add("SELECT sum(CASE WHEN d.Type = 3 THEN -1 ELSE 1 END * gm.\"Count\" * gm.RPrice) FROM Documents d");
      q.SQL().Add(
          "LEFT JOIN GoodsMotion gm ON gm.ID_Doc = d.ID_Doc WHERE d.Data BETWEEN :BDate AND :EDate AND d.Type IN (2, "
          "3)");
      q.ParamByName("BDate").SetAsDateTime(shifts.FieldByName("BegTime").AsDateTime());
      q.ParamByName("EDate").SetAsDateTime(shifts.FieldByName("EndTime").AsDateTime());
      q.Open();
      goods += q.Fields(0).AsFloat();
    }
    mismatch = std::max(mismatch, std::abs(goods - shifts.FieldByName("SummaTovary").AsFloat()));
  }
  EXPECT_LT(mismatch, 0.02);

  // Office: each station points at its own database, whose discount card sales are DscCards.
  TDatabase office("C:\\ZORI\\OfficeDB\\");
  TTable stations("Office", office, "Office.DB");
  stations.Open();
  EXPECT_EQ(stations.RecordCount(), 2);
  for (; !stations.Eof(); stations.Next()) {
    const std::string path = stations.FieldByName("DBPath").AsString();
    EXPECT_TRUE(FileExists(path + "data.sqlite")) << path;
    TDatabase station(path);
    TQuery sales("sales", station);
    sales.SQL().Add("SELECT coalesce(sum(Summa), 0) FROM LogTran WHERE VidOpl = 10");
    sales.Open();
    TQuery cards("cards", office);
    cards.SQL().Add("SELECT coalesce(sum(sumRubl), 0) FROM DscCards WHERE AZSName = :Name");
    cards.ParamByName("Name").SetAsString(stations.FieldByName("AZSName").AsString());
    cards.Open();
    EXPECT_NEAR(sales.Fields(0).AsFloat(), cards.Fields(0).AsFloat(), 0.01);
    EXPECT_GT(cards.Fields(0).AsFloat(), 0);
  }
  const std::string list = ReadFileBytes("C:\\ZORI\\Departments.txt");
  EXPECT_EQ(list, "Отдел 1=C:\\ZORI\\Goods\\Dep1\\\r\nОтдел 2=C:\\ZORI\\Goods\\Dep2\\\r\n"_cp);
}

TEST_F(Generator, TheSameSeedGivesTheSameBytes) {
  gen::GenOptions o = SmallMonth();
  o.days = 3;
  o.stationDirectory = "C:\\A\\";
  o.departments = 0;
  o.stations = 0;
  gen::GenerateAll(o);
  o.stationDirectory = "C:\\B\\";
  gen::GenerateAll(o);
  o.stationDirectory = "C:\\C\\";
  o.seed = 8;
  gen::GenerateAll(o);
  const std::string a = ReadFileBytes("C:\\A\\data.sqlite");
  EXPECT_EQ(a, ReadFileBytes("C:\\B\\data.sqlite"));
  EXPECT_NE(a, ReadFileBytes("C:\\C\\data.sqlite"));
}

TEST_F(Generator, OptionalPartsCanBeLeftOut) {
  gen::GenOptions o = SmallMonth();
  o.days = 2;
  o.stations = 0;
  o.departments = 0;
  for (std::string_view part : OptionalParts()) o.omit.emplace(part);
  gen::GenerateAll(o);
  TDatabase db("azs");
  EXPECT_FALSE(db.HasTable("vdLimits"));
  const struct {
    const char* table;
    std::vector<const char*> absent;
  } cases[] = {{"SmLog", {"InKKM2", "OutKKM2", "TovarKKM"}},
               {"SmTrk", {"Pereliv"}},
               {"SmSilo", {"UdVesBeg", "UdVesEnd"}},
               {"Prx", {"CarName", "CarVolFact", "CarUdVesFact", "CarTemperFact"}},
               {"LogTran", {"BasePrice"}},
               {"CouponList", {"VidOplat"}},
               {"BCheck", {"CheckNum"}},
               {"Bonus", {"KA", "SubVidOpl"}}};
  for (const auto& c : cases) {
    TTable table("t", db, c.table);
    table.Open();
    if (std::string_view(c.table) != "Prx") {  // receipts come only when tanks run low
      EXPECT_FALSE(table.IsEmpty()) << c.table;
    }
    for (const char* column : c.absent) EXPECT_EQ(table.FindField(column), nullptr) << c.table << "." << column;
  }
  // Without spill-back columns the counters move by exactly what was dispensed.
  EXPECT_EQ(Count(db, "SELECT count(*) FROM SmTrk WHERE abs(TrkEnd - TrkBeg - TrkSmena) > 0.005"), 0);
}

TEST_F(Generator, BadOptionsAreRejected) {
  gen::GenOptions o;
  o.tanks = 2;
  o.grades = 4;
  EXPECT_THROW(gen::ValidateOptions(o), EConvertError);
  o = gen::GenOptions{};
  o.omit.emplace("NoSuchPart");
  EXPECT_THROW(gen::ValidateOptions(o), EConvertError);
  o = gen::GenOptions{};
  o.startMonth = 13;
  EXPECT_THROW(gen::ValidateOptions(o), EConvertError);
}

TEST_F(Generator, DirectoriesStayOnTheirDrives) {
  gen::GenOptions o = SmallMonth();
  o.days = 1;
  o.departments = 0;
  o.stations = 0;
  // ".." at a drive's root stays there.
  o.stationDirectory = "C:\\..\\..\\tmp\\x\\";
  gen::GenerateAll(o);
  EXPECT_TRUE(std::filesystem::exists(OnDriveC("tmp/x/data.sqlite")));
  EXPECT_FALSE(std::filesystem::exists(root_ / "tmp"));
  // A native path is refused, also one in the temporary directory.
  for (const std::string& native : {(root_ / "native").string() + "/", std::string("/etc/dezedaza/")}) {
    o.stationDirectory = native;
    EXPECT_THROW(gen::GenerateAll(o), EInOutError) << native;
    EXPECT_FALSE(std::filesystem::exists(native)) << native;
  }
}

}  // namespace
}  // namespace dz
