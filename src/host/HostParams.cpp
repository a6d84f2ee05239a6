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

Variant ReadHostParam(int id, int index) {
  const HostParamFunc param = StoredCallbacks().param;
  if (param == nullptr) throw Exception(Format("Параметр хоста %d недоступен: функция параметров не задана"_cp, {id}));
  HostVariantHolder answer;
  param(answer.get(), id, index);
  return FromHostVariant(answer.value());
}

}  // namespace dz
