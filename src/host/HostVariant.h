// Variants crossing the host interface: the C layout of dezedaza.h <-> Variant.
#pragma once

#include <string>

#include "dezedaza/dezedaza.h"
#include "runtime/Variant.h"

namespace dz {

// Nesting deeper than this is refused; no report argument nests more than twice.
inline constexpr int kMaxHostVariantDepth = DZ_MAX_VARIANT_DEPTH;

// A copy of a host variant. Throws EVariantError for an unknown type, a payment kind list
// (which only parameter 57 answers), an array with bad bounds or missing elements, or nesting
// deeper than kMaxHostVariantDepth; DZ_VT_ERROR throws Exception with the host's message.
Variant FromHostVariant(const DzVariant& value);

// Fills `out` (which must be Empty or cleared) with a copy of `value`, allocated with DzAlloc;
// the receiver releases it with DzVariantClear. Throws EOutOfMemory when allocation fails.
void ToHostVariant(const Variant& value, DzVariant& out);

// Owns a DzVariant and clears it on destruction.
class HostVariantHolder {
 public:
  HostVariantHolder() = default;
  ~HostVariantHolder() { DzVariantClear(&value_); }
  HostVariantHolder(const HostVariantHolder&) = delete;
  HostVariantHolder& operator=(const HostVariantHolder&) = delete;

  DzVariant* get() { return &value_; }
  const DzVariant& value() const { return value_; }

 private:
  DzVariant value_{};
};

// The C name of a DzVarType ("DZ_VT_INT64"), or "type <n>" for a number that names none.
std::string HostVariantTypeName(int type);

// A CP1251 string allocated with DzAlloc (the receiver owns it).
DzString ToHostString(std::string_view text);

// Replaces the host string `target` with `text`, releasing what it held.
void AssignHostString(DzString& target, std::string_view text);

}  // namespace dz
