// The reference host's values: the input is JSON as the host reads it for report arguments and
// for its profile. The document is read as the host reads it (ParseJson); the whole value, then
// every member on its own (a profile's answers, "$indexed" answers per cash register), is
// converted to the library's variant with the library's allocator and released again; a
// converted array must have the JSON array's length. Members are also read as payment kind
// lists and every text as a date-time.
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "HostValues.h"

namespace {

using nlohmann::json;

constexpr dzhost::LibraryAllocator kAllocator{&DzStringNew, &DzArrayNew};

void CheckShape(const json& value, const DzVariant& variant) {
  const json* items = value.is_array() ? &value : nullptr;
  if (value.is_object() && value.contains("$array")) items = &value["$array"];
  if (items == nullptr) return;
  const std::int64_t length = std::int64_t{variant.value.array.high} - variant.value.array.low + 1;
  if (variant.type != DZ_VT_ARRAY || length != static_cast<std::int64_t>(items->size())) {
    std::fprintf(stderr, "array of %zu items converted to a variant of type %d, length %lld\n", items->size(),
                 variant.type, static_cast<long long>(length));
    std::abort();
  }
  for (std::size_t i = 0; i < items->size(); ++i) CheckShape((*items)[i], variant.value.array.elements[i]);
}

void Convert(const json& value) {
  DzVariant variant{};
  try {
    dzhost::ToVariant(value, kAllocator, variant);
    CheckShape(value, variant);
  } catch (const std::exception&) {
    // A value the host cannot read is refused with a message naming it: sound behaviour.
    (void)dzhost::Shown(value);
  }
  DzVariantClear(&variant);
}

void ReadPaymentKinds(const json& value) {
  try {
    (void)dzhost::ReadPaymentKinds(value);
  } catch (const std::runtime_error&) {
  }
}

void ReadDates(const json& value) {
  if (value.is_string()) {
    try {
      (void)dzhost::ParseDateTime(value.get<std::string>());
    } catch (const std::runtime_error&) {
    }
    return;
  }
  if (value.is_structured())
    for (const json& item : value) ReadDates(item);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  json value;
  try {
    value = dzhost::ParseJson(text, "fuzz input");
  } catch (const std::exception&) {
    // Not JSON, nested too deep or a number beyond 64 bits: refused as the host refuses it.
    return 0;
  }

  Convert(value);
  ReadPaymentKinds(value);
  if (value.is_object())
    for (const auto& [key, member] : value.items()) {
      Convert(member);
      ReadPaymentKinds(member);
      if (member.is_object() && member.contains("$indexed") && member["$indexed"].is_object())
        for (const json& answer : member["$indexed"]) Convert(answer);
    }
  ReadDates(value);
  (void)dzhost::ToUtf8(dzhost::ToCp1251(text));
  return 0;
}
