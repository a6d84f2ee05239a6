#include "db/paradox/ParadoxValueCheck.h"

#include <cmath>

#include "db/IsoDateTime.h"
#include "db/StoredValues.h"
#include "db/paradox/ParadoxColumns.h"
#include "db/paradox/ParadoxTable.h"
#include "runtime/Exceptions.h"

namespace dz::paradox {
namespace {

// Date-times SQL receives as ISO text that always reads back: well inside the years 1 to 9999
// that DateTimeToIso writes, so that no rounding carries past them. Others go the whole way.
constexpr double kFirstPlainDateTime = -693592.0;   // 0002-01-01
constexpr double kEndOfPlainDateTimes = 2958465.0;  // 9999-12-31

// Whether every value of `field` reads as `type`: whole numbers and Booleans as numbers (a
// 32-bit one not in a 16-bit column), and Booleans as Booleans. Such a field needs no reading.
bool AlwaysReadable(const Field& field, TFieldType type) {
  const bool number = type != TFieldType::ftBoolean && type != TFieldType::ftDateTime;
  switch (field.code) {
    case FieldCode::Short:
      return number;
    case FieldCode::Long:
    case FieldCode::AutoIncrement:
      return number && type != TFieldType::ftSmallint;
    case FieldCode::Logical:
      return number || type == TFieldType::ftBoolean;
    default:
      return false;
  }
}

// Why SQL cannot read `value` as `type`; empty when it can.
std::string Unreadable(const Value& value, TFieldType type) {
  // The sound values of most columns, decided without making a cell: whole numbers (at most 32
  // bits) of number columns wider than 16 bits, and amounts within range.
  const bool number = type != TFieldType::ftBoolean && type != TFieldType::ftDateTime;
  if (number && value.kind == Value::Kind::Integer && type != TFieldType::ftSmallint) return {};
  if (number && value.kind == Value::Kind::Float && std::fabs(value.real) <= kMaxStoredMagnitude) return {};
  CellView cell;
  std::string iso;
  switch (value.kind) {
    case Value::Kind::Null:
    case Value::Kind::BlobRef:
      break;
    case Value::Kind::Integer:
    case Value::Kind::Boolean:
      cell.kind = CellKind::Integer;
      cell.integer = value.integer;
      break;
    case Value::Kind::Float:
      cell.kind = CellKind::Float;
      cell.real = value.real;
      break;
    case Value::Kind::Text:
      cell.kind = CellKind::Text;
      cell.text = value.text;
      break;
    case Value::Kind::Blob:
      cell.kind = CellKind::Blob;
      cell.text = value.text;
      break;
    case Value::Kind::DateTime:
      if (type == TFieldType::ftDateTime && value.real >= kFirstPlainDateTime && value.real < kEndOfPlainDateTimes)
        return {};
      try {
        iso = DateTimeToIso(value.real);
      } catch (const EConvertError& e) {
        return e.what();
      }
      cell.kind = CellKind::Text;
      cell.text = iso;
      break;
  }
  return UnreadableValue(cell, type);
}

// Whether the bytes of field `field` compare as the whole numbers SQL receives of it.
bool WholeNumberKey(const Field& field, TFieldType type) {
  const bool whole =
      field.code == FieldCode::Short || field.code == FieldCode::Long || field.code == FieldCode::AutoIncrement;
  return whole && type != TFieldType::ftString;
}

// Follows the keys of a keyed table's records in chain order: the first run of equal keys, or
// the first key out of order.
class KeyRuns {
 public:
  KeyRuns(const Header& header, const std::vector<TFieldType>& types, int keyLength) {
    if (header.fileType != 0 || keyLength <= 0 || keyLength > header.keyFields) return;
    for (int i = 0; i < keyLength; ++i) {
      const Field& field = header.fields[static_cast<std::size_t>(i)];
      if (!WholeNumberKey(field, types[static_cast<std::size_t>(i)])) return;
      keyBytes_ = static_cast<std::size_t>(field.offset + field.size);
    }
    fields_ = &header.fields;
    keyLength_ = keyLength;
    verdict_.decided = true;
  }

  void Add(std::string_view record, std::int64_t position, int codePage) {
    if (!verdict_.decided || verdict_.outOfOrder != 0) return;
    // A record with a blank in its key holds no key (SQL leaves NULL keys out).
    for (int i = 0; i < keyLength_; ++i) {
      const Field& field = (*fields_)[static_cast<std::size_t>(i)];
      if (DecodeField(field,
                      record.substr(static_cast<std::size_t>(field.offset), static_cast<std::size_t>(field.size)),
                      codePage)
              .kind == Value::Kind::Null)
        return;
    }
    // The encoding of whole numbers sorts as the numbers do.
    const std::string_view key = record.substr(0, keyBytes_);
    const int order = runs_ == 0 ? 1 : key.compare(previous_);
    if (order < 0) {
      verdict_.outOfOrder = position;
      return;
    }
    if (order == 0) {
      ++runs_;
      return;
    }
    CloseRun(codePage);
    previous_.assign(key);
    runs_ = 1;
  }

  KeyVerdict Finish(int codePage) {
    if (verdict_.decided && verdict_.outOfOrder == 0) CloseRun(codePage);
    return verdict_;
  }

 private:
  void CloseRun(int codePage) {
    if (runs_ < 2 || !verdict_.duplicate.empty()) return;
    for (int i = 0; i < keyLength_; ++i) {
      const Field& field = (*fields_)[static_cast<std::size_t>(i)];
      verdict_.duplicate.push_back(
          DecodeField(field,
                      std::string_view(previous_).substr(static_cast<std::size_t>(field.offset),
                                                         static_cast<std::size_t>(field.size)),
                      codePage)
              .integer);
    }
    verdict_.holders = runs_;
  }

  const std::vector<Field>* fields_ = nullptr;
  int keyLength_ = 0;
  std::size_t keyBytes_ = 0;
  std::string previous_;
  std::int64_t runs_ = 0;
  KeyVerdict verdict_;
};

TableVerdicts ReadVerdicts(TParadoxTable& table, const std::vector<TFieldType>& types, int keyLength,
                           std::string& stamp) {
  const Header& header = table.header();
  const std::vector<Field>& fields = header.fields;
  std::vector<std::size_t> checked;
  for (std::size_t i = 0; i < fields.size() && i < types.size(); ++i)
    if (IsCheckedType(types[i]) && !AlwaysReadable(fields[i], types[i])) checked.push_back(i);
  TableVerdicts result;
  std::vector<ColumnVerdict>& verdicts = result.columns;
  verdicts.resize(fields.size());
  KeyRuns keys(header, types, keyLength);
  TParadoxTable::Scan scan(table);
  while (scan.Next()) {
    const std::string_view record = scan.Record();
    keys.Add(record, scan.Position(), header.codePage);
    for (const std::size_t i : checked) {
      ColumnVerdict& verdict = verdicts[i];
      const bool needsMissing = types[i] == TFieldType::ftDateTime && verdict.firstMissing == 0;
      if (verdict.firstUnreadable != 0 && !needsMissing) continue;
      const Value value = SqlValue(table, fields[i], types[i], record, scan.Position());
      if (value.kind == Value::Kind::Null || value.kind == Value::Kind::BlobRef) {
        if (needsMissing) verdict.firstMissing = scan.Position();
        continue;
      }
      if (verdict.firstUnreadable != 0) continue;
      std::string why = Unreadable(value, types[i]);
      if (why.empty()) continue;
      verdict.firstUnreadable = scan.Position();
      verdict.reason = std::move(why);
    }
  }
  result.key = keys.Finish(header.codePage);
  stamp = scan.StartStamp();
  return result;
}

}  // namespace

const TableVerdicts& Verdicts(TParadoxTable& table, const std::vector<TFieldType>& types, int keyLength,
                              KeptVerdicts& kept) {
  if (kept.keyLength == keyLength && kept.stamp == table.Stamp()) return kept.verdicts;
  std::string stamp;
  kept.verdicts = ReadVerdicts(table, types, keyLength, stamp);
  kept.stamp = std::move(stamp);
  kept.keyLength = keyLength;
  return kept.verdicts;
}

}  // namespace dz::paradox
