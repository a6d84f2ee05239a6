#include "HostValues.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "db/IsoDateTime.h"
#include "runtime/Cp1251.h"
#include "runtime/Currency.h"

namespace dzhost {
namespace {

using nlohmann::json;

constexpr const char* kSixtyFourBits = "-9223372036854775808 to 9223372036854775807";

// Builds the document as nlohmann's own reader does, and refuses what no value of the host may
// be: nesting past kMaxJsonDepth, and integral numbers outside 64 bits, which the reader would
// otherwise turn into doubles or unsigned numbers.
class CheckedReader : public nlohmann::detail::json_sax_dom_parser<json> {
  using Base = nlohmann::detail::json_sax_dom_parser<json>;

 public:
  CheckedReader(json& result, std::string what) : Base(result, true), what_(std::move(what)) {}

  bool start_object(std::size_t size) {
    Enter();
    return Base::start_object(size);
  }
  bool end_object() {
    --depth_;
    return Base::end_object();
  }
  bool start_array(std::size_t size) {
    Enter();
    return Base::start_array(size);
  }
  bool end_array() {
    --depth_;
    return Base::end_array();
  }
  bool number_unsigned(std::uint64_t value) {
    if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      OutsideSixtyFourBits(std::to_string(value));
    return Base::number_unsigned(value);
  }
  bool number_float(double value, const std::string& text) {
    if (text.find_first_of(".eE") == std::string::npos) OutsideSixtyFourBits(text);  // an integer the reader gave up on
    return Base::number_float(value, text);
  }

 private:
  void Enter() {
    if (++depth_ > kMaxJsonDepth)
      throw std::runtime_error(what_ + " nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
  }
  [[noreturn]] void OutsideSixtyFourBits(const std::string& text) const {
    throw std::runtime_error(what_ + ": the integer " + text + " is outside " + kSixtyFourBits);
  }

  std::string what_;
  int depth_ = 0;
};

// A primitive value as JSON text; text that is not UTF-8 (a document built by a program rather
// than read) shows replacement characters instead of failing the message.
std::string Dumped(const json& value) { return value.dump(-1, ' ', false, json::error_handler_t::replace); }

template <typename Input>
json Parse(Input&& input, const std::string& what) {
  json result;
  CheckedReader reader(result, what);
  json::sax_parse(std::forward<Input>(input), &reader);
  return result;
}

void SetString(const std::string& utf8, const LibraryAllocator& allocator, DzVariant& out, int type) {
  const std::string text = ToCp1251(utf8);
  out.value.string = allocator.stringNew(text.data(), text.size());
  out.type = type;
}

void SetInteger(const json& value, DzVariant& out) {
  if (value.is_number_unsigned() &&
      value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    throw std::runtime_error("the integer " + Shown(value) + " is outside " + kSixtyFourBits);
  const auto number = value.get<std::int64_t>();
  if (number >= INT32_MIN && number <= INT32_MAX) {
    out.type = DZ_VT_INTEGER;
    out.value.integer = static_cast<int32_t>(number);
  } else {
    out.type = DZ_VT_INT64;
    out.value.int64 = number;
  }
}

bool IsInt32(const json& value) {
  if (!value.is_number_integer()) return false;
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= INT32_MAX;
  const auto number = value.get<std::int64_t>();
  return number >= INT32_MIN && number <= INT32_MAX;
}

// The lower bound of {"$array": ..., "$low": n}: 0 when absent.
std::int64_t LowBound(const json& value) {
  const auto low = value.find("$low");
  if (low == value.end()) return 0;
  if (!IsInt32(*low))
    throw std::runtime_error("\"$low\" must be an integer from -2147483648 to 2147483647: " + Shown(*low));
  return low->get<std::int64_t>();
}

void Convert(const json& value, const LibraryAllocator& allocator, DzVariant& out, int depth);

// `depth` arrays enclose this one. Its bounds low..high must both be 32-bit integers (high is
// low - 1 for an empty array).
void SetArray(const json& items, std::int64_t low, const LibraryAllocator& allocator, DzVariant& out, int depth) {
  if (!items.is_array()) throw std::runtime_error("\"$array\" must be a JSON array: " + Shown(items));
  if (depth >= DZ_MAX_VARIANT_DEPTH)
    throw std::runtime_error("arrays nested deeper than " + std::to_string(DZ_MAX_VARIANT_DEPTH) +
                             " levels, the library's limit");
  const std::int64_t high = low + static_cast<std::int64_t>(items.size()) - 1;
  if (high > INT32_MAX || high < static_cast<std::int64_t>(INT32_MIN))
    throw std::runtime_error("\"$low\" " + std::to_string(low) + " leaves no 32-bit bounds for " +
                             std::to_string(items.size()) + " elements");
  if (allocator.arrayNew(&out, static_cast<int32_t>(low), static_cast<int32_t>(high)) != 0)
    throw std::runtime_error("out of memory");
  for (std::size_t i = 0; i < items.size(); ++i) Convert(items[i], allocator, out.value.array.elements[i], depth + 1);
}

void SetDate(const json& text, DzVariant& out) {
  if (!text.is_string()) throw std::runtime_error("\"$date\" must be a text \"YYYY-MM-DDTHH:MM:SS\": " + Shown(text));
  out.value.real = ParseDateTime(text.get<std::string>());
  out.type = DZ_VT_DATE;
}

void SetCurrency(const json& amount, DzVariant& out) {
  if (!amount.is_number()) throw std::runtime_error("\"$currency\" must be a number: " + Shown(amount));
  const long double value = amount.is_number_float()      ? static_cast<long double>(amount.get<double>())
                            : amount.is_number_unsigned() ? static_cast<long double>(amount.get<std::uint64_t>())
                                                          : static_cast<long double>(amount.get<std::int64_t>());
  try {
    out.value.currency = dz::Currency::FromExtended(value).Scaled();
  } catch (const std::exception&) {
    throw std::runtime_error("\"$currency\" " + Shown(amount) +
                             " is outside -922337203685477.5808 to 922337203685477.5807");
  }
  out.type = DZ_VT_CURRENCY;
}

void Convert(const json& value, const LibraryAllocator& allocator, DzVariant& out, int depth) {
  if (value.is_null()) {
    out.type = DZ_VT_NULL;
  } else if (value.is_boolean()) {
    out.type = DZ_VT_BOOLEAN;
    out.value.boolean = value.get<bool>() ? 1 : 0;
  } else if (value.is_number_integer()) {
    SetInteger(value, out);
  } else if (value.is_number()) {
    out.type = DZ_VT_DOUBLE;
    out.value.real = value.get<double>();
  } else if (value.is_string()) {
    SetString(value.get<std::string>(), allocator, out, DZ_VT_STRING);
  } else if (value.is_array()) {
    SetArray(value, 0, allocator, out, depth);
  } else if (value.contains("$array")) {
    SetArray(value["$array"], LowBound(value), allocator, out, depth);
  } else if (value.contains("$date")) {
    SetDate(value["$date"], out);
  } else if (value.contains("$currency")) {
    SetCurrency(value["$currency"], out);
  } else if (value.contains("$empty")) {
    out.type = DZ_VT_EMPTY;
  } else if (value.contains("$error")) {
    if (!value["$error"].is_string()) throw std::runtime_error("\"$error\" must be a text: " + Shown(value["$error"]));
    SetString(value["$error"].get<std::string>(), allocator, out, DZ_VT_ERROR);
  } else {
    throw std::runtime_error("unknown value: " + Shown(value));
  }
}

DzPaymentKind ReadPaymentKind(const json& item) {
  if (IsInt32(item)) return {item.get<int32_t>(), 0};
  if (item.is_object() && item.contains("code") && IsInt32(item["code"])) {
    const auto byte = item.find("byte");
    if (byte == item.end()) return {item["code"].get<int32_t>(), 0};
    if (IsInt32(*byte) && byte->get<std::int64_t>() >= 0 && byte->get<std::int64_t>() <= 255)
      return {item["code"].get<int32_t>(), static_cast<uint8_t>(byte->get<std::int64_t>())};
  }
  throw std::runtime_error("a payment kind is a 32-bit code or {\"code\": code, \"byte\": 0..255}, not " + Shown(item));
}

}  // namespace

std::vector<DzPaymentKind> ReadPaymentKinds(const json& value) {
  if (!value.is_array()) throw std::runtime_error("a payment kind list is a JSON array, not " + Shown(value));
  std::vector<DzPaymentKind> kinds;
  kinds.reserve(value.size());
  for (const json& item : value) kinds.push_back(ReadPaymentKind(item));
  return kinds;
}

json ParseJson(const std::string& text, const std::string& what) { return Parse(text, what); }

json ParseJson(std::istream& in, const std::string& what) { return Parse(in, what); }

std::string Shown(const json& value) {
  if (value.is_array()) return "an array of " + std::to_string(value.size()) + " elements";
  if (!value.is_object()) return Dumped(value);
  std::string keys;
  for (const auto& item : value.items()) {
    if (keys.size() > 60) {
      keys += ", ...";
      break;
    }
    keys += (keys.empty() ? "" : ", ") + Dumped(json(item.key()));
  }
  return keys.empty() ? "an empty object" : "an object with " + keys;
}

std::string ToCp1251(const std::string& utf8) { return dz::Utf8ToCp1251(utf8); }
std::string ToUtf8(const std::string& cp1251) { return dz::Cp1251ToUtf8(cp1251); }

double ParseDateTime(const std::string& text) {
  const std::optional<double> moment = dz::IsoToDateTime(text);
  if (!moment)
    throw std::runtime_error("not a date-time: " + Dumped(json(text)) +
                             " (YYYY-MM-DD[THH:MM[:SS[.mmm]]] of a day and a time that exist, years 0001 to 9999)");
  return *moment;
}

void ToVariant(const json& value, const LibraryAllocator& allocator, DzVariant& out) {
  Convert(value, allocator, out, 0);
}

}  // namespace dzhost
