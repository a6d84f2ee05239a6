#include "db/FieldTypes.h"

#include "runtime/StrUtils.h"

namespace dz {

const char* FieldTypeName(TFieldType type) {
  switch (type) {
    case TFieldType::ftString:
      return "String";
    case TFieldType::ftSmallint:
      return "SmallInt";
    case TFieldType::ftInteger:
      return "Integer";
    case TFieldType::ftLargeint:
      return "LargeInt";
    case TFieldType::ftBoolean:
      return "Boolean";
    case TFieldType::ftFloat:
      return "Float";
    case TFieldType::ftCurrency:
      return "Currency";
    case TFieldType::ftDateTime:
      return "DateTime";
    case TFieldType::ftBlob:
      return "Blob";
    case TFieldType::ftUnknown:
      break;
  }
  return "Unknown";
}

TFieldType FieldTypeOfDeclaration(std::string_view declaredType) {
  const std::string d = UpperCase(Trim(declaredType));
  if (d.empty()) return TFieldType::ftUnknown;
  const auto has = [&](std::string_view part) { return d.find(part) != std::string::npos; };
  if (has("SMALLINT")) return TFieldType::ftSmallint;
  if (has("BIGINT")) return TFieldType::ftLargeint;
  if (has("BOOL")) return TFieldType::ftBoolean;
  if (has("DATE") || has("TIME")) return TFieldType::ftDateTime;
  if (has("CURRENCY") || has("MONEY")) return TFieldType::ftCurrency;
  if (has("INT")) return TFieldType::ftInteger;
  if (has("REAL") || has("FLOA") || has("DOUB") || has("NUMERIC") || has("DECIMAL")) return TFieldType::ftFloat;
  if (has("BLOB")) return TFieldType::ftBlob;
  return TFieldType::ftString;
}

}  // namespace dz
