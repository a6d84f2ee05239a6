// The Paradox table writer, checked by reading its tables back through pxlib.
#include "ParadoxWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"
#include "support/PxlibTable.h"
#include "support/TempDirectory.h"

namespace dz {
namespace {

using gen::PxField;
using gen::PxRow;
using gen::PxTableOptions;
using gen::PxType;
using gen::WriteParadoxTable;

DbDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  const double day = EncodeDate(y, mo, d);
  const double time = EncodeTime(h, mi, s, ms);
  return DbDateTime{day >= 0 ? day + time : day - time};
}

std::string Bytes0To255() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
  return bytes;
}

class ParadoxWriter : public ::testing::Test {
 protected:
  std::string Base(const std::string& name) const { return dir_.path() + "/" + name; }
  bool Exists(const std::string& file) const { return std::filesystem::exists(dir_.path() + "/" + file); }

  test::TempDirectory dir_;
};

struct ValueCase {
  const char* what;
  PxField field;
  DbValue value;
  std::string expected;  // as PxlibTable::Cell gives it
};

// Each value in a table of its own, behind a key field, read back through pxlib.
TEST_F(ParadoxWriter, EveryFieldTypeReadsBackItsValue) {
  const std::string longTextUtf8 = [] {
    std::string s;
    for (int i = 0; i < 3000; ++i) s += "Ж";
    return s + "конец";
  }();
  const std::vector<ValueCase> cases = {
      {"alpha cyrillic", {"V", PxType::Alpha, 10}, std::string("Привет"), "Привет"},
      {"alpha code page specials", {"V", PxType::Alpha, 10}, std::string("Ёё№Ўў€"), "Ёё№Ўў€"},
      {"alpha filling the field", {"V", PxType::Alpha, 10}, std::string("0123456789"), "0123456789"},
      {"alpha of 255", {"V", PxType::Alpha, 255}, std::string(255, 'z'), std::string(255, 'z')},
      {"alpha empty is blank", {"V", PxType::Alpha, 10}, std::string(), "NULL"},
      {"alpha null", {"V", PxType::Alpha, 10}, std::monostate{}, "NULL"},
      {"short zero", {"V", PxType::Short}, std::int64_t{0}, "0"},
      {"short -1", {"V", PxType::Short}, std::int64_t{-1}, "-1"},
      {"short largest", {"V", PxType::Short}, std::int64_t{32767}, "32767"},
      {"short smallest", {"V", PxType::Short}, std::int64_t{-32767}, "-32767"},
      {"short null", {"V", PxType::Short}, std::monostate{}, "NULL"},
      {"long largest", {"V", PxType::Long}, std::int64_t{2147483647}, "2147483647"},
      {"long smallest", {"V", PxType::Long}, std::int64_t{-2147483647}, "-2147483647"},
      {"long 256", {"V", PxType::Long}, std::int64_t{256}, "256"},
      {"autoincrement", {"V", PxType::AutoIncrement}, std::int64_t{41}, "41"},
      {"number zero", {"V", PxType::Number}, 0.0, "0"},
      {"number negative", {"V", PxType::Number}, -2.5, "-2.5"},
      {"number fraction", {"V", PxType::Number}, 123456789.125, "123456789.125"},
      {"number largest", {"V", PxType::Number}, std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {"number tiny negative", {"V", PxType::Number}, -1e-300, "-1e-300"},
      {"number from an integer", {"V", PxType::Number}, std::int64_t{-42}, "-42"},
      {"number null", {"V", PxType::Number}, std::monostate{}, "NULL"},
      {"currency", {"V", PxType::Currency}, 12.34, "12.34"},
      {"currency negative cent", {"V", PxType::Currency}, -0.01, "-0.01"},
      {"logical true", {"V", PxType::Logical}, true, "true"},
      {"logical false", {"V", PxType::Logical}, false, "false"},
      {"logical from 1", {"V", PxType::Logical}, std::int64_t{1}, "true"},
      {"logical null", {"V", PxType::Logical}, std::monostate{}, "NULL"},
      {"date", {"V", PxType::Date}, At(2024, 2, 29), "2024-02-29"},
      {"date before 1900", {"V", PxType::Date}, At(1850, 1, 1), "1850-01-01"},
      {"date day zero of TDateTime", {"V", PxType::Date}, At(1899, 12, 30), "1899-12-30"},
      {"date first day", {"V", PxType::Date}, At(1, 1, 1), "0001-01-01"},
      {"date last day", {"V", PxType::Date}, At(9999, 12, 31), "9999-12-31"},
      {"timestamp with milliseconds",
       {"V", PxType::Timestamp},
       At(2024, 3, 2, 10, 20, 30, 456),
       "2024-03-02 10:20:30.456"},
      {"timestamp before 1899-12-30", {"V", PxType::Timestamp}, At(1899, 12, 29, 6), "1899-12-29 06:00:00.000"},
      {"timestamp one millisecond", {"V", PxType::Timestamp}, At(1600, 1, 1, 0, 0, 0, 1), "1600-01-01 00:00:00.001"},
      {"timestamp last moment", {"V", PxType::Timestamp}, At(9999, 12, 31, 23, 59, 59, 999), "9999-12-31 23:59:59.999"},
      {"timestamp null", {"V", PxType::Timestamp}, std::monostate{}, "NULL"},
      {"memo inline", {"V", PxType::Memo, 20}, std::string("коротко"), "коротко"},
      {"memo filling the inline part", {"V", PxType::Memo, 20}, std::string("0123456789"), "0123456789"},
      {"memo one byte beyond", {"V", PxType::Memo, 20}, std::string("0123456789A"), "0123456789A"},
      {"memo of blocks", {"V", PxType::Memo, 20}, longTextUtf8, longTextUtf8},
      {"memo null", {"V", PxType::Memo, 20}, std::monostate{}, "NULL"},
      {"blob inline", {"V", PxType::Blob, 15}, DbBlob{std::string("a\0b", 3)}, std::string("a\0b", 3)},
      {"blob of every byte", {"V", PxType::Blob, 15}, DbBlob{Bytes0To255()}, Bytes0To255()},
      {"blob of exactly one chunk",
       {"V", PxType::Blob, 11},
       DbBlob{std::string(4096 - 9, 'q')},
       std::string(4096 - 9, 'q')},
      {"blob one byte past a chunk",
       {"V", PxType::Blob, 11},
       DbBlob{std::string(4096 - 8, 'q')},
       std::string(4096 - 8, 'q')},
      {"blob null", {"V", PxType::Blob, 15}, std::monostate{}, "NULL"},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.what);
    WriteParadoxTable(dir_.path(), "T", {{"Id", PxType::Long}, c.field}, {{std::int64_t{1}, c.value}}, {2, 1, {}});
    test::PxlibTable table(Base("T"));
    ASSERT_EQ(table.records(), 1);
    EXPECT_EQ(table.Cell(0, 0), "1");
    EXPECT_EQ(table.Cell(0, 1), c.expected);
    EXPECT_EQ(table.fields()[1].type, static_cast<int>(c.field.type));
    EXPECT_EQ(table.fields()[1].bytes, gen::PxFieldBytes(c.field));
    EXPECT_EQ(table.messages(), "");
  }
}

TEST_F(ParadoxWriter, HeaderDescribesTheTable) {
  const std::vector<PxField> fields = {{"Номер", PxType::AutoIncrement},
                                       {"Имя", PxType::Alpha, 30},
                                       {"Сумма", PxType::Currency},
                                       {"Текст", PxType::Memo, 50}};
  const std::vector<PxRow> rows = {{std::int64_t{3}, std::string("а"), 1.5, std::string("м")},
                                   {std::int64_t{9}, std::string("б"), 2.5, std::monostate{}}};
  WriteParadoxTable(dir_.path(), "Таблица", fields, rows, {4, 1, {}});
  test::PxlibTable table(Base("Таблица"));
  const test::PxlibHeader h = table.header();
  EXPECT_EQ(h.fileType, 0);  // keyed
  EXPECT_EQ(h.keyFields, 1);
  EXPECT_EQ(h.codePage, 1251);
  EXPECT_EQ(h.blockKb, 4);
  EXPECT_EQ(h.autoInc, 10);  // the next value
  EXPECT_EQ(h.recordSize, 4 + 30 + 8 + 50);
  EXPECT_EQ(h.fileBlocks, 1);
  EXPECT_EQ(h.firstBlock, 1);
  EXPECT_EQ(h.lastBlock, 1);
  ASSERT_EQ(table.fields().size(), 4u);
  EXPECT_EQ(table.fields()[0].name, "Номер");
  EXPECT_EQ(table.fields()[3].name, "Текст");
  EXPECT_TRUE(Exists("Таблица.MB"));

  // The bytes pxlib does not show: version 7, the 4+ encryption mark, the sort order name.
  const std::string file = [&] {
    std::ifstream in(Base("Таблица") + ".DB", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  ASSERT_GE(file.size(), 0x800u);
  EXPECT_EQ(file[0x39], 0x0C);
  EXPECT_EQ(file.substr(0x25, 4), std::string("\x00\xFF\x00\xFF", 4));
  EXPECT_EQ(file.substr(0x58, 4), std::string("\x0C\x01\x0C\x01", 4));
  EXPECT_NE(file.find(std::string("ancyrr\0", 7)), std::string::npos);

  WriteParadoxTable(dir_.path(), "Plain", {{"A", PxType::Short}}, {}, {});
  test::PxlibTable plain(Base("Plain"));
  EXPECT_EQ(plain.header().fileType, 2);
  EXPECT_EQ(plain.header().fileBlocks, 0);
  EXPECT_EQ(plain.header().firstBlock, 0);
  EXPECT_EQ(plain.records(), 0);
  EXPECT_FALSE(Exists("Plain.MB"));
}

// Many records over several blocks of every size, in key order, linked in one chain.
TEST_F(ParadoxWriter, RecordsSpreadOverBlocksOfEverySize) {
  const std::vector<PxField> fields = {{"Id", PxType::Long}, {"Name", PxType::Alpha, 100}};
  std::vector<PxRow> rows;
  for (int i = 0; i < 300; ++i) rows.push_back({std::int64_t{(i * 37) % 300 - 150}, "строка " + std::to_string(i)});
  for (const int kb : {1, 2, 3, 4, 8, 16, 32}) {
    SCOPED_TRACE(std::to_string(kb) + " KB");
    WriteParadoxTable(dir_.path(), "Many", fields, rows, {kb, 1, {}});
    test::PxlibTable table(Base("Many"));
    ASSERT_EQ(table.records(), 300);
    const int perBlock = (kb * 1024 - 6) / 104;
    const int blocks = (300 + perBlock - 1) / perBlock;
    EXPECT_EQ(table.header().fileBlocks, blocks);
    EXPECT_EQ(table.header().lastBlock, blocks);
    for (int r = 0; r < 300; ++r) {
      ASSERT_EQ(table.Cell(r, 0), std::to_string(r - 150)) << r;
      const test::PxlibBlock block = table.Block(r);
      EXPECT_EQ(block.number, r / perBlock + 1);
      EXPECT_EQ(block.prev, block.number - 1);
      EXPECT_EQ(block.next, block.number == blocks ? 0 : block.number + 1);
    }
    // Each name travels with its key: row 0 has the key -150, row 1 the key -113.
    EXPECT_EQ(table.Cell(0, 1), "строка 0");
    EXPECT_EQ(table.Cell(37, 1), "строка 1");
    EXPECT_EQ(table.messages(), "");
  }
}

TEST_F(ParadoxWriter, KeyOrderPutsBlankFirstThenValues) {
  const std::vector<PxField> fields = {{"Sm", PxType::Long}, {"Grade", PxType::Alpha, 10}, {"Litres", PxType::Number}};
  const std::vector<PxRow> rows = {
      {std::int64_t{7}, std::string("АИ-95"), 1.0}, {std::int64_t{-5}, std::string("АИ-92"), 2.0},
      {std::int64_t{7}, std::string("АИ-92"), 3.0}, {std::monostate{}, std::string("ДТ"), 4.0},
      {std::int64_t{300}, std::monostate{}, 5.0},   {std::int64_t{0}, std::string("ДТ"), 6.0},
  };
  WriteParadoxTable(dir_.path(), "Keyed", fields, rows, {2, 2, {}});
  test::PxlibTable table(Base("Keyed"));
  ASSERT_EQ(table.records(), 6);
  std::vector<std::string> order;
  for (int r = 0; r < 6; ++r) order.push_back(table.Cell(r, 0) + "/" + table.Cell(r, 1) + "/" + table.Cell(r, 2));
  EXPECT_EQ(order,
            (std::vector<std::string>{"NULL/ДТ/4", "-5/АИ-92/2", "0/ДТ/6", "7/АИ-92/3", "7/АИ-95/1", "300/NULL/5"}));

  // An unkeyed table keeps the order given.
  WriteParadoxTable(dir_.path(), "Heap", fields, rows, {});
  test::PxlibTable heap(Base("Heap"));
  for (int r = 0; r < 6; ++r) EXPECT_EQ(heap.Cell(r, 2), std::to_string(r + 1));
}

// Partly filled blocks read through pxlib; empty ones byte by byte (see PxlibTable.h).
TEST_F(ParadoxWriter, BlocksCanBeLeftPartlyFilledOrEmpty) {
  const std::vector<PxField> fields = {{"Id", PxType::Short}, {"Note", PxType::Alpha, 20}};
  std::vector<PxRow> rows;
  for (int i = 1; i <= 10; ++i) rows.push_back({std::int64_t{i}, "n" + std::to_string(i)});

  WriteParadoxTable(dir_.path(), "Partly", fields, rows, {1, 0, {3, 1, 2}});
  test::PxlibTable partly(Base("Partly"));
  ASSERT_EQ(partly.records(), 10);
  const int expectedBlock[] = {1, 1, 1, 2, 3, 3, 4, 4, 4, 4};
  for (int r = 0; r < 10; ++r) {
    EXPECT_EQ(partly.Cell(r, 0), std::to_string(r + 1));
    EXPECT_EQ(partly.Cell(r, 1), "n" + std::to_string(r + 1));
    EXPECT_EQ(partly.Block(r).number, expectedBlock[r]) << r;
  }
  EXPECT_EQ(partly.Block(3).records, 1);

  WriteParadoxTable(dir_.path(), "Gaps", fields, rows, {1, 0, {0, 4, 0, 0, 6, 0}});
  const std::vector<test::RawBlock> blocks = test::RawBlocks(Base("Gaps"));
  const int recordSize = 22;
  ASSERT_EQ(blocks.size(), 6u);
  const int counts[] = {0, 4, 0, 0, 6, 0};
  for (int b = 0; b < 6; ++b) {
    SCOPED_TRACE(b);
    EXPECT_EQ(blocks[b].next, b == 5 ? 0 : b + 2);
    EXPECT_EQ(blocks[b].prev, b);
    EXPECT_EQ(blocks[b].addDataSize, (counts[b] - 1) * recordSize);
  }
}

struct BadValueCase {
  const char* what;
  PxField field;
  DbValue value;
  const char* message;
};

TEST_F(ParadoxWriter, AValueThatDoesNotFitNamesTableColumnAndRow) {
  const std::vector<BadValueCase> cases = {
      {"text longer than the field",
       {"V", PxType::Alpha, 5},
       std::string("Привет!"),
       "the text of 7 characters is longer than the field's 5"},
      {"character outside the code page",
       {"V", PxType::Alpha, 5},
       std::string("漢"),
       "has a character that code page 1251 lacks"},
      {"zero character in an alpha", {"V", PxType::Alpha, 5}, std::string("a\0b", 3), "a zero character"},
      {"memo outside the code page",
       {"V", PxType::Memo, 20},
       std::string("a😀"),
       "has a character that code page 1251 lacks"},
      {"short above", {"V", PxType::Short}, std::int64_t{32768}, "32768 is outside the range of a Short field"},
      {"short lowest reads blank", {"V", PxType::Short}, std::int64_t{-32768}, "-32768 is outside the range"},
      {"long above", {"V", PxType::Long}, std::int64_t{2147483648LL}, "outside the range of a Long field"},
      {"long lowest reads blank", {"V", PxType::Long}, std::int64_t{-2147483648LL}, "outside the range"},
      {"autoincrement above", {"V", PxType::AutoIncrement}, std::int64_t{1LL << 40}, "outside the range"},
      {"number not finite", {"V", PxType::Number}, std::nan(""), "not finite"},
      {"integer beyond a double", {"V", PxType::Number}, std::int64_t{(1LL << 53) + 1}, "more digits"},
      {"logical 2", {"V", PxType::Logical}, std::int64_t{2}, "2 is not a logical value"},
      {"date with a time", {"V", PxType::Date}, At(2024, 1, 1, 12), "time of day in a Date field"},
      {"text in a short", {"V", PxType::Short}, std::string("5"), "a text does not suit a field of type Short"},
      {"integer in a timestamp", {"V", PxType::Timestamp}, std::int64_t{5}, "an integer does not suit"},
      {"date before year 1", {"V", PxType::Timestamp}, DbDateTime{-700000}, "outside the years 1..9999"},
  };
  for (const BadValueCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      WriteParadoxTable(dir_.path(), "Bad", {{"Id", PxType::Long}, c.field},
                        {{std::int64_t{1}, std::monostate{}}, {std::int64_t{2}, c.value}});
      ADD_FAILURE() << "written";
    } catch (const EConvertError& e) {
      EXPECT_NE(e.Message().find("Paradox table \"Bad\", column \"V\", row 2: "), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(Exists("Bad.DB"));
  }
}

struct BadDefinitionCase {
  const char* what;
  std::vector<PxField> fields;
  std::vector<PxRow> rows;
  PxTableOptions options;
  const char* message;
};

TEST_F(ParadoxWriter, ABadDefinitionIsRefusedBeforeWriting) {
  const std::vector<BadDefinitionCase> cases = {
      {"alpha of 0", {{"A", PxType::Alpha, 0}}, {}, {}, "must have 1..255 characters"},
      {"alpha of 256", {{"A", PxType::Alpha, 256}}, {}, {}, "must have 1..255 characters"},
      {"memo without inline bytes", {{"M", PxType::Memo, 10}}, {}, {}, "must take 11..250 bytes"},
      {"size on a fixed type", {{"N", PxType::Number, 4}}, {}, {}, "has a size of its own"},
      {"same name twice", {{"A", PxType::Short}, {"a", PxType::Long}}, {}, {}, "two fields are named \"a\""},
      {"name too long", {{std::string(26, 'x'), PxType::Short}}, {}, {}, "must be 1..25 characters"},
      {"blocks of 0 KB", {{"A", PxType::Short}}, {}, {0, 0, {}}, "block size must be 1..32 KB"},
      {"blocks of 33 KB", {{"A", PxType::Short}}, {}, {33, 0, {}}, "block size must be 1..32 KB"},
      {"memo key", {{"M", PxType::Memo, 20}}, {}, {2, 1, {}}, "cannot be a memo or blob"},
      {"record beyond the block",
       {{"A", PxType::Alpha, 255}, {"B", PxType::Alpha, 255}, {"C", PxType::Alpha, 255}, {"D", PxType::Alpha, 255}},
       {},
       {1, 0, {}},
       "does not fit a block of 1 KB"},
      {"more blocks than a block number counts",
       {{"A", PxType::Short}},
       {},
       {1, 0, std::vector<int>(65536, 0)},
       "too many blocks: at most 65535"},
      {"block asked to hold too many", {{"A", PxType::Alpha, 255}}, {}, {1, 0, {5}}, "cannot hold 5 records"},
      {"duplicate key",
       {{"A", PxType::Short}, {"B", PxType::Short}},
       {{std::int64_t{1}, std::int64_t{1}}, {std::int64_t{2}, std::int64_t{1}}, {std::int64_t{1}, std::int64_t{3}}},
       {2, 1, {}},
       "rows 1 and 3 have the same key"},
      {"row of the wrong width",
       {{"A", PxType::Short}},
       {{std::int64_t{1}, std::int64_t{2}}},
       {},
       "2 values for 1 fields"},
  };
  for (const BadDefinitionCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      WriteParadoxTable(dir_.path(), "Def", c.fields, c.rows, c.options);
      ADD_FAILURE() << "written";
    } catch (const EConvertError& e) {
      EXPECT_NE(e.Message().find("Paradox table \"Def\""), std::string::npos) << e.Message();
      EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(Exists("Def.DB"));
  }
}

TEST_F(ParadoxWriter, RewritingATableWithoutMemosRemovesItsOldBlobFile) {
  WriteParadoxTable(dir_.path(), "T", {{"M", PxType::Memo, 11}}, {{std::string("long enough")}});
  ASSERT_TRUE(Exists("T.MB"));
  WriteParadoxTable(dir_.path(), "T", {{"A", PxType::Alpha, 5}}, {{std::string("x")}});
  EXPECT_FALSE(Exists("T.MB"));
  test::PxlibTable table(Base("T"));
  EXPECT_EQ(table.Cell(0, 0), "x");
}

}  // namespace
}  // namespace dz
