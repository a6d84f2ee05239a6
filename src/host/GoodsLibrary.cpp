/*
 * Passes the goods path to the exported setter of a library the host already holds. It does
 * nothing when that library or its export is absent.
 */
#include "host/GoodsLibrary.h"

#include <memory>

#include "platform/DynamicLibrary.h"

namespace dz {

void SetReportsAlias(const std::string& goodsPath) {
  constexpr const char* kGoodsLibrary = "Dovavoz.dll";
  if (!IsModuleLoaded(kGoodsLibrary)) return;
  const std::unique_ptr<DynamicLibrary> library = DynamicLibrary::Load(kGoodsLibrary);
  if (!library) return;
  using SetReportsAliasFunc = void (*)(const char*);
  // A missing export is ignored, just as a missing library is.
  if (const auto set = reinterpret_cast<SetReportsAliasFunc>(library->Symbol("SetReportsAlias")))
    set(goodsPath.c_str());
}

}  // namespace dz
