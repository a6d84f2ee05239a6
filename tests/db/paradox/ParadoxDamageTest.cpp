// Damaged table files and tables written during a scan give an error naming the file, never a
// crash, a loop or rows of a torn record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "db/paradox/ParadoxFixture.h"
#include "db/paradox/ParadoxTable.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

using ParadoxDamage = testing::ParadoxFixture;
using test::PxOptions;
using test::PxValue;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

int U16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

void PutU16(std::string& bytes, std::size_t at, int value) {
  bytes[at] = static_cast<char>(value & 0xff);
  bytes[at + 1] = static_cast<char>((value >> 8) & 0xff);
}

// Offset of data block `number` (from 1) of a table file.
std::size_t BlockAt(const std::string& bytes, int number) {
  return static_cast<std::size_t>(U16(bytes, 2)) +
         static_cast<std::size_t>(number - 1) * 1024u * static_cast<unsigned char>(bytes[5]);
}

std::vector<std::vector<PxValue>> NoteRows(int count) {
  std::vector<std::vector<PxValue>> rows;
  for (int i = 1; i <= count; ++i)
    rows.push_back({static_cast<long long>(i), std::string(100, 'x'), std::string("memo ") + std::string(300, 'm')});
  return rows;
}

struct DamageCase {
  const char* what;
  std::function<void(std::string& table)> damage;
  const char* reason;  // a part of the message
};

const DamageCase kCases[] = {
    {"file cut inside the header", [](std::string& t) { t.resize(60); }, "too short for a table header"},
    {"file cut inside a block", [](std::string& t) { t.resize(BlockAt(t, 3) + 100); },
     "block 3 of the chain lies outside the file"},
    {"block link out of range", [](std::string& t) { PutU16(t, BlockAt(t, 2), 4000); }, "lies outside the file"},
    {"chain in a cycle", [](std::string& t) { PutU16(t, BlockAt(t, 3), 2); }, "returns to block 2"},
    {"last record offset past the block", [](std::string& t) { PutU16(t, BlockAt(t, 2) + 4, 900); },
     "record count that does not fit"},
    {"record count of the header wrong", [](std::string& t) { t[6] = static_cast<char>(t[6] + 1); },
     "the header counts"},
    {"record size smaller than the fields", [](std::string& t) { PutU16(t, 0, U16(t, 0) - 4); }, "the fields take"},
    {"field count past the header", [](std::string& t) { PutU16(t, 0x21, 250); }, "do not fit the header"},
    {"unknown field type", [](std::string& t) { t[0x78] = 0x30; }, "unknown type 48"},
    {"impossible field size", [](std::string& t) { t[0x79] = 3; }, "impossible size 3"},
    {"unknown table level", [](std::string& t) { t[0x39] = 0x20; }, "unknown table level 32"},
    {"not a table", [](std::string& t) { t[4] = 1; }, "it is not a table"},
    {"unknown block size", [](std::string& t) { t[5] = 0x40; }, "unknown block size code 64"},
};

TEST_F(ParadoxDamage, ADamagedTableFileIsNamed) {
  for (const DamageCase& c : kCases) {
    SCOPED_TRACE(c.what);
    WriteTable("bad.db", {{"Num", 0x04, 4}, {"Name", 0x01, 100}, {"Note", 0x0C, 11}}, NoteRows(100));
    std::string table = ReadAll(StationFile("bad.db"));
    c.damage(table);
    WriteAll(StationFile("bad.db"), table);
    const std::string error = Error("SELECT * FROM bad");
    EXPECT_NE(error.find("\"C:\\ZORI\\DB\\bad.db\""), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST_F(ParadoxDamage, AMissingOrShortBlobFileIsNamed) {
  for (const bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "missing" : "short");
    WriteTable("bad.db", {{"Num", 0x04, 4}, {"Name", 0x01, 100}, {"Note", 0x0C, 11}}, NoteRows(3));
    if (missing)
      std::filesystem::remove(StationFile("bad.MB"));
    else
      std::filesystem::resize_file(StationFile("bad.MB"), 4096);
    const std::string error = Error("SELECT Note FROM bad");
    EXPECT_NE(error.find("\"C:\\ZORI\\DB\\bad.db\""), std::string::npos) << error;
    EXPECT_NE(error.find("Note"), std::string::npos) << error;
    // The fields that need no blob file still read.
    EXPECT_EQ(ParadoxFixture::Rows("SELECT count(Num) FROM bad"), std::vector<std::string>{"i:3"});
  }
}

TEST_F(ParadoxDamage, ATableChangedDuringAScanIsNotReadAsIfItWereWhole) {
  WriteTable("busy.db", {{"Num", 0x04, 4}, {"Name", 0x01, 100}}, {{1LL, std::string("a")}, {2LL, std::string("b")}});
  paradox::TParadoxTable table("C:\\ZORI\\DB\\busy.db");
  paradox::TParadoxTable::Scan scan(table);
  ASSERT_TRUE(scan.Next());
  // The host appends: the header's change counter moves on while the scan is under way.
  std::string bytes = ReadAll(StationFile("busy.db"));
  bytes[0x2D] = static_cast<char>(bytes[0x2D] + 1);
  WriteAll(StationFile("busy.db"), bytes);
  const std::uint64_t before = paradox::ChangedScans();
  try {
    while (scan.Next()) {
    }
    FAIL() << "the change went unnoticed";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(),
              "Paradox table \"C:\\ZORI\\DB\\busy.db\" was changed by another program while the report read it");
  }
  EXPECT_EQ(paradox::ChangedScans(), before + 1);
  // A new scan reads the table as it now is.
  paradox::TParadoxTable::Scan again(table);
  int records = 0;
  while (again.Next()) ++records;
  EXPECT_EQ(records, 2);
}

}  // namespace
}  // namespace dz
