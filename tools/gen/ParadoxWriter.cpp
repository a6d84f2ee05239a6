#include "ParadoxWriter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>
#include <optional>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"

namespace dz::gen {
namespace {

// Header offsets of a Paradox 4+ table (all little-endian).
constexpr int kRecordSizeAt = 0x00;
constexpr int kHeaderSizeAt = 0x02;
constexpr int kFileTypeAt = 0x04;
constexpr int kMaxTableSizeAt = 0x05;  // the block size in KB
constexpr int kNumRecordsAt = 0x06;
constexpr int kNextBlockAt = 0x0A;
constexpr int kFileBlocksAt = 0x0C;
constexpr int kFirstBlockAt = 0x0E;
constexpr int kLastBlockAt = 0x10;
constexpr int kNumFieldsAt = 0x21;
constexpr int kKeyFieldsAt = 0x23;
constexpr int kEncryption1At = 0x25;
constexpr int kSortOrderAt = 0x29;
constexpr int kFileVersionAt = 0x39;
constexpr int kMaxBlocksAt = 0x3A;
constexpr int kUnknown3EAt = 0x3E;
constexpr int kAutoIncAt = 0x49;
constexpr int kFileVersion2At = 0x58;
constexpr int kFileVersion3At = 0x5A;
constexpr int kHiFieldIdAt = 0x64;
constexpr int kCodePageAt = 0x6A;
constexpr int kFieldInfoAt = 0x78;

constexpr std::uint8_t kFileTypeKeyed = 0;
constexpr std::uint8_t kFileTypeNotKeyed = 2;
constexpr std::uint8_t kVersion7 = 0x0C;
constexpr std::uint16_t kCodePage1251 = 1251;
// 4+ tables keep the encryption code elsewhere and this constant here.
constexpr std::uint32_t kNoEncryption1 = 0xFF00FF00;
// Paradox's value of the bytes at 0x3E..0x3F in every 4+ table.
constexpr std::uint16_t kUnknown3E = 0x0F1F;
// Sort order of a Windows-1251 table: the BDE language driver "Pdox ANSI Cyrillic". Readers
// go by the name at the end of the header; the byte is the one written for ANSI sort orders.
constexpr std::uint8_t kSortOrderByte = 0x62;
constexpr std::string_view kSortOrderName = "ancyrr";

constexpr int kHeaderUnit = 0x800;
constexpr int kTableNameBytes = 261;  // Paradox 7; 79 before
constexpr int kMaxFieldNameChars = 25;
constexpr int kBlockHeaderBytes = 6;  // next, previous, addDataSize

// .MB file: blocks of 4 KB chunks; the first is the file header.
constexpr int kMbChunk = 4096;
constexpr std::uint8_t kMbHeaderBlock = 0;
constexpr std::uint8_t kMbSingleBlob = 2;
constexpr int kMbSingleBlobHeaderBytes = 9;  // type, chunks, length, modification number
constexpr std::uint32_t kMbSingleBlobIndex = 0xFF;
constexpr std::uint16_t kMbModification = 1;

constexpr std::int64_t kParadoxDayOfDelphiZero = 693594;  // 1899-12-30; day 1 is 0001-01-01

void PutLe16(std::string& out, std::size_t at, std::uint16_t value) {
  out[at] = static_cast<char>(value & 0xFF);
  out[at + 1] = static_cast<char>(value >> 8);
}

void PutLe32(std::string& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Big-endian two's complement with the sign bit inverted: blank is all zeros.
void PutInteger(char* out, int bytes, std::int64_t value) {
  auto bits = static_cast<std::uint64_t>(value);
  for (int i = bytes - 1; i >= 0; --i, bits >>= 8) out[i] = static_cast<char>(bits & 0xFF);
  out[0] = static_cast<char>(out[0] ^ 0x80);
}

// Big-endian IEEE double; a positive value gets its sign bit set, a negative one all its
// bits inverted, so that the bytes sort as the numbers do.
void PutDouble(char* out, double value) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  bits = (bits >> 63) != 0 ? ~bits : bits | (std::uint64_t{1} << 63);
  for (int i = 7; i >= 0; --i, bits >>= 8) out[i] = static_cast<char>(bits & 0xFF);
}

const char* TypeName(PxType type) {
  switch (type) {
    case PxType::Alpha:
      return "Alpha";
    case PxType::Date:
      return "Date";
    case PxType::Short:
      return "Short";
    case PxType::Long:
      return "Long";
    case PxType::Currency:
      return "Currency";
    case PxType::Number:
      return "Number";
    case PxType::Logical:
      return "Logical";
    case PxType::Memo:
      return "Memo";
    case PxType::Blob:
      return "Blob";
    case PxType::Timestamp:
      return "Timestamp";
    case PxType::AutoIncrement:
      return "Autoincrement";
    default:
      break;
  }
  return "unknown";
}

bool IsBlobType(PxType type) { return type == PxType::Memo || type == PxType::Blob; }

// UTF-8 -> CP1251, or nullopt when a character has no byte in the code page (or the UTF-8 is
// malformed): such text is refused rather than written with "?".
std::optional<std::string> ToCp1251Exactly(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = cp1251::DecodeUtf8(utf8, pos);
    const char c = cp1251::FromCodePoint(cp);
    if (c == cp1251::kUnmappable && cp != U'?') return std::nullopt;
    out += c;
  }
  return out;
}

// Builds the .MB file: a header block, then one block per stored value.
class BlobFile {
 public:
  BlobFile() : bytes_(kMbChunk, '\0') {
    bytes_[0] = static_cast<char>(kMbHeaderBlock);
    PutLe16(bytes_, 1, 1);
  }
  // Appends a block holding `data`; the offset a leader gives for it, or nullopt when the
  // file would outgrow what a leader can address.
  std::optional<std::uint32_t> Add(std::string_view data) {
    const std::size_t chunks = (kMbSingleBlobHeaderBytes + data.size() + kMbChunk - 1) / kMbChunk;
    if (chunks > 0xFFFF || bytes_.size() + chunks * kMbChunk > 0xFFFFFF00u) return std::nullopt;
    const std::size_t at = bytes_.size();
    bytes_.resize(at + chunks * kMbChunk, '\0');
    bytes_[at] = static_cast<char>(kMbSingleBlob);
    PutLe16(bytes_, at + 1, static_cast<std::uint16_t>(chunks));
    PutLe32(bytes_, at + 3, static_cast<std::uint32_t>(data.size()));
    PutLe16(bytes_, at + 7, kMbModification);
    std::memcpy(bytes_.data() + at + kMbSingleBlobHeaderBytes, data.data(), data.size());
    return static_cast<std::uint32_t>(at) | kMbSingleBlobIndex;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Encodes the rows of one table into records.
class RecordEncoder {
 public:
  RecordEncoder(std::string_view table, const std::vector<PxField>& fields, BlobFile& blobs)
      : table_(table), fields_(fields), blobs_(blobs) {
    for (const PxField& field : fields) {
      offsets_.push_back(recordSize_);
      recordSize_ += PxFieldBytes(field);
    }
  }

  int recordSize() const { return recordSize_; }
  std::int64_t maxAutoInc() const { return maxAutoInc_; }

  std::string Encode(const PxRow& row, std::size_t rowNumber) {
    row_ = rowNumber;
    if (row.size() != fields_.size())
      throw EConvertError("Paradox table \"" + std::string(table_) + "\", row " + std::to_string(row_) + ": " +
                          std::to_string(row.size()) + " values for " + std::to_string(fields_.size()) + " fields");
    std::string record(static_cast<std::size_t>(recordSize_), '\0');
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      field_ = &fields_[i];
      if (!std::holds_alternative<std::monostate>(row[i])) Put(record.data() + offsets_[i], row[i]);
    }
    return record;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw EConvertError("Paradox table \"" + std::string(table_) + "\", column \"" + field_->name + "\", row " +
                        std::to_string(row_) + ": " + what);
  }
  [[noreturn]] void Unsuitable(const DbValue& value) const {
    static constexpr const char* kKinds[] = {"NULL",   "an integer",  "a number", "a Boolean",
                                             "a text", "a date-time", "a blob"};
    Fail(std::string(kKinds[value.index()]) + " does not suit a field of type " + TypeName(field_->type));
  }

  std::int64_t Integer(const DbValue& value, std::int64_t limit) const {
    const auto* i = std::get_if<std::int64_t>(&value);
    if (i == nullptr) Unsuitable(value);
    if (*i < -limit || *i > limit)
      Fail(std::to_string(*i) + " is outside the range of a " + TypeName(field_->type) + " field (" +
           std::to_string(-limit) + ".." + std::to_string(limit) + ")");
    return *i;
  }

  double Real(const DbValue& value) const {
    if (const auto* d = std::get_if<double>(&value)) {
      if (!std::isfinite(*d)) Fail("a number that is not finite");
      return *d;
    }
    const auto* i = std::get_if<std::int64_t>(&value);
    if (i == nullptr) Unsuitable(value);
    constexpr std::int64_t kExact = std::int64_t{1} << 53;
    if (*i < -kExact || *i > kExact) Fail(std::to_string(*i) + " has more digits than a number field keeps");
    return static_cast<double>(*i);
  }

  // Paradox day (1 = 0001-01-01) and the milliseconds of the day.
  std::pair<std::int64_t, std::int64_t> DayAndTime(const DbValue& value) const {
    const auto* t = std::get_if<DbDateTime>(&value);
    if (t == nullptr) Unsuitable(value);
    if (!std::isfinite(t->value) || std::fabs(t->value) > 3e6) Fail("a date-time outside the years 1..9999");
    const DecodedDateTime d = DecodeDateTime(t->value);
    if (d.date.year < 1 || d.date.year > 9999) Fail("a date-time outside the years 1..9999");
    const std::int64_t day =
        static_cast<std::int64_t>(EncodeDate(d.date.year, d.date.month, d.date.day)) + kParadoxDayOfDelphiZero;
    const std::int64_t ms = ((d.time.hour * 60LL + d.time.minute) * 60 + d.time.second) * 1000 + d.time.millisecond;
    return {day, ms};
  }

  std::string Text(const DbValue& value) const {
    const auto* s = std::get_if<std::string>(&value);
    if (s == nullptr) Unsuitable(value);
    std::optional<std::string> text = ToCp1251Exactly(*s);
    if (!text) Fail("the text \"" + *s + "\" has a character that code page 1251 lacks");
    return *std::move(text);
  }

  void Put(char* out, const DbValue& value) {
    switch (field_->type) {
      case PxType::Alpha: {
        const std::string text = Text(value);
        // The field is padded with zero bytes: a zero inside would cut the text short.
        if (text.find('\0') != std::string::npos) Fail("a text with a zero character in an Alpha field");
        if (text.size() > static_cast<std::size_t>(field_->size))
          Fail("the text of " + std::to_string(text.size()) + " characters is longer than the field's " +
               std::to_string(field_->size));
        std::memcpy(out, text.data(), text.size());
        break;
      }
      case PxType::Short:
        PutInteger(out, 2, Integer(value, 32767));
        break;
      case PxType::Long:
        PutInteger(out, 4, Integer(value, 2147483647));
        break;
      case PxType::AutoIncrement: {
        const std::int64_t i = Integer(value, 2147483647);
        maxAutoInc_ = std::max(maxAutoInc_, i);
        PutInteger(out, 4, i);
        break;
      }
      case PxType::Number:
      case PxType::Currency:
        PutDouble(out, Real(value));
        break;
      case PxType::Logical: {
        bool flag = false;
        if (const auto* b = std::get_if<bool>(&value))
          flag = *b;
        else if (const auto* i = std::get_if<std::int64_t>(&value); i != nullptr && (*i == 0 || *i == 1))
          flag = *i == 1;
        else if (i != nullptr)
          Fail(std::to_string(*i) + " is not a logical value (0 or 1)");
        else
          Unsuitable(value);
        PutInteger(out, 1, flag ? 1 : 0);
        break;
      }
      case PxType::Date: {
        const auto [day, ms] = DayAndTime(value);
        if (ms != 0) Fail("a date-time with a time of day in a Date field");
        PutInteger(out, 4, day);
        break;
      }
      case PxType::Timestamp: {
        const auto [day, ms] = DayAndTime(value);
        PutDouble(out, static_cast<double>(day * 86400000 + ms));
        break;
      }
      case PxType::Memo:
      case PxType::Blob: {
        std::string data;
        if (const auto* blob = std::get_if<DbBlob>(&value))
          data = blob->bytes;
        else if (field_->type == PxType::Blob && std::holds_alternative<std::string>(value))
          data = std::get<std::string>(value);
        else
          data = Text(value);
        PutBlob(out, data);
        break;
      }
      default:
        Fail("a field type the writer does not write");
    }
  }

  // The first bytes of the data inline, then the leader: where the data lie in the .MB file
  // (0 when all of it is inline), its length and a modification number.
  void PutBlob(char* out, const std::string& data) {
    if (data.empty()) return;  // blank: a Paradox blob of no bytes is no blob
    if (data.size() > 0x7FFFFFFFu) Fail("a value too long for a blob");
    const std::size_t inlineBytes = static_cast<std::size_t>(field_->size - kPxBlobLeaderBytes);
    std::memcpy(out, data.data(), std::min(inlineBytes, data.size()));
    std::string leader(kPxBlobLeaderBytes, '\0');
    if (data.size() > inlineBytes) {
      const std::optional<std::uint32_t> offset = blobs_.Add(data);
      if (!offset) Fail("the blob file would grow beyond 4 GB");
      PutLe32(leader, 0, *offset);
      PutLe16(leader, 8, kMbModification);
    }
    PutLe32(leader, 4, static_cast<std::uint32_t>(data.size()));
    std::memcpy(out + inlineBytes, leader.data(), leader.size());
  }

  std::string_view table_;
  const std::vector<PxField>& fields_;
  BlobFile& blobs_;
  std::vector<int> offsets_;
  int recordSize_ = 0;
  std::int64_t maxAutoInc_ = 0;
  const PxField* field_ = nullptr;
  std::size_t row_ = 0;
};

[[noreturn]] void FailDefinition(std::string_view table, const std::string& what) {
  throw EConvertError("Paradox table \"" + std::string(table) + "\": " + what);
}

std::vector<std::string> CheckDefinition(std::string_view table, const std::vector<PxField>& fields,
                                         const PxTableOptions& options) {
  if (options.blockKb < 1 || options.blockKb > 32) FailDefinition(table, "the block size must be 1..32 KB");
  if (fields.empty() || fields.size() > 255) FailDefinition(table, "a table has 1..255 fields");
  if (options.keyFields < 0 || static_cast<std::size_t>(options.keyFields) > fields.size())
    FailDefinition(table, "more key fields than fields");
  std::vector<std::string> names;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const PxField& field = fields[i];
    std::optional<std::string> name = ToCp1251Exactly(field.name);
    if (!name || name->empty() || name->size() > kMaxFieldNameChars || name->find('\0') != std::string::npos)
      FailDefinition(table, "the field name \"" + field.name + "\" must be 1..25 characters of code page 1251");
    for (const std::string& other : names)
      if (SameText(other, *name)) FailDefinition(table, "two fields are named \"" + field.name + "\"");
    names.push_back(*std::move(name));
    if (PxFieldBytes(field) == 0 && !IsBlobType(field.type) && field.type != PxType::Alpha)
      FailDefinition(table, "the field \"" + field.name + "\" has a type the writer does not write");
    const bool sized = field.type == PxType::Alpha || IsBlobType(field.type);
    if (field.type == PxType::Alpha && (field.size < 1 || field.size > 255))
      FailDefinition(table, "the Alpha field \"" + field.name + "\" must have 1..255 characters");
    if (IsBlobType(field.type) && (field.size <= kPxBlobLeaderBytes || field.size > 250))
      FailDefinition(table, "the field \"" + field.name + "\" must take 11..250 bytes");
    if (!sized && field.size != 0 && field.size != PxFieldBytes(field))
      FailDefinition(table,
                     "the field \"" + field.name + "\" of type " + TypeName(field.type) + " has a size of its own");
    if (IsBlobType(field.type) && static_cast<int>(i) < options.keyFields)
      FailDefinition(table, "the key field \"" + field.name + "\" cannot be a memo or blob");
  }
  return names;
}

// The records of each block in chain order.
std::vector<int> LayBlocks(std::string_view table, std::size_t records, int capacity,
                           const std::vector<int>& requested) {
  std::vector<int> blocks;
  std::size_t left = records;
  for (const int wanted : requested) {
    if (wanted < 0 || wanted > capacity)
      FailDefinition(table, "a block cannot hold " + std::to_string(wanted) + " records (at most " +
                                std::to_string(capacity) + ")");
    const int n = static_cast<int>(std::min<std::size_t>(left, static_cast<std::size_t>(wanted)));
    blocks.push_back(n);
    left -= static_cast<std::size_t>(n);
  }
  for (; left > 0; left -= static_cast<std::size_t>(blocks.back())) {
    if (blocks.size() == 0xFFFF) FailDefinition(table, "too many records for 65535 blocks; choose larger blocks");
    blocks.push_back(static_cast<int>(std::min<std::size_t>(left, static_cast<std::size_t>(capacity))));
  }
  if (blocks.size() > 0xFFFF) FailDefinition(table, "too many blocks: at most 65535");
  return blocks;
}

std::string Header(const std::string& tableName, const std::vector<PxField>& fields,
                   const std::vector<std::string>& names, const PxTableOptions& options, int recordSize,
                   std::size_t records, std::size_t blocks, std::int64_t maxAutoInc) {
  const std::size_t n = fields.size();
  std::size_t size = kFieldInfoAt + 2 * n + 4 + 4 * n + kTableNameBytes;
  for (const std::string& name : names) size += name.size() + 1;
  size += 2 * n + kSortOrderName.size() + 1;
  const std::size_t headerSize = (size + kHeaderUnit - 1) / kHeaderUnit * kHeaderUnit;

  std::string h(headerSize, '\0');
  PutLe16(h, kRecordSizeAt, static_cast<std::uint16_t>(recordSize));
  PutLe16(h, kHeaderSizeAt, static_cast<std::uint16_t>(headerSize));
  h[kFileTypeAt] = static_cast<char>(options.keyFields > 0 ? kFileTypeKeyed : kFileTypeNotKeyed);
  h[kMaxTableSizeAt] = static_cast<char>(options.blockKb);
  PutLe32(h, kNumRecordsAt, static_cast<std::uint32_t>(records));
  PutLe16(h, kNextBlockAt, static_cast<std::uint16_t>(blocks));
  PutLe16(h, kFileBlocksAt, static_cast<std::uint16_t>(blocks));
  PutLe16(h, kFirstBlockAt, blocks > 0 ? 1 : 0);
  PutLe16(h, kLastBlockAt, static_cast<std::uint16_t>(blocks));
  PutLe16(h, kNumFieldsAt, static_cast<std::uint16_t>(n));
  PutLe16(h, kKeyFieldsAt, static_cast<std::uint16_t>(options.keyFields));
  PutLe32(h, kEncryption1At, kNoEncryption1);
  h[kSortOrderAt] = static_cast<char>(kSortOrderByte);
  h[kFileVersionAt] = static_cast<char>(kVersion7);
  PutLe16(h, kMaxBlocksAt, static_cast<std::uint16_t>(blocks));
  PutLe16(h, kUnknown3EAt, kUnknown3E);
  // The next value an autoincrement field takes; 0 for a table without one.
  const bool autoInc =
      std::any_of(fields.begin(), fields.end(), [](const PxField& f) { return f.type == PxType::AutoIncrement; });
  PutLe32(h, kAutoIncAt, autoInc ? static_cast<std::uint32_t>(maxAutoInc + 1) : 0);
  PutLe16(h, kFileVersion2At, 0x0100 | kVersion7);
  PutLe16(h, kFileVersion3At, 0x0100 | kVersion7);
  PutLe16(h, kHiFieldIdAt, static_cast<std::uint16_t>(n + 1));
  PutLe16(h, kCodePageAt, kCodePage1251);

  std::size_t at = kFieldInfoAt;
  for (const PxField& field : fields) {
    h[at++] = static_cast<char>(field.type);
    h[at++] = static_cast<char>(PxFieldBytes(field));
  }
  at += 4 + 4 * n;  // the table name pointer and the field name pointers: run-time values
  std::memcpy(h.data() + at, tableName.data(), tableName.size());
  at += kTableNameBytes;
  for (const std::string& name : names) {
    std::memcpy(h.data() + at, name.data(), name.size());
    at += name.size() + 1;
  }
  for (std::size_t i = 0; i < n; ++i, at += 2) PutLe16(h, at, static_cast<std::uint16_t>(i + 1));
  std::memcpy(h.data() + at, kSortOrderName.data(), kSortOrderName.size());
  return h;
}

}  // namespace

int PxFieldBytes(const PxField& field) {
  switch (field.type) {
    case PxType::Alpha:
    case PxType::Memo:
    case PxType::Blob:
      return field.size;
    case PxType::Logical:
      return 1;
    case PxType::Short:
      return 2;
    case PxType::Date:
    case PxType::Long:
    case PxType::AutoIncrement:
      return 4;
    case PxType::Currency:
    case PxType::Number:
    case PxType::Timestamp:
      return 8;
    default:
      return 0;
  }
}

void WriteParadoxTable(std::string_view directory, std::string_view name, const std::vector<PxField>& fields,
                       const std::vector<PxRow>& rows, const PxTableOptions& options) {
  const std::vector<std::string> names = CheckDefinition(name, fields, options);
  const std::optional<std::string> tableName = ToCp1251Exactly(name);
  if (!tableName || tableName->empty() || tableName->size() >= static_cast<std::size_t>(kTableNameBytes))
    FailDefinition(name, "the table name must be 1..260 characters of code page 1251");
  BlobFile blobs;
  RecordEncoder encoder(name, fields, blobs);
  const int blockSize = options.blockKb * 1024;
  const int capacity = (blockSize - kBlockHeaderBytes) / encoder.recordSize();
  if (capacity < 1)
    FailDefinition(name, "a record of " + std::to_string(encoder.recordSize()) + " bytes does not fit a block of " +
                             std::to_string(options.blockKb) + " KB");
  if (rows.size() > 0x7FFFFFFF) FailDefinition(name, "too many records");

  std::vector<std::string> records;
  records.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) records.push_back(encoder.Encode(rows[i], i + 1));

  // A keyed table is kept in key order. The encoded bytes of a key sort as its values do
  // (numbers by value, blank first, text by its code page bytes).
  std::vector<std::size_t> order(records.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  if (options.keyFields > 0) {
    std::size_t keyBytes = 0;
    for (int i = 0; i < options.keyFields; ++i) keyBytes += static_cast<std::size_t>(PxFieldBytes(fields[i]));
    const auto key = [&](std::size_t i) { return std::string_view(records[i]).substr(0, keyBytes); };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    for (std::size_t i = 1; i < order.size(); ++i)
      if (key(order[i - 1]) == key(order[i]))
        FailDefinition(name, "rows " + std::to_string(std::min(order[i - 1], order[i]) + 1) + " and " +
                                 std::to_string(std::max(order[i - 1], order[i]) + 1) + " have the same key");
  }

  const std::vector<int> blocks = LayBlocks(name, records.size(), capacity, options.blockRecords);
  std::string file = Header(*tableName, fields, names, options, encoder.recordSize(), records.size(), blocks.size(),
                            encoder.maxAutoInc());
  std::size_t next = 0;
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    std::string block(static_cast<std::size_t>(blockSize), '\0');
    const std::size_t number = b + 1;  // blocks are numbered from 1 in file order
    PutLe16(block, 0, static_cast<std::uint16_t>(number < blocks.size() ? number + 1 : 0));
    PutLe16(block, 2, static_cast<std::uint16_t>(number - 1));
    PutLe16(block, 4, static_cast<std::uint16_t>((blocks[b] - 1) * encoder.recordSize()));
    for (int r = 0; r < blocks[b]; ++r, ++next)
      std::memcpy(block.data() + kBlockHeaderBytes + r * encoder.recordSize(), records[order[next]].data(),
                  records[order[next]].size());
    file += block;
  }

  const std::string base = IncludeTrailingPathDelimiter(directory) + *tableName;
  const bool hasBlobs = std::any_of(fields.begin(), fields.end(), [](const PxField& f) { return IsBlobType(f.type); });
  if (hasBlobs)
    WriteFileBytes(base + ".MB", blobs.bytes());
  else if (FileExists(base + ".MB"))
    DeleteFile(base + ".MB");
  WriteFileBytes(base + ".DB", file);
}

}  // namespace dz::gen
