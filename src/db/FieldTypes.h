// The field types and cell values of the database layer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace dz {

// Field types as the station's tables declare them (the Delphi TFieldType subset we meet).
enum class TFieldType {
  ftUnknown,
  ftString,
  ftSmallint,
  ftInteger,
  ftLargeint,
  ftBoolean,
  ftFloat,
  ftCurrency,
  ftDateTime,
  ftBlob
};

const char* FieldTypeName(TFieldType type);

// The field type that a declared SQLite column type stands for: SMALLINT, INTEGER/INT, BOOLEAN,
// REAL/FLOAT/DOUBLE, CURRENCY/MONEY, DATETIME/TIMESTAMP/DATE, BLOB, anything textual.
// An empty declaration (an expression column) gives ftUnknown.
TFieldType FieldTypeOfDeclaration(std::string_view declaredType);

// What a cell holds. Date-times are stored as ISO text in the database and as TDateTime in
// memory tables; CellKind::DateTime is only produced by the latter.
enum class CellKind { Null, Integer, Float, Text, Blob, DateTime };

// A read-only view of one cell of the current row. `text` (for Text and Blob) stays valid
// only until the dataset moves or changes.
struct CellView {
  CellKind kind = CellKind::Null;
  std::int64_t integer = 0;
  double real = 0;        // Float and DateTime
  std::string_view text;  // Text and Blob
  bool utf8 = false;      // Text in UTF-8 (database cells) rather than CP1251 (memory cells)
};

// An owned cell: a row of a memory table or of a query's cached rows.
struct StoredCell {
  CellKind kind = CellKind::Null;
  std::int64_t integer = 0;
  double real = 0;
  std::string text;
  bool utf8 = false;

  CellView View() const { return CellView{kind, integer, real, text, utf8}; }
  static StoredCell From(const CellView& view) {
    return StoredCell{view.kind, view.integer, view.real, std::string(view.text), view.utf8};
  }
};

// An owned value: a key for Locate, a parameter value, a cell of a memory table.
// Strings are CP1251.
struct DbDateTime {
  double value = 0;
  bool operator==(const DbDateTime&) const = default;
};
struct DbBlob {
  std::string bytes;
  bool operator==(const DbBlob&) const = default;
};
using DbValue = std::variant<std::monostate, std::int64_t, double, bool, std::string, DbDateTime, DbBlob>;

}  // namespace dz
