#include "templates/RepGenParams.h"

#include <array>

#include "runtime/StrUtils.h"

namespace dz {
TRepGenParams::Key TRepGenParams::UpperKey(Key key) {
  static const std::array<unsigned char, 256> kUpper = [] {
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(AnsiUpperChar(static_cast<char>(c)));
    return table;
  }();
  const auto upper = [](std::uint64_t word, int bytes) {
    std::uint64_t out = word;
    for (int i = 0; i < bytes; ++i) {
      const auto shift = 8 * i;
      const auto mapped = std::uint64_t{kUpper[(word >> shift) & 0xFF]};
      out = (out & ~(std::uint64_t{0xFF} << shift)) | (mapped << shift);
    }
    return out;
  };
  key.low = upper(key.low, 8);
  key.high = upper(key.high, 7);  // the top byte is the length
  return key;
}

bool TRepGenParams::IsPageName(std::string_view name) {
  static const Key page = MakeKey("PAGE");
  return MakeKey(name) == page;
}

void TRepGenParams::Grow() {
  std::vector<Entry> old(table_.size() * 2);
  old.swap(table_);
  for (const Entry& entry : old)
    if (entry.slot != kEmpty) table_[Probe(entry.key)] = entry;
}

std::size_t TRepGenParams::Insert(const Key& key) {
  if ((values_.size() + 1) * 2 > table_.size()) Grow();
  table_[Probe(key)] = Entry{key, static_cast<std::uint32_t>(values_.size())};
  values_.emplace_back();
  return values_.size() - 1;
}

std::size_t TRepGenParams::FindSlot(std::string_view name) const {
  const std::size_t index = Probe(MakeKey(name));
  return table_[index].slot == kEmpty ? npos : table_[index].slot;
}

void TRepGenParams::Clear() {
  for (std::string& value : values_) value.clear();
}

}  // namespace dz
