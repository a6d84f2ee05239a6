// A test station given as Paradox tables, as a station's host keeps its databases.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "db/Schema.h"
#include "platform/Paths.h"
#include "support/PxlibTable.h"
#include "support/TestOffice.h"
#include "support/TestStation.h"

namespace dz {
namespace {

TEST(ParadoxStation, EveryDatabaseOfTheTreeBecomesParadoxTables) {
  test::TestStation station({"vdLimits"});
  station.Exec(
      "INSERT INTO SmLog (SmNum, BegTime, EndTime, Operator, InKKM) VALUES "
      "(2, '2024-03-02 08:00:00.000', '2024-03-02 19:59:00.000', 'Кузнецова', 1500.5), "
      "(1, '2024-03-01 20:00:00.000', '2024-03-02 07:59:00.000', 'Петрова', 0);"
      "INSERT INTO BackCard (Data, TipCard, NumberCard, GSM, Liters, Summa, Tran, Trk) VALUES "
      "('2024-03-02 09:15:00.250', 'VISA', '4276000011112222', 'АИ-95', 3.5, 189.0, randomblob(90), 2);");
  test::CreateDatabase("C:\\ZORI\\OfficeDB\\", OfficeSchema());
  test::ExecIn("C:\\ZORI\\OfficeDB\\", "INSERT INTO Office VALUES (1, 'Северная', '', 'C:\\ZORI\\OfficeDB\\AZS1\\')");

  station.UseParadox(4);

  const std::string db = NativePath("C:\\ZORI\\DB\\");
  const std::string office = NativePath("C:\\ZORI\\OfficeDB\\");
  EXPECT_FALSE(std::filesystem::exists(db + "/data.sqlite"));
  EXPECT_FALSE(std::filesystem::exists(office + "/data.sqlite"));
  for (const TableSchema& table : StationSchema()) {
    SCOPED_TRACE(table.name);
    EXPECT_EQ(std::filesystem::exists(db + "/" + std::string(table.name) + ".DB"), table.name != "vdLimits");
  }
  EXPECT_TRUE(std::filesystem::exists(db + "/BackCard.MB"));

  test::PxlibTable smLog(db + "/SmLog");
  ASSERT_EQ(smLog.records(), 2);
  EXPECT_EQ(smLog.header().blockKb, 4);
  EXPECT_EQ(smLog.Cell(0, 0), "1");  // in key order
  EXPECT_EQ(smLog.Cell(1, 1), "2024-03-02 08:00:00.000");
  EXPECT_EQ(smLog.Cell(1, 3), "Кузнецова");
  test::PxlibTable backCard(db + "/BackCard");
  ASSERT_EQ(backCard.records(), 1);
  EXPECT_EQ(backCard.Cell(0, 6).size(), 90u);
  test::PxlibTable trk(db + "/Trk");
  EXPECT_EQ(trk.records(), 0);
  test::PxlibTable stations(office + "/Office");
  ASSERT_EQ(stations.records(), 1);
  EXPECT_EQ(stations.Cell(0, 1), "Северная");
}

}  // namespace
}  // namespace dz
