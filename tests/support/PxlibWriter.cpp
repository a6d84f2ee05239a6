#include "support/PxlibWriter.h"

#include <gtest/gtest.h>

// pxlib's header declares C functions without saying so to C++.
extern "C" {
#include <paradox.h>
}

#include <iconv.h>

#include <cstdlib>
#include <cstring>

namespace dz::test {
namespace {

bool IsBlob(int type) {
  return type == pxfMemoBLOb || type == pxfBLOb || type == pxfFmtMemoBLOb || type == pxfOLE || type == pxfGraphic;
}

int RecordBytes(const PxField& field) { return field.type == pxfBCD ? 17 : field.size; }

// Text given in CP1251 as the table's code page stores it (pxlib stores text as it is given).
std::string InCodePage(const std::string& cp1251, int codePage) {
  if (codePage == 1251) return cp1251;
  iconv_t convert = iconv_open(("CP" + std::to_string(codePage)).c_str(), "CP1251");
  EXPECT_NE(convert, reinterpret_cast<iconv_t>(-1));
  std::string in = cp1251, out(cp1251.size() * 4, '\0');
  char* from = in.data();
  char* to = out.data();
  std::size_t fromLeft = in.size(), toLeft = out.size();
  EXPECT_NE(iconv(convert, &from, &fromLeft, &to, &toLeft), static_cast<std::size_t>(-1));
  iconv_close(convert);
  out.resize(out.size() - toLeft);
  return out;
}

void PutValue(pxdoc_t* px, char* at, const PxField& field, const PxValue& value, int codePage) {
  if (std::holds_alternative<std::monostate>(value)) return;
  const auto whole = [&] { return std::get<long long>(value); };
  const auto real = [&] { return std::get<double>(value); };
  const auto text = [&] { return std::get<std::string>(value); };
  switch (field.type) {
    case pxfAlpha: {
      std::string t = InCodePage(text(), codePage);
      PX_put_data_alpha(px, at, field.size, t.data());
      break;
    }
    case pxfShort:
      PX_put_data_short(px, at, 2, static_cast<short>(whole()));
      break;
    case pxfLong:
    case pxfAutoInc:
    case pxfDate:
    case pxfTime:
      PX_put_data_long(px, at, 4, static_cast<int>(whole()));
      break;
    case pxfLogical:
      PX_put_data_byte(px, at, 1, static_cast<char>(whole() != 0 ? 1 : 0));
      break;
    case pxfNumber:
    case pxfCurrency:
    case pxfTimestamp:
      PX_put_data_double(px, at, 8, real());
      break;
    case pxfBCD: {
      std::string t = text();
      PX_put_data_bcd(px, at, field.size, t.data());
      break;
    }
    case pxfBytes: {
      std::string t = text();
      t.resize(static_cast<std::size_t>(field.size), '\0');
      PX_put_data_bytes(px, at, field.size, t.data());
      break;
    }
    default: {
      ASSERT_TRUE(IsBlob(field.type)) << "no writer for field type " << field.type;
      std::string t = text();
      ASSERT_GE(PX_put_data_blob(px, at, field.size, t.data(), static_cast<int>(t.size())), 0);
      break;
    }
  }
}

}  // namespace

void WritePxTable(const std::string& nativePath, const std::vector<PxField>& fields,
                  const std::vector<std::vector<PxValue>>& rows, const PxOptions& options) {
  PX_boot();
  pxdoc_t* px = PX_new();
  ASSERT_NE(px, nullptr);
  auto* list = static_cast<pxfield_t*>(std::calloc(fields.size(), sizeof(pxfield_t)));
  bool blobs = false;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    list[i].px_fname = strdup(fields[i].name.c_str());
    list[i].px_ftype = static_cast<char>(fields[i].type);
    list[i].px_flen = RecordBytes(fields[i]);
    list[i].px_fdc = fields[i].type == pxfBCD ? fields[i].size : 0;
    blobs = blobs || IsBlob(fields[i].type);
  }
  // pxlib takes the field list over and frees it with the document.
  ASSERT_EQ(PX_create_file(px, list, static_cast<int>(fields.size()), nativePath.c_str(),
                           options.keyFields > 0 ? pxfFileTypIndexDB : pxfFileTypNonIndexDB),
            0);
  PX_set_value(px, "codepage", static_cast<float>(options.codePage));
  if (options.keyFields > 0) PX_set_value(px, "numprimkeys", static_cast<float>(options.keyFields));
  if (!options.password.empty()) PX_set_parameter(px, "password", options.password.c_str());
  if (blobs) {
    const std::string mb = nativePath.substr(0, nativePath.size() - 3) + ".MB";
    ASSERT_EQ(PX_set_blob_file(px, mb.c_str()), 0);
  }
  int recordSize = 0;
  for (const PxField& field : fields) recordSize += RecordBytes(field);
  for (const auto& row : rows) {
    std::string record(static_cast<std::size_t>(recordSize), '\0');
    int offset = 0;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      PutValue(px, record.data() + offset, fields[i], i < row.size() ? row[i] : PxValue{}, options.codePage);
      offset += RecordBytes(fields[i]);
    }
    ASSERT_GE(PX_put_record(px, record.data()), 0);
  }
  for (auto it = options.deleteRecords.rbegin(); it != options.deleteRecords.rend(); ++it)
    ASSERT_GE(PX_delete_record(px, *it), 0);
  PX_close(px);
  PX_delete(px);
}

}  // namespace dz::test
