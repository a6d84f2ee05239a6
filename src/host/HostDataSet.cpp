/*
 * Fills an in-memory table through the host's stored fill callback and exports the C calls the
 * host makes during that fill. The handle tracks whether a row is being appended: Append starts
 * one, SetField needs one, and Post ends it. Host variants are converted to each field's declared
 * type, and exported calls report failure as -1 or null.
 */
#include "host/HostDataSet.h"

#include "host/HostParams.h"
#include "host/HostVariant.h"
#include "runtime/Exceptions.h"

namespace dz {

void FillFromHost(int kind, TMemTable& table) {
  const HostFillDataSetFunc fill = StoredCallbacks().fill;
  if (fill == nullptr) return;
  DzDataSet handle{&table};
  fill(kind, &handle);
  // A row the host appended but never posted is cancelled rather than left pending.
  if (handle.appending) table.Cancel();
}

DbValue FieldValueFromHost(const DzVariant& value, TFieldType type) {
  const Variant v = FromHostVariant(value);
  // Null and empty variants become the no-value alternative whatever the field type.
  if (v.IsNull() || v.IsEmpty()) return std::monostate{};
  switch (type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
      return v.AsInt64();
    case TFieldType::ftFloat:
      return v.AsDouble();
    case TFieldType::ftCurrency:
      return v.AsCurrency().ToDouble();
    case TFieldType::ftBoolean:
      return v.AsBoolean();
    case TFieldType::ftDateTime:
      return DbDateTime{v.AsDateTime()};
    case TFieldType::ftBlob:
      return DbBlob{v.AsString()};
    case TFieldType::ftString:
    case TFieldType::ftUnknown:
      break;
  }
  // String, unknown and any type the switch does not name are stored as text.
  return v.AsString();
}

}  // namespace dz

// ---- The dataset calls exported to the host: failures become -1, never exceptions. --------

extern "C" {

DZ_API int32_t DZ_CALL DzDataSetFieldCount(const DzDataSet* dataSet) {
  return dataSet == nullptr ? 0 : dataSet->table->FieldCount();
}

DZ_API const char* DZ_CALL DzDataSetFieldName(const DzDataSet* dataSet, int32_t index) {
  if (dataSet == nullptr || index < 0 || index >= dataSet->table->FieldCount()) return nullptr;
  return dataSet->table->Fields(index).FieldName().c_str();
}

DZ_API int32_t DZ_CALL DzDataSetFieldType(const DzDataSet* dataSet, int32_t index) {
  if (dataSet == nullptr || index < 0 || index >= dataSet->table->FieldCount()) return -1;
  // The three integer widths share one host code; every type not listed is reported as a string.
  switch (dataSet->table->Fields(index).DataType()) {
    case dz::TFieldType::ftSmallint:
    case dz::TFieldType::ftInteger:
    case dz::TFieldType::ftLargeint:
      return DZ_FT_INTEGER;
    case dz::TFieldType::ftFloat:
      return DZ_FT_FLOAT;
    case dz::TFieldType::ftCurrency:
      return DZ_FT_CURRENCY;
    case dz::TFieldType::ftBoolean:
      return DZ_FT_BOOLEAN;
    case dz::TFieldType::ftDateTime:
      return DZ_FT_DATETIME;
    case dz::TFieldType::ftBlob:
      return DZ_FT_BLOB;
    default:
      return DZ_FT_STRING;
  }
}

DZ_API int32_t DZ_CALL DzDataSetAppend(DzDataSet* dataSet) {
  if (dataSet == nullptr) return -1;
  try {
    // An unposted row from an earlier Append is cancelled before the new one starts.
    if (dataSet->appending) dataSet->table->Cancel();
    dataSet->table->Append();
    dataSet->appending = true;
    return 0;
  } catch (const std::exception&) {
    // After a failure no row is being appended, so SetField and Post refuse until the next Append
    // succeeds.
    dataSet->appending = false;
    return -1;
  }
}

DZ_API int32_t DZ_CALL DzDataSetSetField(DzDataSet* dataSet, const char* fieldName, const DzVariant* value) {
  if (dataSet == nullptr || fieldName == nullptr || value == nullptr || !dataSet->appending) return -1;
  try {
    dz::TField* field = dataSet->table->FindField(fieldName);
    if (field == nullptr) return -1;
    field->SetValue(dz::FieldValueFromHost(*value, field->DataType()));
    return 0;
  } catch (const std::exception&) {
    return -1;
  }
}

DZ_API int32_t DZ_CALL DzDataSetPost(DzDataSet* dataSet) {
  if (dataSet == nullptr || !dataSet->appending) return -1;
  try {
    // The flag is cleared before Post, so a failed Post also ends the append.
    dataSet->appending = false;
    dataSet->table->Post();
    return 0;
  } catch (const std::exception&) {
    return -1;
  }
}

}  // extern "C"
