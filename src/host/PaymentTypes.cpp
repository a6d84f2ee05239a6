#include "host/PaymentTypes.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dezedaza/dezedaza.h"
#include "host/HostParams.h"
#include "host/HostVariant.h"
#include "platform/UserFeedback.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"
#include "util/LibraryLog.h"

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

struct KindCode {
  int code;
  int byteValue;  // -1 when the kind has none
};

// Parameter 57 answered with something that is not a list: there is none, and the log says why.
std::nullopt_t NoList(std::string_view why) {
  LogLibraryMessage(std::string("Параметр хоста 57 (список видов оплаты): "_cp) + std::string(why) +
                        "; коды видов оплаты назначены без списка хоста"_cp.data(),
                    4);
  return std::nullopt;
}

// A copy of the codes of the host's list, which stays the host's.
std::optional<std::vector<KindCode>> CopyOf(const DzPaymentKindList* list) {
  if (list == nullptr) return NoList("пустой указатель на список"_cp);
  if (list->count < 0 || (list->count > 0 && list->items == nullptr))
    return NoList(Format("список из %d элементов без элементов"_cp, {static_cast<int>(list->count)}));
  std::vector<KindCode> codes;
  codes.reserve(static_cast<std::size_t>(list->count));
  for (int i = 0; i < list->count; ++i) codes.push_back({list->items[i].code, list->items[i].byteValue});
  return codes;
}

// The codes of the host's payment kind list behind parameter 57; nullopt when there is none.
// Only an answer typed as a list is read as one: a number is never taken for an address.
std::optional<std::vector<KindCode>> HostPaymentKinds() {
  HostVariantHolder answer;
  try {
    AskHostParam(hpVidOplList, 0, answer);
  } catch (const std::exception&) {
    Beep(500, 100);
    return std::nullopt;
  }
  const DzVariant& value = answer.value();
  switch (value.type) {
    case DZ_VT_PAYMENT_KINDS:
      return CopyOf(value.value.paymentKinds);
    case DZ_VT_STRING:  // the host's way of saying that it has no list
      return std::nullopt;
    case DZ_VT_ERROR:
      Beep(500, 100);
      return std::nullopt;
    default:
      return NoList(std::string("ожидается значение типа DZ_VT_PAYMENT_KINDS, получено "_cp) +
                    HostVariantTypeName(value.type));
  }
}

KindCode CodeOfRow(const std::optional<std::vector<KindCode>>& list, int row) {
  if (list) {
    if (row >= static_cast<int>(list->size())) throw EListError(Format("List index out of bounds (%d)", {row}));
    return (*list)[static_cast<std::size_t>(row)];
  }
  if (row < kBuiltInVidOplCount) return {row, -1};
  Beep(500, 100);
  return {0, -1};
}

Variant BuildTable() {
  const std::optional<std::vector<KindCode>> list = HostPaymentKinds();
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
