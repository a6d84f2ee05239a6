#include "HostValues.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "runtime/Cp1251.h"

namespace dzhost {
namespace {

long long DaysFromCivil(int year, int month, int day) {
  year -= month <= 2;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yearOfEra = year - era * 400;
  const long long dayOfYear = (153LL * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;  // days since 1970-01-01
}

void SetString(const std::string& utf8, const LibraryAllocator& allocator, DzVariant& out, int type) {
  const std::string text = ToCp1251(utf8);
  out.value.string = allocator.stringNew(text.data(), text.size());
  out.type = type;
}

void Convert(const nlohmann::json& value, const LibraryAllocator& allocator, DzVariant& out, int depth);

// `depth` arrays enclose this one.
void SetArray(const nlohmann::json& items, int low, const LibraryAllocator& allocator, DzVariant& out, int depth) {
  if (!items.is_array()) throw std::runtime_error("\"$array\" must be a JSON array: " + Shown(items));
  if (depth >= DZ_MAX_VARIANT_DEPTH)
    throw std::runtime_error("arrays nested deeper than " + std::to_string(DZ_MAX_VARIANT_DEPTH) +
                             " levels, the library's limit");
  const int high = low + static_cast<int>(items.size()) - 1;
  if (allocator.arrayNew(&out, low, high) != 0) throw std::runtime_error("out of memory");
  for (std::size_t i = 0; i < items.size(); ++i) Convert(items[i], allocator, out.value.array.elements[i], depth + 1);
}

// Refuses, while it is read, a document nested deeper than kMaxJsonDepth.
nlohmann::json::parser_callback_t DepthLimit(const std::string& what) {
  return [what](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    if ((event == nlohmann::json::parse_event_t::object_start || event == nlohmann::json::parse_event_t::array_start) &&
        depth >= kMaxJsonDepth)
      throw std::runtime_error(what + " nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return true;
  };
}

}  // namespace

nlohmann::json ParseJson(const std::string& text, const std::string& what) {
  return nlohmann::json::parse(text, DepthLimit(what));
}

nlohmann::json ParseJson(std::istream& in, const std::string& what) {
  return nlohmann::json::parse(in, DepthLimit(what));
}

std::string Shown(const nlohmann::json& value) {
  if (value.is_array()) return "an array of " + std::to_string(value.size()) + " elements";
  if (!value.is_object()) return value.dump();
  std::string keys;
  for (const auto& item : value.items()) {
    if (keys.size() > 60) {
      keys += ", ...";
      break;
    }
    keys += (keys.empty() ? "" : ", ") + nlohmann::json(item.key()).dump();
  }
  return keys.empty() ? "an empty object" : "an object with " + keys;
}

std::string ToCp1251(const std::string& utf8) { return dz::Utf8ToCp1251(utf8); }
std::string ToUtf8(const std::string& cp1251) { return dz::Cp1251ToUtf8(cp1251); }

double ParseDateTime(const std::string& text) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
  std::string normalised = text;
  if (normalised.size() > 10 && normalised[10] == 'T') normalised[10] = ' ';
  const int fields = std::sscanf(normalised.c_str(), "%d-%d-%d %d:%d:%d.%d", &year, &month, &day, &hour, &minute,
                                 &second, &millisecond);
  if (fields < 3 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
      minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999)
    throw std::runtime_error("not a date-time: " + text);
  const long long days = DaysFromCivil(year, month, day) + 25569;  // 1970-01-01 is day 25569
  return static_cast<double>(days) + ((hour * 60.0 + minute) * 60.0 + second + millisecond / 1000.0) / 86400.0;
}

void ToVariant(const nlohmann::json& value, const LibraryAllocator& allocator, DzVariant& out) {
  Convert(value, allocator, out, 0);
}

namespace {

void Convert(const nlohmann::json& value, const LibraryAllocator& allocator, DzVariant& out, int depth) {
  if (value.is_null()) {
    out.type = DZ_VT_NULL;
  } else if (value.is_boolean()) {
    out.type = DZ_VT_BOOLEAN;
    out.value.boolean = value.get<bool>() ? 1 : 0;
  } else if (value.is_number_integer()) {
    const auto number = value.get<long long>();
    if (number >= INT32_MIN && number <= INT32_MAX) {
      out.type = DZ_VT_INTEGER;
      out.value.integer = static_cast<int32_t>(number);
    } else {
      out.type = DZ_VT_INT64;
      out.value.int64 = number;
    }
  } else if (value.is_number()) {
    out.type = DZ_VT_DOUBLE;
    out.value.real = value.get<double>();
  } else if (value.is_string()) {
    SetString(value.get<std::string>(), allocator, out, DZ_VT_STRING);
  } else if (value.is_array()) {
    SetArray(value, 0, allocator, out, depth);
  } else if (value.contains("$array")) {
    SetArray(value["$array"], value.value("$low", 0), allocator, out, depth);
  } else if (value.contains("$date")) {
    out.type = DZ_VT_DATE;
    out.value.real = ParseDateTime(value["$date"].get<std::string>());
  } else if (value.contains("$currency")) {
    const double amount = value["$currency"].get<double>();
    out.type = DZ_VT_CURRENCY;
    out.value.currency = std::llround(amount * 10000.0);
  } else if (value.contains("$empty")) {
    out.type = DZ_VT_EMPTY;
  } else if (value.contains("$error")) {
    SetString(value["$error"].get<std::string>(), allocator, out, DZ_VT_ERROR);
  } else {
    throw std::runtime_error("unknown value: " + Shown(value));
  }
}

}  // namespace
}  // namespace dzhost
