// TDataSet: the cursor over rows that tables, queries and memory tables share. Navigation
// follows Delphi's datasets: after Open (and First) the cursor is on the first row with Bof
// set; Next past the last row sets Eof and stays on the last row; Prior before the first sets
// Bof; an empty dataset has both. Record numbers count from 1.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/FieldTypes.h"
#include "db/Filter.h"
#include "runtime/Currency.h"
#include "runtime/Variant.h"

namespace dz {

class TDataSet;

// One column of a dataset. Reads go to the dataset's current row; a null reads as 0, false,
// "" or date-time 0 (IsNull tells). A value that cannot be read as asked (text that is not a
// number, a malformed date-time, an integer out of range) raises EDatabaseError naming the
// field and its dataset. Valid while its dataset stays open.
class TField {
 public:
  TField(TDataSet& owner, int index, std::string name, TFieldType type);
  TField(const TField&) = delete;
  TField& operator=(const TField&) = delete;

  const std::string& FieldName() const { return name_; }
  int Index() const { return index_; }
  // The declared type; for an expression column without one, the type of the current value.
  TFieldType DataType() const;

  bool IsNull() const;
  std::int64_t AsLargeInt() const;
  int AsInteger() const;  // 32-bit; a larger value raises EDatabaseError
  double AsFloat() const;
  Currency AsCurrency() const;
  bool AsBoolean() const;
  double AsDateTime() const;  // TDateTime
  // CP1251 text: integers in decimal, floats with FloatToStr, date-times with DateTimeToStr
  // (system format settings), Booleans as "True"/"False", blobs as their bytes.
  std::string AsString() const;
  std::string AsBlob() const;  // the raw bytes
  DbValue Value() const;       // the value as its field type
  Variant AsVariant() const;   // the same as a Variant (Null for null)

  // Writing, for memory tables in the append or edit state only (otherwise EDatabaseError).
  void SetValue(const DbValue& value);
  void SetAsVariant(const Variant& value);
  void SetAsInteger(std::int64_t value) { SetValue(value); }
  void SetAsFloat(double value) { SetValue(value); }
  void SetAsCurrency(Currency value) { SetValue(value.ToDouble()); }
  void SetAsBoolean(bool value) { SetValue(value); }
  void SetAsDateTime(double value) { SetValue(DbDateTime{value}); }
  void SetAsString(std::string_view value) { SetValue(std::string(value)); }
  void Clear() { SetValue(std::monostate{}); }

 private:
  [[noreturn]] void Fail(const std::string& what) const;
  CellView Cell() const;

  TDataSet& owner_;
  int index_;
  std::string name_;
  TFieldType type_;
};

// Locate options (Delphi's loCaseInsensitive, loPartialKey).
struct TLocateOptions {
  bool caseInsensitive = false;
  bool partialKey = false;
};

struct TFieldDef {
  std::string name;  // CP1251
  TFieldType type = TFieldType::ftUnknown;
};

class TDataSet {
 public:
  explicit TDataSet(std::string name);
  virtual ~TDataSet();
  TDataSet(const TDataSet&) = delete;
  TDataSet& operator=(const TDataSet&) = delete;

  // The component name ("SmLogTable", "VedQuery"), used in messages.
  const std::string& Name() const { return name_; }

  // Opens the dataset on its first row (no-op when open). Throws EDatabaseError.
  void Open();
  // Closes; fields become invalid. Never throws.
  virtual void Close() noexcept;
  bool Active() const { return active_; }

  void First();
  void Next();
  void Prior();
  void Last();
  // Moves by `distance` rows (negative: backwards), stopping at the ends; returns the number
  // of rows actually moved, with the sign of the direction.
  int MoveBy(int distance);
  bool Bof() const { return bof_; }
  bool Eof() const { return eof_; }
  bool IsEmpty() const { return current_ < 0; }
  // 1-based number of the current row; 0 for an empty dataset.
  int RecNo() const { return static_cast<int>(current_ + 1); }
  // Moves to row `recNo`, clamped to the first and the last row.
  void SetRecNo(int recNo);
  int RecordCount();

  int FieldCount() const { return static_cast<int>(fields_.size()); }
  TField& Fields(int index);
  // The field of that name (trimmed; without regard to case, the code page's letters
  // included), or nullptr. The first of several fields of one name is found.
  TField* FindField(std::string_view name);
  // The field of that name; EDatabaseError "Field "X" not found in ..." when absent.
  TField& FieldByName(std::string_view name);
  std::vector<std::string> FieldNames() const;
  std::vector<TFieldDef> FieldDefs() const;

  // Searches from the first row for the row whose fields (names separated by ";") equal
  // `values` (one per field); on success the cursor moves there and true is returned,
  // otherwise the cursor stays where it was. Numbers compare by value, texts exactly (or as
  // the options say), date-times to the millisecond, null only with null.
  bool Locate(std::string_view keyFields, const std::vector<DbValue>& values, TLocateOptions options = {});
  // The same with the values as Delphi passes them: one value for one field, an array
  // (VarArrayOf) for several.
  bool Locate(std::string_view keyFields, const Variant& values, TLocateOptions options = {});

  // The filter text (see Filter.h) and whether it applies. Changing either on an open
  // dataset reopens it on its first row. A text outside the grammar raises EDatabaseError
  // when the filter is applied.
  void SetFilter(std::string_view text);
  const std::string& Filter() const { return filterText_; }
  void SetFiltered(bool filtered);
  bool Filtered() const { return filtered_; }

  // "table "SmLog" of database "C:\ZORI\DB\"", for messages.
  virtual std::string Describe() const = 0;

  // The cell of column `index` on the current row; for the layer's own readers.
  CellView CellAt(int index);
  // Memory tables accept writes into the current record (see TMemTable).
  virtual void WriteCell(int index, const DbValue& value);

 protected:
  // Storage operations. DoOpen prepares the rows and returns the field definitions (the
  // active filter is available through ActiveFilter()). DoSeek positions on 0-based row
  // `index` and returns false when there is no such row, the current row staying as it was.
  virtual std::vector<TFieldDef> DoOpen() = 0;
  virtual void DoClose() noexcept = 0;
  virtual bool DoSeek(std::int64_t index) = 0;
  // Positions on the last row and returns its index, -1 when there are no rows. By default
  // the count, then a seek.
  virtual std::int64_t DoSeekLast();
  virtual std::int64_t DoCount() = 0;
  virtual CellView DoCell(int index) = 0;

  const TFilterExpression& ActiveFilter() const { return activeFilter_; }
  // Compiles the filter text over `columns` when filtering is on; for DoOpen.
  void CompileFilter(const std::vector<std::string>& columns);
  [[noreturn]] void Fail(const std::string& what) const;
  void RequireActive(const char* operation) const;
  // Positions after a change of the rows (reopen, append): row `index`, or empty.
  void Resync(std::int64_t index);
  std::int64_t CurrentIndex() const { return current_; }

 private:
  // Keys of the field index: names equal without regard to case hash alike.
  struct FieldNameHash {
    std::size_t operator()(std::string_view name) const noexcept;
  };
  struct FieldNameEqual {
    bool operator()(std::string_view a, std::string_view b) const noexcept;
  };

  void Reopen();
  // Makes the fields of `defs`, in their order, and indexes them by name.
  void CreateFields(const std::vector<TFieldDef>& defs);
  void DestroyFields() noexcept;

  std::string name_;
  bool active_ = false;
  std::vector<std::unique_ptr<TField>> fields_;
  // The fields by name, for FindField: builders look fields up by name on every row. The keys
  // view the fields' own names; the index changes only with fields_ (CreateFields,
  // DestroyFields).
  std::unordered_map<std::string_view, TField*, FieldNameHash, FieldNameEqual> fieldIndex_;
  std::int64_t current_ = -1;
  bool bof_ = true;
  bool eof_ = true;
  std::string filterText_;
  bool filtered_ = false;
  TFilterExpression activeFilter_;
};

}  // namespace dz
