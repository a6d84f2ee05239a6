// Every Paradox field type read back exactly as pxlib wrote it, edge values included.
#include <gtest/gtest.h>

#include "db/paradox/ParadoxFixture.h"
#include "runtime/Cp1251.h"

namespace dz {
namespace {

using ParadoxFields = testing::ParadoxFixture;
using test::PxField;
using test::PxValue;

constexpr double kMsPerDay = 86400000.0;

struct FieldCase {
  const char* what;
  PxField field;
  PxValue stored;
  const char* expected;
};

std::string Cp(const char* utf8) { return Utf8ToCp1251(utf8); }

// Paradox counts days from 0001-01-01 as day 1.
constexpr long long kDay19960504 = 728783;
constexpr long long kDay18991230 = 693594;
constexpr long long kDay20240302 = 738947;
constexpr long long kDay18980101 = 692866;

const FieldCase kCases[] = {
    {"alpha", {"A", 0x01, 12}, Cp("Привет, АЗС"), "t:Привет, АЗС"},
    {"alpha filling the field", {"A", 0x01, 5}, std::string("abcde"), "t:abcde"},
    {"alpha blank", {"A", 0x01, 5}, PxValue{}, "NULL"},
    {"short zero", {"S", 0x03, 2}, 0LL, "i:0"},
    {"short negative", {"S", 0x03, 2}, -1LL, "i:-1"},
    {"short largest", {"S", 0x03, 2}, 32767LL, "i:32767"},
    {"short smallest", {"S", 0x03, 2}, -32767LL, "i:-32767"},
    {"short blank", {"S", 0x03, 2}, PxValue{}, "NULL"},
    {"long largest", {"I", 0x04, 4}, 2147483647LL, "i:2147483647"},
    {"long smallest", {"I", 0x04, 4}, -2147483647LL, "i:-2147483647"},
    {"long 256", {"I", 0x04, 4}, 256LL, "i:256"},
    {"autoincrement", {"N", 0x16, 4}, 17LL, "i:17"},
    {"number zero", {"N", 0x06, 8}, 0.0, "f:0"},
    {"number negative", {"N", 0x06, 8}, -54.0, "f:-54"},
    {"number fraction", {"N", 0x06, 8}, 24841.92, "f:24841.919999999998"},
    {"number huge", {"N", 0x06, 8}, 1e300, "f:1.0000000000000001e+300"},
    {"number tiny negative", {"N", 0x06, 8}, -1.5e-300, "f:-1.5000000000000001e-300"},
    {"number blank", {"N", 0x06, 8}, PxValue{}, "NULL"},
    {"currency", {"C", 0x05, 8}, -0.01, "f:-0.01"},
    {"logical true", {"L", 0x09, 1}, 1LL, "i:1"},
    {"logical false", {"L", 0x09, 1}, 0LL, "i:0"},
    {"logical blank", {"L", 0x09, 1}, PxValue{}, "NULL"},
    {"date", {"D", 0x02, 4}, kDay19960504, "t:1996-05-04 00:00:00.000"},
    {"date of the epoch", {"D", 0x02, 4}, kDay18991230, "t:1899-12-30 00:00:00.000"},
    {"date before 1900", {"D", 0x02, 4}, kDay18980101, "t:1898-01-01 00:00:00.000"},
    {"date of year 100", {"D", 0x02, 4}, 36160LL, "t:0100-01-01 00:00:00.000"},
    {"date blank", {"D", 0x02, 4}, PxValue{}, "NULL"},
    {"time", {"T", 0x14, 4}, 45296789LL, "t:1899-12-30 12:34:56.789"},
    {"time midnight", {"T", 0x14, 4}, 0LL, "t:1899-12-30 00:00:00.000"},
    {"timestamp", {"TS", 0x15, 8}, kDay20240302* kMsPerDay + 77400123, "t:2024-03-02 21:30:00.123"},
    {"timestamp before 1900", {"TS", 0x15, 8}, kDay18980101* kMsPerDay + 21600000, "t:1898-01-01 06:00:00.000"},
    {"timestamp blank", {"TS", 0x15, 8}, PxValue{}, "NULL"},
    {"bcd", {"BCD", 0x17, 2}, std::string("123.45"), "f:123.45"},
    {"bcd negative", {"BCD", 0x17, 2}, std::string("-0.01"), "f:-0.01"},
    {"bcd four decimals", {"BCD", 0x17, 4}, std::string("-98765.4321"), "f:-98765.432100000005"},
    {"bytes", {"Y", 0x18, 4}, std::string("\x01\x00\xff\x02", 4), "b:0100ff02"},
    {"bytes blank", {"Y", 0x18, 4}, PxValue{}, "NULL"},
};

TEST_F(ParadoxFields, EachTypeReadsAsWritten) {
  for (const FieldCase& c : kCases) {
    SCOPED_TRACE(c.what);
    WriteTable("vals.db", {c.field, {"Tail", 0x04, 4}}, {{c.stored, 7LL}});
    EXPECT_EQ(Rows("SELECT * FROM vals"), std::vector<std::string>{std::string(c.expected) + " | i:7"});
  }
}

std::string Repeated(const std::string& piece, std::size_t bytes) {
  std::string text;
  while (text.size() < bytes) text += piece;
  text.resize(bytes);
  return text;
}

// Memos and blobs: data kept in the record's leader, in a block shared with other small blobs,
// and in a block of its own.
TEST_F(ParadoxFields, MemosAndBlobsComeFromTheBlobFile) {
  const std::string shortMemo = Cp("Заправка");
  const std::string longMemo = Repeated(Cp("Талон на 20 литров АИ-95. "), 5000);
  const std::string smallBlob = Repeated(std::string("\x00\x01\x02\xfe", 4), 300);
  const std::string bigBlob = Repeated(std::string("\x10\x00\x20", 3), 9000);
  WriteTable("notes.db", {{"Id", 0x04, 4}, {"Memo", 0x0C, 20}, {"Data", 0x0D, 10}, {"Pic", 0x10, 10}},
             {{1LL, shortMemo, smallBlob, bigBlob},
              {2LL, longMemo, bigBlob, smallBlob},
              {3LL, PxValue{}, PxValue{}, PxValue{}}});
  const auto rows = Rows("SELECT Id, Memo, Data, Pic FROM notes ORDER BY Id");
  ASSERT_EQ(rows.size(), 3u);
  const auto hex = [](const std::string& bytes) {
    std::string out = "b:";
    char buffer[3];
    for (const char c : bytes) {
      std::snprintf(buffer, sizeof buffer, "%02x", static_cast<unsigned char>(c));
      out += buffer;
    }
    return out;
  };
  EXPECT_EQ(rows[0], "i:1 | t:" + Cp1251ToUtf8(shortMemo) + " | " + hex(smallBlob) + " | " + hex(bigBlob));
  EXPECT_EQ(rows[1], "i:2 | t:" + Cp1251ToUtf8(longMemo) + " | " + hex(bigBlob) + " | " + hex(smallBlob));
  EXPECT_EQ(rows[2], "i:3 | NULL | NULL | NULL");
}

TEST_F(ParadoxFields, ColumnsAreTypedByTheStationSchemaWhereItKnowsThem) {
  // SmLog.SmNum is INTEGER in the schema: a Number field holding whole numbers reads as integers.
  WriteTable("SmLog.db", {{"SmNum", 0x06, 8}, {"BegTime", 0x15, 8}, {"InKKM", 0x05, 8}, {"Extra", 0x03, 2}},
             {{12.0, kDay20240302 * kMsPerDay, 2000.5, 3LL}});
  EXPECT_EQ(Rows("SELECT * FROM SmLog"), std::vector<std::string>{"i:12 | t:2024-03-02 00:00:00.000 | f:2000.5 | i:3"});
  EXPECT_EQ(Rows("SELECT name, type, pk FROM pragma_table_info('SmLog')"),
            (std::vector<std::string>{"t:SmNum | t:INTEGER | i:0", "t:BegTime | t:DATETIME | i:0",
                                      "t:InKKM | t:CURRENCY | i:0", "t:Extra | t:SMALLINT | i:0"}));
}

}  // namespace
}  // namespace dz
