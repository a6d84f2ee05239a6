#include "db/DataSet.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "db/DbVariant.h"
#include "db/IsoDateTime.h"
#include "db/StoredValues.h"
#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"
#include "runtime/StrUtils.h"

namespace dz {
namespace {

std::string CellText(const CellView& cell) { return cell.utf8 ? Utf8ToCp1251(cell.text) : std::string(cell.text); }

std::optional<double> ParseNumber(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string FloatText(double value) { return FloatToStr(value); }

bool NumberColumn(TFieldType type) {
  return type == TFieldType::ftSmallint || type == TFieldType::ftInteger || type == TFieldType::ftLargeint ||
         type == TFieldType::ftFloat || type == TFieldType::ftCurrency;
}

// Rounds half to even, as Delphi's Round.
double RoundHalfEven(double value) { return std::nearbyint(value); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// TField

TField::TField(TDataSet& owner, int index, std::string name, TFieldType type)
    : owner_(owner), index_(index), name_(std::move(name)), type_(type) {}

CellView TField::Cell() const { return owner_.CellAt(index_); }

void TField::Fail(const std::string& what) const {
  throw EDatabaseError(what + " (field \"" + name_ + "\" of " + owner_.Describe() + ")");
}

TFieldType TField::DataType() const {
  if (type_ != TFieldType::ftUnknown || !owner_.Active() || owner_.IsEmpty()) return type_;
  switch (owner_.CellAt(index_).kind) {
    case CellKind::Integer:
      return TFieldType::ftLargeint;
    case CellKind::Float:
      return TFieldType::ftFloat;
    case CellKind::Text:
      return TFieldType::ftString;
    case CellKind::Blob:
      return TFieldType::ftBlob;
    case CellKind::DateTime:
      return TFieldType::ftDateTime;
    case CellKind::Null:
      break;
  }
  return TFieldType::ftUnknown;
}

bool TField::IsNull() const { return Cell().kind == CellKind::Null; }

std::int64_t TField::AsLargeInt() const {
  const CellView c = Cell();
  switch (c.kind) {
    case CellKind::Null:
      return 0;
    case CellKind::Integer:
      return c.integer;
    case CellKind::Float: {
      const double r = RoundHalfEven(c.real);
      if (!std::isfinite(r) || r < -9.2e18 || r > 9.2e18) Fail("Value out of integer range");
      return static_cast<std::int64_t>(r);
    }
    case CellKind::Text: {
      const std::string text = CellText(c);
      std::string_view t = Trim(text);
      std::int64_t value = 0;
      const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
      if (!t.empty() && ec == std::errc() && end == t.data() + t.size()) return value;
      Fail("\"" + text + "\" is not a valid integer value");
    }
    case CellKind::DateTime:
      Fail("A date-time value cannot be read as an integer");
    case CellKind::Blob:
      Fail("A blob value cannot be read as an integer");
  }
  return 0;
}

int TField::AsInteger() const {
  const std::int64_t value = AsLargeInt();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    Fail("Value " + std::to_string(value) + " out of integer range");
  return static_cast<int>(value);
}

double TField::AsFloat() const {
  const CellView c = Cell();
  switch (c.kind) {
    case CellKind::Null:
      return 0;
    case CellKind::Integer:
      if (const std::string why = UnreadableValue(c, TFieldType::ftFloat); !why.empty()) Fail(why);
      return static_cast<double>(c.integer);
    case CellKind::Float:
      if (const std::string why = UnreadableValue(c, TFieldType::ftFloat); !why.empty()) Fail(why);
      return c.real;
    case CellKind::DateTime:
      return c.real;
    case CellKind::Text: {
      const std::string text = CellText(c);
      if (const auto value = ParseNumber(text)) return *value;
      Fail("\"" + text + "\" is not a valid floating point value");
    }
    case CellKind::Blob:
      Fail("A blob value cannot be read as a number");
  }
  return 0;
}

Currency TField::AsCurrency() const {
  const double value = AsFloat();
  try {
    return Currency::FromExtended(value);
  } catch (const Exception&) {
    Fail("Value out of currency range");
  }
}

bool TField::AsBoolean() const {
  const CellView c = Cell();
  switch (c.kind) {
    case CellKind::Null:
      return false;
    case CellKind::Integer:
      if (c.integer == 0 || c.integer == 1) return c.integer == 1;
      Fail(std::to_string(c.integer) + " is not a valid Boolean value");
    case CellKind::Float:
      if (c.real == 0 || c.real == 1) return c.real == 1;
      Fail(FloatText(c.real) + " is not a valid Boolean value");
    case CellKind::Text: {
      const std::string text = CellText(c);
      const std::string_view t = Trim(text);
      if (SameText(t, "true") || t == "1") return true;
      if (SameText(t, "false") || t == "0") return false;
      Fail("\"" + text + "\" is not a valid Boolean value");
    }
    case CellKind::DateTime:
    case CellKind::Blob:
      Fail("Value cannot be read as a Boolean");
  }
  return false;
}

double TField::AsDateTime() const {
  const CellView c = Cell();
  switch (c.kind) {
    case CellKind::Null:
      return 0;
    case CellKind::DateTime:
      return c.real;
    case CellKind::Text: {
      // A date-time is ASCII, the same bytes in either encoding, and conversion never turns
      // other bytes into ASCII: the text is read in place and converted only for the message.
      if (const auto value = IsoToDateTime(Trim(c.text))) return *value;
      const std::string text = CellText(c);
      Fail("\"" + text + "\" is not a valid date and time");
    }
    case CellKind::Integer:
    case CellKind::Float:
      Fail("A number is not a valid date and time");
    case CellKind::Blob:
      Fail("A blob value cannot be read as a date and time");
  }
  return 0;
}

std::string TField::AsString() const {
  const CellView c = Cell();
  switch (c.kind) {
    case CellKind::Null:
      return {};
    case CellKind::Integer:
      if (type_ == TFieldType::ftBoolean && (c.integer == 0 || c.integer == 1)) return c.integer ? "True" : "False";
      if (NumberColumn(type_))
        if (const std::string why = UnreadableValue(c, type_); !why.empty()) Fail(why);
      return std::to_string(c.integer);
    case CellKind::Float:
      return FloatText(c.real);
    case CellKind::Text:
      if (type_ == TFieldType::ftDateTime) {
        const std::string text = CellText(c);
        if (const auto when = IsoToDateTime(Trim(text))) return DateTimeToStr(*when);
        return text;
      }
      return CellText(c);
    case CellKind::Blob:
      return std::string(c.text);
    case CellKind::DateTime:
      return DateTimeToStr(c.real);
  }
  return {};
}

std::string TField::AsBlob() const {
  const CellView c = Cell();
  if (c.kind == CellKind::Blob) return std::string(c.text);
  if (c.kind == CellKind::Text) return std::string(c.text);
  return AsString();
}

DbValue TField::Value() const {
  if (IsNull()) return std::monostate{};
  switch (DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
      return AsLargeInt();
    case TFieldType::ftBoolean:
      return AsBoolean();
    case TFieldType::ftFloat:
    case TFieldType::ftCurrency:
      return AsFloat();
    case TFieldType::ftDateTime:
      return DbDateTime{AsDateTime()};
    case TFieldType::ftBlob:
      return DbBlob{AsBlob()};
    case TFieldType::ftString:
    case TFieldType::ftUnknown:
      break;
  }
  return AsString();
}

void TField::SetValue(const DbValue& value) { owner_.WriteCell(index_, value); }

void TField::SetAsVariant(const Variant& value) { SetValue(ToDbValue(value)); }

Variant TField::AsVariant() const {
  if (DataType() == TFieldType::ftCurrency && !IsNull()) return Variant(AsCurrency());
  return ToVariant(Value());
}

// ---------------------------------------------------------------------------------------------
// TDataSet

TDataSet::TDataSet(std::string name) : name_(std::move(name)) {}
TDataSet::~TDataSet() = default;

void TDataSet::Fail(const std::string& what) const { throw EDatabaseError(what + " (" + Describe() + ")"); }

void TDataSet::RequireActive(const char* operation) const {
  if (!active_) Fail(std::string("Cannot ") + operation + " a closed dataset");
}

void TDataSet::CompileFilter(const std::vector<std::string>& columns) {
  activeFilter_ = filtered_ ? TFilterExpression::Parse(filterText_, columns, Describe()) : TFilterExpression{};
}

void TDataSet::Open() {
  if (active_) return;
  CreateFields(DoOpen());
  active_ = true;
  try {
    Resync(0);
  } catch (...) {
    Close();
    throw;
  }
}

void TDataSet::Close() noexcept {
  if (!active_) return;
  active_ = false;
  DoClose();
  DestroyFields();
  activeFilter_ = TFilterExpression{};
  current_ = -1;
  bof_ = eof_ = true;
}

void TDataSet::Reopen() {
  if (!active_) return;
  Close();
  Open();
}

void TDataSet::Resync(std::int64_t index) {
  if (index >= 0 && DoSeek(index)) {
    current_ = index;
    bof_ = index == 0;
    eof_ = false;
  } else if (DoSeek(0)) {
    current_ = 0;
    bof_ = true;
    eof_ = false;
  } else {
    current_ = -1;
    bof_ = eof_ = true;
  }
}

void TDataSet::First() {
  RequireActive("move in");
  Resync(0);
}

void TDataSet::Next() {
  RequireActive("move in");
  if (eof_ || current_ < 0) {
    eof_ = true;
    return;
  }
  if (DoSeek(current_ + 1)) {
    ++current_;
    bof_ = false;
  } else {
    eof_ = true;
  }
}

void TDataSet::Prior() {
  RequireActive("move in");
  if (current_ <= 0) {
    bof_ = true;
    return;
  }
  if (DoSeek(current_ - 1)) --current_;
  bof_ = false;
  eof_ = false;
}

std::int64_t TDataSet::DoSeekLast() {
  const std::int64_t count = DoCount();
  return count > 0 && DoSeek(count - 1) ? count - 1 : -1;
}

void TDataSet::Last() {
  RequireActive("move in");
  const std::int64_t last = DoSeekLast();
  if (last >= 0) {
    current_ = last;
    bof_ = false;
    eof_ = true;
  } else {
    Resync(0);
  }
}

int TDataSet::MoveBy(int distance) {
  RequireActive("move in");
  if (current_ < 0 || distance == 0) return 0;
  const std::int64_t start = current_;
  if (distance > 0) {
    const std::int64_t target = current_ + distance;
    if (DoSeek(target)) {
      current_ = target;
      bof_ = eof_ = false;
    } else {
      const std::int64_t last = DoCount() - 1;
      if (last >= 0 && DoSeek(last)) current_ = last;
      bof_ = false;
      eof_ = true;
    }
  } else {
    const std::int64_t target = current_ + distance;
    if (target >= 0 && DoSeek(target)) {
      current_ = target;
      bof_ = eof_ = false;
    } else {
      if (DoSeek(0)) current_ = 0;
      bof_ = true;
      eof_ = false;
    }
  }
  return static_cast<int>(current_ - start);
}

void TDataSet::SetRecNo(int recNo) {
  RequireActive("move in");
  if (current_ < 0) return;
  if (recNo <= 1) {
    Resync(0);
    bof_ = false;
    return;
  }
  if (DoSeek(recNo - 1)) {
    current_ = recNo - 1;
  } else {
    const std::int64_t last = DoCount() - 1;
    if (last >= 0 && DoSeek(last)) current_ = last;
  }
  bof_ = eof_ = false;
}

int TDataSet::RecordCount() {
  RequireActive("count");
  return static_cast<int>(DoCount());
}

TField& TDataSet::Fields(int index) {
  if (index < 0 || index >= FieldCount()) Fail("Field index " + std::to_string(index) + " out of range");
  return *fields_[static_cast<std::size_t>(index)];
}

std::size_t TDataSet::FieldNameHash::operator()(std::string_view name) const noexcept {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the upper-case letters
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(AnsiUpperChar(c))) * 1099511628211ull;
  return static_cast<std::size_t>(hash);
}

bool TDataSet::FieldNameEqual::operator()(std::string_view a, std::string_view b) const noexcept {
  return AnsiSameText(a, b);
}

void TDataSet::CreateFields(const std::vector<TFieldDef>& defs) {
  DestroyFields();
  fields_.reserve(defs.size());
  fieldIndex_.reserve(defs.size());
  for (std::size_t i = 0; i < defs.size(); ++i) {
    fields_.push_back(std::make_unique<TField>(*this, static_cast<int>(i), defs[i].name, defs[i].type));
    // emplace keeps an existing entry: the first field of a name wins, as a search would find it.
    fieldIndex_.emplace(fields_.back()->FieldName(), fields_.back().get());
  }
}

void TDataSet::DestroyFields() noexcept {
  fieldIndex_.clear();
  fields_.clear();
}

TField* TDataSet::FindField(std::string_view name) {
  const auto found = fieldIndex_.find(Trim(name));
  return found == fieldIndex_.end() ? nullptr : found->second;
}

TField& TDataSet::FieldByName(std::string_view name) {
  if (!active_) Fail("Field \"" + std::string(name) + "\" requested from a closed dataset");
  if (TField* field = FindField(name)) return *field;
  Fail("Field \"" + std::string(name) + "\" not found");
}

std::vector<std::string> TDataSet::FieldNames() const {
  std::vector<std::string> names;
  for (const auto& field : fields_) names.push_back(field->FieldName());
  return names;
}

std::vector<TFieldDef> TDataSet::FieldDefs() const {
  std::vector<TFieldDef> defs;
  for (const auto& field : fields_) defs.push_back({field->FieldName(), field->DataType()});
  return defs;
}

CellView TDataSet::CellAt(int index) {
  if (!active_) Fail("Cannot read a field of a closed dataset");
  if (index < 0 || index >= FieldCount()) Fail("Field index " + std::to_string(index) + " out of range");
  if (current_ < 0) return {};
  return DoCell(index);
}

void TDataSet::WriteCell(int, const DbValue&) { Fail("Dataset is read-only"); }

namespace {

bool KeyMatches(TField& field, const DbValue& key, const TLocateOptions& options) {
  if (std::holds_alternative<std::monostate>(key)) return field.IsNull();
  if (field.IsNull()) return false;
  const TFieldType type = field.DataType();
  if (const auto* text = std::get_if<std::string>(&key)) {
    if (type == TFieldType::ftString || type == TFieldType::ftUnknown || type == TFieldType::ftBlob) {
      const std::string value = field.AsString();
      std::string_view v = value;
      if (options.partialKey && v.size() > text->size()) v = v.substr(0, text->size());
      return options.caseInsensitive ? AnsiSameText(v, *text) : v == *text;
    }
    if (type == TFieldType::ftDateTime) {
      const auto when = IsoToDateTime(Trim(*text));
      return when && std::fabs(field.AsDateTime() - *when) < 0.5 / 86400000.0;
    }
    const auto number = ParseNumber(*text);
    return number && field.AsFloat() == *number;
  }
  if (const auto* when = std::get_if<DbDateTime>(&key)) {
    if (type != TFieldType::ftDateTime && type != TFieldType::ftUnknown) return false;
    return std::fabs(field.AsDateTime() - when->value) < 0.5 / 86400000.0;
  }
  double number = 0;
  if (const auto* i = std::get_if<std::int64_t>(&key))
    number = static_cast<double>(*i);
  else if (const auto* d = std::get_if<double>(&key))
    number = *d;
  else if (const auto* b = std::get_if<bool>(&key))
    number = *b ? 1 : 0;
  else
    return false;
  if (type == TFieldType::ftDateTime) return std::fabs(field.AsDateTime() - number) < 0.5 / 86400000.0;
  if (type == TFieldType::ftString || type == TFieldType::ftBlob) {
    const auto parsed = ParseNumber(field.AsString());
    return parsed && *parsed == number;
  }
  return field.AsFloat() == number;
}

}  // namespace

bool TDataSet::Locate(std::string_view keyFields, const std::vector<DbValue>& values, TLocateOptions options) {
  RequireActive("search");
  std::vector<TField*> keys;
  std::string_view rest = keyFields;
  while (true) {
    const std::size_t semicolon = rest.find(';');
    const std::string_view name = Trim(rest.substr(0, semicolon));
    if (!name.empty()) keys.push_back(&FieldByName(name));
    if (semicolon == std::string_view::npos) break;
    rest = rest.substr(semicolon + 1);
  }
  if (keys.empty()) Fail("No key fields given to Locate");
  if (keys.size() != values.size())
    Fail("Locate on " + std::to_string(keys.size()) + " fields given " + std::to_string(values.size()) + " values");
  const std::int64_t original = current_;
  if (original < 0) return false;
  for (std::int64_t index = 0; DoSeek(index); ++index) {
    current_ = index;
    bool all = true;
    for (std::size_t k = 0; k < keys.size() && all; ++k) all = KeyMatches(*keys[k], values[k], options);
    if (all) {
      bof_ = eof_ = false;
      return true;
    }
  }
  current_ = original;
  DoSeek(original);
  return false;
}

bool TDataSet::Locate(std::string_view keyFields, const Variant& values, TLocateOptions options) {
  std::vector<DbValue> keys;
  if (values.IsArray()) {
    for (int i = values.LowBound(); i <= values.HighBound(); ++i) keys.push_back(ToDbValue(values[i]));
  } else {
    keys.push_back(ToDbValue(values));
  }
  return Locate(keyFields, keys, options);
}

void TDataSet::SetFilter(std::string_view text) {
  if (filterText_ == text) return;
  filterText_ = std::string(text);
  if (filtered_) Reopen();
}

void TDataSet::SetFiltered(bool filtered) {
  if (filtered_ == filtered) return;
  filtered_ = filtered;
  Reopen();
}

}  // namespace dz
