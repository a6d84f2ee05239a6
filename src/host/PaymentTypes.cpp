#include "host/PaymentTypes.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "dezedaza/dezedaza.h"
#include "host/HostParams.h"
#include "platform/UserFeedback.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"

namespace dz {

Variant VidOplNames;
Variant VidOplTable;
int VidOplCount = 0;

namespace {

constexpr std::array<std::string_view, kBuiltInVidOplCount> kBuiltInNames = {
    "&Наличные"_cp,    "&Платеж. терминал"_cp, "&Товарные карты"_cp,
    "&Безналичные"_cp, "&Ведомость +"_cp,      "&Мерник"_cp,
    "&ЛНР"_cp,         "&Самообслуживание"_cp, "&Договорной"_cp,
    "&Талоны"_cp,      "&Дисконтные карты"_cp, "&Переливы"_cp,
    "ЛБР"_cp,
};

Variant BuiltInNames() {
  Variant names = Variant::Array(0, kBuiltInVidOplCount - 1);
  for (int i = 0; i < kBuiltInVidOplCount; ++i) names[i] = Variant(kBuiltInNames[i]);
  return names;
}

// The host's payment kind list behind parameter 57, or nullptr when there is none.
const DzPaymentKindList* HostPaymentKindList() {
  try {
    const Variant reference = ReadHostParam(hpVidOplList);
    if (reference.Type() == VarType::String) return nullptr;
    const std::int64_t address = reference.AsInt64();
    return reinterpret_cast<const DzPaymentKindList*>(static_cast<std::uintptr_t>(address));
  } catch (const std::exception&) {
    Beep(500, 100);
    return nullptr;
  }
}

struct KindCode {
  int code;
  int byteValue;  // -1 when the kind has none
};

KindCode CodeOfRow(const DzPaymentKindList* list, int row) {
  if (list != nullptr) {
    if (row >= list->count || list->items == nullptr) throw EListError(Format("List index out of bounds (%d)", {row}));
    return {list->items[row].code, list->items[row].byteValue};
  }
  if (row < kBuiltInVidOplCount) return {row, -1};
  Beep(500, 100);
  return {0, -1};
}

Variant BuildTable() {
  const DzPaymentKindList* list = HostPaymentKindList();
  Variant table = Variant::Array(0, VidOplCount - 1, 0, 3);
  for (int row = 0; row < VidOplCount; ++row) {
    const KindCode kind = CodeOfRow(list, row);
    Variant& line = table[row];
    line[0] = Variant(VarToStr(VidOplNames[row]));
    line[1] = Variant(IntToStr(kind.code));
    line[2] = Variant(IntToStr(kind.code % 100));  // C++ remainder takes the sign of the code
    line[3] = Variant(IntToStr(kind.byteValue));
  }
  return table;
}

}  // namespace

void UpdateVidOpl() {
  VidOplNames = Variant();
  VidOplTable = Variant();
  VidOplCount = 0;
  if (StoredCallbacks().param == nullptr) return;
  try {
    Variant names = ReadHostParam(hpVidOplNames);
    if (!names.IsArray()) names = BuiltInNames();
    VidOplNames = std::move(names);
    VidOplCount = VidOplNames.HighBound() + 1;
    for (int i = 0; i < VidOplCount; ++i) {
      const std::string name = VarToStr(VidOplNames[i]);
      if (!name.empty() && name[0] == '&') VidOplNames[i] = Variant(name.substr(1));
    }
    VidOplTable = BuildTable();
  } catch (const std::exception&) {
    // The host's failure leaves what was built so far; no report may fail on payment names.
  }
}

int FindVidOplRow(int code, const Variant& table, int fallback) {
  if (table.IsArray()) {
    for (int row = table.LowBound(); row <= table.HighBound(); ++row) {
      const Variant& line = table[row];
      if (line.IsArray() && line.LowBound() <= 1 && line.HighBound() >= 1 && VarEquals(line[1], code)) return row;
    }
  }
  if (fallback >= 0) Beep(300, 50);
  return fallback;
}

}  // namespace dz
