// The value store of the text form engine.
//
// Keys are the field names upper-cased (CP1251 letters included) and cut to their first 15
// characters, so names match without regard to case and are significant to 15 characters.
// Every key has a slot that stays valid for the life of the store; forms resolve their field
// names to slots once, and printing reads values by slot.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

class TRepGenParams {
 public:
  static constexpr std::size_t kNameLength = 15;
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // Stores `value` under the key of `name`, replacing an earlier value.
  void Set(std::string_view name, std::string_view value) { values_[SlotOf(name)].assign(value); }
  // Stores `value` in a slot returned by SlotOf.
  void SetAt(std::size_t slot, std::string_view value) { values_[slot].assign(value); }

  // The slot of the key of `name`, created (with the empty value) when new.
  std::size_t SlotOf(std::string_view name) {
    const Key key = MakeKey(name);
    const std::size_t index = Probe(key);
    return table_[index].slot != kEmpty ? table_[index].slot : Insert(key);
  }
  // The slot of the key of `name`, or npos when the key has none.
  std::size_t FindSlot(std::string_view name) const;
  // The value in a slot returned by SlotOf/FindSlot; "" when none is stored.
  const std::string& Value(std::size_t slot) const { return values_[slot]; }

  // Makes every value empty (slots stay valid).
  void Clear();

  // True when the key of `name` is "PAGE".
  static bool IsPageName(std::string_view name);

 private:
  // Upper-cased, cut name bytes with the length in the last byte, as two words.
  struct Key {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    bool operator==(const Key&) const = default;
  };
  struct Entry {
    Key key;
    std::uint32_t slot = kEmpty;
  };
  static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

  // Name bytes i = 0..14 at bits 8*i of the two words, the length in the top byte. Built
  // from whole-word loads: assembling the key in memory byte by byte and reading it back as
  // words stalls the processor on every key.
  static Key MakeKey(std::string_view name) {
    const std::size_t length = name.size() < kNameLength ? name.size() : kNameLength;
    Key key;
    key.low = LoadBytes(name.data(), length < 8 ? length : 8);
    key.high = (length > 8 ? LoadBytes(name.data() + 8, length - 8) : 0) | (std::uint64_t{length} << 56);
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    if (((key.low | key.high) & kHighBits) != 0) return UpperKey(key);
    // ASCII only: flip the case bit of the bytes 'a'..'z', eight at a time.
    const auto upper = [](std::uint64_t word) {
      constexpr std::uint64_t kOnes = 0x0101010101010101ull;
      const std::uint64_t inRange = ((word + kOnes * (0x80 - 'a')) ^ (word + kOnes * (0x80 - 'z' - 1))) & kHighBits;
      return word ^ (inRange >> 2);
    };
    key.low = upper(key.low);
    key.high = upper(key.high);
    return key;
  }
  // Bytes p[0..n-1] (n <= 8) at bits 8*i; overlapping loads write equal bytes twice.
  static std::uint64_t LoadBytes(const char* p, std::size_t n) {
    static_assert(std::endian::native == std::endian::little, "keys are assembled little-endian");
    if (n >= 4) {
      std::uint32_t first = 0;
      std::uint32_t last = 0;
      std::memcpy(&first, p, 4);
      std::memcpy(&last, p + n - 4, 4);
      return first | (std::uint64_t{last} << (8 * (n - 4)));
    }
    if (n == 0) return 0;
    const auto byte = [p](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(p[i])} << (8 * i); };
    return byte(0) | byte(n / 2) | byte(n - 1);
  }
  static Key UpperKey(Key key);  // any CP1251 letters

  // Index of the key's entry, or of the empty entry that ends its chain.
  std::size_t Probe(const Key& key) const {
    const std::size_t mask = table_.size() - 1;
    std::uint64_t h = key.low * 0x9E3779B97F4A7C15ull ^ (key.high + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    std::size_t index = static_cast<std::size_t>(h ^ (h >> 29)) & mask;
    // The table is never more than half full, so the walk ends at an empty entry.
    while (table_[index].slot != kEmpty && !(table_[index].key == key)) index = (index + 1) & mask;
    return index;
  }
  std::size_t Insert(const Key& key);
  void Grow();

  std::vector<Entry> table_ = std::vector<Entry>(32);  // open addressing, size a power of two
  std::vector<std::string> values_;
};

}  // namespace dz
