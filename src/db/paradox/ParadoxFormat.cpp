#include "db/paradox/ParadoxFormat.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"

namespace dz::paradox {
namespace {

// Offsets of the fixed header.
constexpr std::size_t kRecordSizeAt = 0x00;
constexpr std::size_t kHeaderSizeAt = 0x02;
constexpr std::size_t kFileTypeAt = 0x04;
constexpr std::size_t kBlockSizeCodeAt = 0x05;
constexpr std::size_t kRecordCountAt = 0x06;
constexpr std::size_t kFileBlocksAt = 0x0C;
constexpr std::size_t kFirstBlockAt = 0x0E;
constexpr std::size_t kLastBlockAt = 0x10;
constexpr std::size_t kFieldCountAt = 0x21;
constexpr std::size_t kKeyFieldsAt = 0x23;
constexpr std::size_t kEncryption3At = 0x25;
constexpr std::size_t kSortOrderAt = 0x29;
constexpr std::size_t kVersionAt = 0x39;
constexpr std::size_t kEncryption4At = 0x5C;
constexpr std::size_t kCodePageAt = 0x6A;
// Field descriptors follow the fixed part: 0x58 in 3.x tables, 0x78 from 4.0 on.
constexpr std::size_t kDescriptors3At = 0x58;
constexpr std::size_t kDescriptors4At = 0x78;
// The table name stored before the field names: 79 bytes, 261 from Paradox 7 on.
constexpr std::size_t kTableNameBytes = 79;
constexpr std::size_t kTableNameBytes7 = 261;

constexpr int kFirstVersion = 3;
constexpr int kLastVersion = 12;
constexpr int kMaxFields = 255;
constexpr int kMaxBlockKb = 32;
constexpr double kMsPerDay = 86400000.0;

// CP866's upper half as Unicode.
constexpr std::array<char16_t, 128> kCp866High = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C,
    0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429,
    0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436,
    0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F, 0x0401, 0x0451, 0x0404, 0x0454, 0x0407,
    0x0457, 0x040E, 0x045E, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0};

std::uint8_t Byte(std::string_view bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); }

bool AllZero(std::string_view bytes) {
  for (const char c : bytes)
    if (c != 0) return false;
  return true;
}

// A big-endian number whose sign bit is stored inverted, so that the bytes sort as the values.
std::uint64_t BigEndianFlipped(std::string_view bytes) {
  std::uint64_t value = 0;
  for (const char c : bytes) value = (value << 8) | static_cast<std::uint8_t>(c);
  return value ^ (std::uint64_t{1} << (8 * bytes.size() - 1));
}

// A double stored big-endian: positive values with the sign bit set, negative ones with all
// bits inverted.
double StoredDouble(std::string_view bytes) {
  std::uint64_t bits = 0;
  for (const char c : bytes) bits = (bits << 8) | static_cast<std::uint8_t>(c);
  bits = (bits & (std::uint64_t{1} << 63)) != 0 ? bits & ~(std::uint64_t{1} << 63) : ~bits;
  double value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Paradox counts days from 0001-01-01 as day 1; TDateTime from 1899-12-30 as day 0, with the
// time of day added away from zero before that day.
double DayAndTimeToDateTime(double day, double msOfDay) {
  const double days = day - kDaysToDelphiEpoch;
  const double fraction = msOfDay / kMsPerDay;
  return days >= 0 ? days + fraction : days - fraction;
}

double TimestampToDateTime(double ms) {
  const double day = std::floor(ms / kMsPerDay);
  return DayAndTimeToDateTime(day, ms - day * kMsPerDay);
}

// Sign, scale and 32 packed digits; a negative number has every digit byte inverted.
double BcdToDouble(std::string_view bytes) {
  const std::uint8_t head = Byte(bytes, 0);
  const bool negative = (head & 0x80) == 0;
  const int decimals = head & 0x3F;
  std::string digits;
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    std::uint8_t b = Byte(bytes, i);
    if (negative) b = static_cast<std::uint8_t>(~b);
    digits += static_cast<char>('0' + std::min(b >> 4, 9));
    digits += static_cast<char>('0' + std::min(b & 0x0F, 9));
  }
  const std::size_t whole = digits.size() - std::min<std::size_t>(static_cast<std::size_t>(decimals), digits.size());
  std::string number(negative ? "-" : "");
  number.append(digits, 0, whole);
  number += '.';
  number.append(digits, whole);
  // strtod reads the decimal point of the C locale, which the library never changes.
  return std::strtod(number.c_str(), nullptr);
}

[[noreturn]] void Damaged(std::string_view fileName, const std::string& reason) {
  throw EDatabaseError("Paradox table \"" + std::string(fileName) + "\" cannot be read: " + reason);
}

int FieldBytes(FieldCode code, int descriptorSize) {
  switch (code) {
    case FieldCode::Alpha:
    case FieldCode::Bytes:
      return descriptorSize >= 1 ? descriptorSize : -1;
    case FieldCode::Date:
    case FieldCode::Long:
    case FieldCode::Time:
    case FieldCode::AutoIncrement:
      return descriptorSize == 4 ? 4 : -1;
    case FieldCode::Short:
      return descriptorSize == 2 ? 2 : -1;
    case FieldCode::Currency:
    case FieldCode::Number:
    case FieldCode::Timestamp:
      return descriptorSize == 8 ? 8 : -1;
    case FieldCode::Logical:
      return descriptorSize == 1 ? 1 : -1;
    case FieldCode::Memo:
    case FieldCode::Blob:
    case FieldCode::FormattedMemo:
    case FieldCode::Ole:
    case FieldCode::Graphic:
      return descriptorSize >= kBlobPointerBytes ? descriptorSize : -1;
    case FieldCode::Bcd:
      return descriptorSize <= 32 ? kBcdBytes : -1;
  }
  return -2;
}

// The field names: `count` NUL-terminated strings from `at`, all inside the header. Empty when
// they do not fit there.
std::vector<std::string> FieldNames(std::string_view header, std::size_t at, int count) {
  std::vector<std::string> names;
  for (int i = 0; i < count; ++i) {
    if (at >= header.size()) return {};
    const std::size_t end = header.find('\0', at);
    if (end == std::string_view::npos || end == at) return {};
    names.emplace_back(header.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

}  // namespace

std::uint16_t ReadU16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(Byte(bytes, at) | (Byte(bytes, at + 1) << 8));
}

std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(ReadU16(bytes, at)) | (static_cast<std::uint32_t>(ReadU16(bytes, at + 2)) << 16);
}

std::string VersionName(int versionId) {
  if (versionId == 3) return "3.0";
  if (versionId == 4) return "3.5";
  if (versionId >= 5 && versionId <= 9) return "4.x";
  if (versionId == 10 || versionId == 11) return "5.x";
  if (versionId == 12) return "7.x";
  return "unknown (" + std::to_string(versionId) + ")";
}

std::string TextToCp1251(std::string_view text, int codePage) {
  if (codePage != 866) return std::string(text);
  std::string out(text);
  for (char& c : out) {
    const auto byte = static_cast<std::uint8_t>(c);
    if (byte >= 0x80) c = cp1251::FromCodePoint(kCp866High[byte - 0x80]);
  }
  return out;
}

Header ParseHeader(std::string_view bytes, std::string_view fileName) {
  if (bytes.size() < kDescriptors4At) Damaged(fileName, "the file is too short for a table header");
  Header h;
  h.recordSize = ReadU16(bytes, kRecordSizeAt);
  h.headerSize = ReadU16(bytes, kHeaderSizeAt);
  h.fileType = Byte(bytes, kFileTypeAt);
  h.versionId = Byte(bytes, kVersionAt);
  if (h.fileType != 0 && h.fileType != 2)
    Damaged(fileName, "it is not a table (file type " + std::to_string(h.fileType) + ")");
  if (h.versionId < kFirstVersion || h.versionId > kLastVersion)
    Damaged(fileName, "unknown table level " + std::to_string(h.versionId));
  const int blockCode = Byte(bytes, kBlockSizeCodeAt);
  if (blockCode < 1 || blockCode > kMaxBlockKb)
    Damaged(fileName, "unknown block size code " + std::to_string(blockCode));
  h.blockSize = blockCode * 1024;
  h.recordCount = ReadU32(bytes, kRecordCountAt);
  h.fileBlocks = ReadU16(bytes, kFileBlocksAt);
  h.firstBlock = ReadU16(bytes, kFirstBlockAt);
  h.lastBlock = ReadU16(bytes, kLastBlockAt);
  h.keyFields = ReadU16(bytes, kKeyFieldsAt);
  h.sortOrder = Byte(bytes, kSortOrderAt);
  const bool level4 = h.versionId >= 5;
  const std::uint32_t encryption = level4 ? ReadU32(bytes, kEncryption4At) : ReadU32(bytes, kEncryption3At);
  if (encryption != 0)
    throw EDatabaseError("Paradox table \"" + std::string(fileName) +
                         "\" is password-protected; the reports read only tables without a password");
  h.codePage = level4 ? ReadU16(bytes, kCodePageAt) : 0;

  const int fieldCount = ReadU16(bytes, kFieldCountAt);
  if (fieldCount < 1 || fieldCount > kMaxFields) Damaged(fileName, "field count " + std::to_string(fieldCount));
  if (h.keyFields > fieldCount)
    Damaged(fileName, "the key has " + std::to_string(h.keyFields) + " fields of " + std::to_string(fieldCount));
  if (static_cast<std::size_t>(h.headerSize) < kDescriptors4At || static_cast<std::size_t>(h.headerSize) > bytes.size())
    Damaged(fileName, "header size " + std::to_string(h.headerSize) + " does not fit the file");
  const std::string_view header = bytes.substr(0, static_cast<std::size_t>(h.headerSize));
  const std::size_t descriptors = level4 ? kDescriptors4At : kDescriptors3At;
  if (descriptors + 6 * static_cast<std::size_t>(fieldCount) > header.size())
    Damaged(fileName, "the field descriptors do not fit the header");

  // The field names follow the descriptors, a pointer per field and the table's name, whose
  // length changed with Paradox 7: the other length is tried when the first gives no names.
  const std::size_t namesBase = descriptors + 6 * static_cast<std::size_t>(fieldCount) + 4;
  std::vector<std::string> names =
      FieldNames(header, namesBase + (h.versionId >= 12 ? kTableNameBytes7 : kTableNameBytes), fieldCount);
  if (names.empty())
    names = FieldNames(header, namesBase + (h.versionId >= 12 ? kTableNameBytes : kTableNameBytes7), fieldCount);
  if (names.empty()) Damaged(fileName, "the field names do not fit the header");

  int offset = 0;
  for (int i = 0; i < fieldCount; ++i) {
    const auto code = static_cast<FieldCode>(Byte(header, descriptors + 2 * static_cast<std::size_t>(i)));
    const int descriptorSize = Byte(header, descriptors + 2 * static_cast<std::size_t>(i) + 1);
    const std::string name = TextToCp1251(names[static_cast<std::size_t>(i)], h.codePage);
    const int size = FieldBytes(code, descriptorSize);
    if (size == -2)
      Damaged(fileName, "field \"" + name + "\" has the unknown type " + std::to_string(static_cast<int>(code)));
    if (size < 0) Damaged(fileName, "field \"" + name + "\" has the impossible size " + std::to_string(descriptorSize));
    for (const Field& other : h.fields)
      if (AnsiSameText(other.name, name)) Damaged(fileName, "field \"" + name + "\" appears twice");
    h.fields.push_back(Field{name, code, descriptorSize, size, offset});
    offset += size;
  }
  if (offset != h.recordSize)
    Damaged(fileName,
            "the fields take " + std::to_string(offset) + " bytes, the record " + std::to_string(h.recordSize));
  if (h.recordSize + kBlockHeaderBytes > h.blockSize)
    Damaged(fileName, "a record of " + std::to_string(h.recordSize) + " bytes does not fit a block of " +
                          std::to_string(h.blockSize));
  return h;
}

int RecordsInBlock(std::string_view block, int recordSize, int blockSize) {
  const auto lastOffset = static_cast<std::int16_t>(ReadU16(block, 4));
  if (lastOffset < 0) return 0;
  if (lastOffset % recordSize != 0) return -1;
  const int records = lastOffset / recordSize + 1;
  if (kBlockHeaderBytes + records * recordSize > blockSize) return -1;
  return records;
}

Value DecodeField(const Field& field, std::string_view bytes, int codePage) {
  Value v;
  switch (field.code) {
    case FieldCode::Alpha: {
      const std::size_t end = bytes.find('\0');
      const std::string_view text = bytes.substr(0, end);
      if (text.empty()) return v;
      v.kind = Value::Kind::Text;
      v.text = TextToCp1251(text, codePage);
      return v;
    }
    case FieldCode::Bytes:
      if (AllZero(bytes)) return v;
      v.kind = Value::Kind::Blob;
      v.text = std::string(bytes);
      return v;
    case FieldCode::Memo:
    case FieldCode::Blob:
    case FieldCode::FormattedMemo:
    case FieldCode::Ole:
    case FieldCode::Graphic: {
      const std::size_t leader = bytes.size() - kBlobPointerBytes;
      v.blobOffset = ReadU32(bytes, leader);
      v.blobLength = ReadU32(bytes, leader + 4);
      if (v.blobLength == 0) return v;
      const bool text = field.code == FieldCode::Memo;
      if (v.blobOffset == 0) {
        // Short enough to live in the leader alone.
        v.kind = text ? Value::Kind::Text : Value::Kind::Blob;
        const std::string_view data = bytes.substr(0, std::min<std::size_t>(v.blobLength, leader));
        v.text = text ? TextToCp1251(data, codePage) : std::string(data);
        return v;
      }
      v.kind = Value::Kind::BlobRef;
      v.text = std::string(bytes.substr(0, leader));
      return v;
    }
    default:
      break;
  }
  if (AllZero(bytes)) return v;
  switch (field.code) {
    case FieldCode::Short:
      v.kind = Value::Kind::Integer;
      v.integer = static_cast<std::int16_t>(BigEndianFlipped(bytes));
      return v;
    case FieldCode::Long:
    case FieldCode::AutoIncrement:
      v.kind = Value::Kind::Integer;
      v.integer = static_cast<std::int32_t>(BigEndianFlipped(bytes));
      return v;
    case FieldCode::Logical:
      v.kind = Value::Kind::Boolean;
      v.integer = (Byte(bytes, 0) & 0x7F) != 0 ? 1 : 0;
      return v;
    case FieldCode::Currency:
    case FieldCode::Number:
      v.kind = Value::Kind::Float;
      v.real = StoredDouble(bytes);
      return v;
    case FieldCode::Bcd:
      v.kind = Value::Kind::Float;
      v.real = BcdToDouble(bytes);
      return v;
    case FieldCode::Date:
      v.kind = Value::Kind::DateTime;
      v.real = DayAndTimeToDateTime(static_cast<std::int32_t>(BigEndianFlipped(bytes)), 0);
      return v;
    case FieldCode::Time:
      v.kind = Value::Kind::DateTime;
      v.real = static_cast<std::int32_t>(BigEndianFlipped(bytes)) / kMsPerDay;
      return v;
    case FieldCode::Timestamp:
      v.kind = Value::Kind::DateTime;
      v.real = TimestampToDateTime(StoredDouble(bytes));
      return v;
    default:
      return v;
  }
}

}  // namespace dz::paradox
