#include "db/MemTable.h"

#include <cmath>

#include "db/IsoDateTime.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace dz {

TMemTable::TMemTable(std::string name) : TDataSet(std::move(name)) {}
TMemTable::~TMemTable() { Close(); }

std::string TMemTable::Describe() const { return "memory table \"" + Name() + "\""; }

void TMemTable::SetFieldDefs(std::vector<TFieldDef> defs) {
  if (Active()) Fail("Cannot change the structure of an open table");
  defs_ = std::move(defs);
  rows_.clear();
}

void TMemTable::CopyStructure(TDataSet& source) {
  if (!source.Active()) source.Open();
  SetFieldDefs(source.FieldDefs());
}

std::vector<TFieldDef> TMemTable::DoOpen() {
  std::vector<std::string> names;
  for (const TFieldDef& def : defs_) names.push_back(def.name);
  CompileFilter(names);
  state_ = State::Browse;
  RebuildVisible();
  return defs_;
}

void TMemTable::DoClose() noexcept {
  state_ = State::Browse;
  buffer_.clear();
  visible_.clear();
}

void TMemTable::RebuildVisible() {
  visible_.clear();
  const TFilterExpression& filter = ActiveFilter();
  for (std::size_t r = 0; r < rows_.size(); ++r) {
    if (!filter.Empty()) {
      const auto& row = rows_[r];
      const bool pass = filter.Matches([&](int i) {
        const StoredCell& cell = row[static_cast<std::size_t>(i)];
        return cell.View();
      });
      if (!pass) continue;
    }
    visible_.push_back(r);
  }
}

bool TMemTable::DoSeek(std::int64_t index) { return index >= 0 && index < static_cast<std::int64_t>(visible_.size()); }

std::int64_t TMemTable::DoCount() { return static_cast<std::int64_t>(visible_.size()); }

CellView TMemTable::DoCell(int index) {
  if (state_ != State::Browse) return buffer_[static_cast<std::size_t>(index)].View();
  const std::int64_t current = CurrentIndex();
  if (current < 0 || current >= static_cast<std::int64_t>(visible_.size())) return {};
  return rows_[visible_[static_cast<std::size_t>(current)]][static_cast<std::size_t>(index)].View();
}

StoredCell TMemTable::Convert(int index, const DbValue& value) const {
  const TFieldDef& def = defs_[static_cast<std::size_t>(index)];
  if (std::holds_alternative<std::monostate>(value)) return {};
  const auto fail = [&](const std::string& why) -> StoredCell {
    throw EDatabaseError(why + " (field \"" + def.name + "\" of " + Describe() + ")");
  };
  double number = 0;
  bool isNumber = true;
  if (const auto* i = std::get_if<std::int64_t>(&value))
    number = static_cast<double>(*i);
  else if (const auto* d = std::get_if<double>(&value))
    number = *d;
  else if (const auto* b = std::get_if<bool>(&value))
    number = *b ? 1 : 0;
  else
    isNumber = false;
  switch (def.type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
    case TFieldType::ftBoolean:
      if (const auto* i = std::get_if<std::int64_t>(&value)) return {CellKind::Integer, *i, 0, {}, false};
      if (const auto* b = std::get_if<bool>(&value)) return {CellKind::Integer, *b ? 1 : 0, 0, {}, false};
      if (const auto* d = std::get_if<double>(&value)) {
        if (!std::isfinite(*d) || std::trunc(*d) != *d || std::fabs(*d) > 9e18) return fail("Not an integer value");
        return {CellKind::Integer, static_cast<std::int64_t>(*d), 0, {}, false};
      }
      return fail("Value is not a number");
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
      if (!isNumber || !std::isfinite(number)) return fail("Value is not a number");
      return {CellKind::Float, 0, number, {}, false};
    case TFieldType::ftDateTime:
      if (const auto* t = std::get_if<DbDateTime>(&value)) return {CellKind::DateTime, 0, t->value, {}, false};
      if (const auto* s = std::get_if<std::string>(&value)) {
        if (const auto when = IsoToDateTime(*s)) return {CellKind::DateTime, 0, *when, {}, false};
        return fail("\"" + *s + "\" is not a valid date and time");
      }
      if (isNumber && std::isfinite(number)) return {CellKind::DateTime, 0, number, {}, false};
      return fail("Value is not a date and time");
    case TFieldType::ftBlob:
      if (const auto* blob = std::get_if<DbBlob>(&value)) return {CellKind::Blob, 0, 0, blob->bytes, false};
      if (const auto* s = std::get_if<std::string>(&value)) return {CellKind::Blob, 0, 0, *s, false};
      return fail("Value is not a blob");
    case TFieldType::ftString:
    case TFieldType::ftUnknown:
      break;
  }
  if (const auto* s = std::get_if<std::string>(&value)) return {CellKind::Text, 0, 0, *s, false};
  if (const auto* i = std::get_if<std::int64_t>(&value)) {
    if (def.type == TFieldType::ftString) return {CellKind::Text, 0, 0, std::to_string(*i), false};
    return {CellKind::Integer, *i, 0, {}, false};
  }
  if (const auto* b = std::get_if<bool>(&value)) return {CellKind::Integer, *b ? 1 : 0, 0, {}, false};
  if (const auto* d = std::get_if<double>(&value)) return {CellKind::Float, 0, *d, {}, false};
  if (const auto* t = std::get_if<DbDateTime>(&value)) return {CellKind::DateTime, 0, t->value, {}, false};
  if (const auto* blob = std::get_if<DbBlob>(&value)) return {CellKind::Blob, 0, 0, blob->bytes, false};
  return {};
}

void TMemTable::WriteCell(int index, const DbValue& value) {
  if (state_ == State::Browse) Fail("Dataset not in edit or insert mode");
  if (index < 0 || index >= static_cast<int>(defs_.size())) Fail("Field index out of range");
  buffer_[static_cast<std::size_t>(index)] = Convert(index, value);
}

void TMemTable::Append() {
  if (!Active()) Open();
  if (state_ != State::Browse) Post();
  buffer_.assign(defs_.size(), StoredCell{});
  state_ = State::Append;
}

void TMemTable::Insert() {
  if (!Active()) Open();
  if (state_ != State::Browse) Post();
  buffer_.assign(defs_.size(), StoredCell{});
  insertAt_ = CurrentIndex() < 0 ? 0 : CurrentIndex();
  state_ = State::Insert;
}

void TMemTable::Edit() {
  RequireActive("edit");
  if (state_ != State::Browse) Post();
  if (CurrentIndex() < 0) Fail("Cannot edit an empty dataset");
  buffer_ = rows_[visible_[static_cast<std::size_t>(CurrentIndex())]];
  state_ = State::Edit;
}

void TMemTable::Post() {
  if (state_ == State::Browse) return;
  std::int64_t position = 0;
  if (state_ == State::Edit) {
    const std::size_t row = visible_[static_cast<std::size_t>(CurrentIndex())];
    rows_[row] = std::move(buffer_);
    position = CurrentIndex();
  } else {
    std::size_t row = rows_.size();
    if (state_ == State::Insert && insertAt_ < static_cast<std::int64_t>(visible_.size()))
      row = visible_[static_cast<std::size_t>(insertAt_)];
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(row), std::move(buffer_));
    // Where the new row shows: its place among the visible rows (a row the filter rejects
    // is stored but not shown).
    RebuildVisible();
    position = -1;
    for (std::size_t v = 0; v < visible_.size(); ++v)
      if (visible_[v] == row) position = static_cast<std::int64_t>(v);
  }
  buffer_.clear();
  state_ = State::Browse;
  if (position < 0) position = CurrentIndex();
  RebuildVisible();
  Resync(position);
}

void TMemTable::Cancel() {
  buffer_.clear();
  state_ = State::Browse;
}

void TMemTable::EmptyTable() {
  rows_.clear();
  if (Active()) {
    Cancel();
    RebuildVisible();
    Resync(0);
  }
}

int TMemTable::LoadFromDataSet(TDataSet& source) {
  if (!source.Active()) source.Open();
  if (!Active()) Open();
  std::vector<int> map(defs_.size(), -1);
  for (std::size_t i = 0; i < defs_.size(); ++i)
    if (TField* field = source.FindField(defs_[i].name)) map[i] = field->Index();
  int copied = 0;
  for (source.First(); !source.Eof(); source.Next()) {
    std::vector<StoredCell> row(defs_.size());
    for (std::size_t i = 0; i < defs_.size(); ++i) {
      if (map[i] < 0) continue;
      TField& field = source.Fields(map[i]);
      if (field.IsNull()) continue;
      const CellView cell = source.CellAt(map[i]);
      if (cell.kind == CellKind::Text && cell.utf8) {
        if (defs_[i].type == TFieldType::ftDateTime)
          row[i] = Convert(static_cast<int>(i), DbDateTime{field.AsDateTime()});
        else
          row[i] = Convert(static_cast<int>(i), Utf8ToCp1251(cell.text));
      } else if (cell.kind == CellKind::Float && defs_[i].type == TFieldType::ftString) {
        // A number in a column declared as text stays a number: its text would carry the
        // decimal separator of the format settings and no longer read as a number.
        row[i] = Convert(static_cast<int>(i), cell.real);
      } else {
        row[i] = Convert(static_cast<int>(i), field.Value());
      }
    }
    rows_.push_back(std::move(row));
    ++copied;
  }
  RebuildVisible();
  Resync(0);
  return copied;
}

}  // namespace dz
