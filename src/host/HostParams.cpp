#include "host/HostParams.h"

#include "host/HostVariant.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"

namespace dz {

HostCallbacks& StoredCallbacks() {
  static HostCallbacks callbacks;
  return callbacks;
}

void AskHostParam(int id, int index, HostVariantHolder& answer) {
  const HostParamFunc param = StoredCallbacks().param;
  if (param == nullptr) throw Exception(Format("Параметр хоста %d недоступен: функция параметров не задана"_cp, {id}));
  param(answer.get(), id, index);
}

Variant ReadHostParam(int id, int index) {
  HostVariantHolder answer;
  AskHostParam(id, index, answer);
  return FromHostVariant(answer.value());
}

}  // namespace dz
