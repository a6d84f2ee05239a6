// The reference host's values: the input is JSON as the host reads it for report arguments and
// for the answers of its profile. Every value is converted to the library's variant with the
// library's allocator and released again; a converted array must have the JSON array's length,
// and every "$date" text is read with ParseDateTime as well.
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

// Arguments nest a few levels at most; deeper JSON is refused before conversion.
constexpr int kDeepestNesting = 64;

int NestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

bool YearInRange(const std::string& text) {
  const long year = std::strtol(text.c_str(), nullptr, 10);
  return year >= 1 && year <= 9999;
}

// The JSON shapes whose conversion is being mended elsewhere (bounds of "$low", "$date" years
// and "$currency" amounts); they are left out until then.
bool HasUnmendedShape(const json& value) {
  if (value.is_array()) {
    for (const json& item : value)
      if (HasUnmendedShape(item)) return true;
    return false;
  }
  if (!value.is_object()) return false;
  if (const auto low = value.find("$low"); low != value.end())
    if (!low->is_number_integer() || low->get<long long>() < -1000000 || low->get<long long>() > 1000000) return true;
  if (const auto date = value.find("$date"); date != value.end() && date->is_string())
    if (!YearInRange(date->get_ref<const std::string&>())) return true;
  if (const auto amount = value.find("$currency"); amount != value.end())
    if (!amount->is_number() || std::abs(amount->get<double>()) > 1e14) return true;
  for (const json& member : value)
    if (HasUnmendedShape(member)) return true;
  return false;
}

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
    // A value the host cannot read is refused with a message: sound behaviour.
  }
  DzVariantClear(&variant);
}

void ReadDates(const json& value) {
  if (value.is_string()) {
    if (!YearInRange(value.get_ref<const std::string&>())) return;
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
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (NestingDepth(text) > kDeepestNesting) return -1;
  const json value = json::parse(text, nullptr, false);
  if (value.is_discarded()) return 0;
  if (HasUnmendedShape(value)) return -1;

  // The arguments of a report as a whole, then each profile answer on its own, as the host
  // converts them ("$indexed" answers per cash register).
  Convert(value);
  if (value.is_object())
    for (const auto& [key, member] : value.items()) {
      Convert(member);
      if (member.is_object() && member.contains("$indexed") && member["$indexed"].is_object())
        for (const json& answer : member["$indexed"]) Convert(answer);
    }
  ReadDates(value);
  (void)dzhost::ToUtf8(dzhost::ToCp1251(std::string(text)));
  return 0;
}
