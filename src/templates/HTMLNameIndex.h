// THTMLNameIndex: where each variable name lands in THTML_Jet's main parts, remembered across
// records. A value set by name would otherwise have its name lower-cased and looked up in
// every part on each call; the prepared forms rarely change (a detail row is restored to the
// same form for every record), so a name's slots are looked up once per form.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "templates/HTMLJetFuncUnit.h"
#include "templates/HTMLPart.h"

namespace dz {

class THTMLNameIndex {
 public:
  static constexpr std::size_t kParts = 9;

  struct Entry {
    std::string lowerName;
    // Per part: the FormSerial its slots were found in (0: the part is plain text, no slots).
    std::array<std::uint64_t, kParts> serial{};
    std::array<THTMLPart::NamedSlots, kParts> slots;
    // The FormGeneration the serials were last checked at; none yet.
    std::uint64_t generation = ~std::uint64_t{0};
    // Whether part i has a slot of the name: most parts have none.
    bool Holds(std::size_t i) const { return !slots[i].plain.empty() || slots[i].function; }
    // A bit per part a value of the name may change: one holding a slot of it, or one of
    // plain text (serial 0), which only a search of its text can tell. Kept with the serials,
    // so that a setter skips the other parts without looking at them.
    std::uint16_t visit = 0;
  };

  // Whether `name` can be looked up here: a name holding "&" may match across a directive's
  // edges, which only the text operations do.
  static bool Indexable(std::string_view name) { return !HoldsChar(name, '&'); }

  // The entry of an indexable `name` (matched as given, byte for byte), its slots brought up to
  // date with the forms `parts` hold now.
  const Entry& Lookup(std::string_view name, std::span<THTMLPart* const, kParts> parts);

  // A name resolved once, for a caller that sets it again and again: its entry is reached
  // without a lookup and stays valid for the index's life (Clear keeps it).
  struct Pinned {
    std::string name;
    Entry entry;
    bool indexable = false;  // Indexable(name)
  };
  Pinned& Pin(std::string_view name);
  // A pinned entry's slots brought up to date with the forms `parts` hold now.
  static const Entry& Refresh(Pinned& pinned, std::span<THTMLPart* const, kParts> parts) {
    return Refresh(pinned.entry, parts);
  }

  void Clear();

  // Calls visit(i) for each part i of entry.visit, in order.
  template <class Visit>
  static void ForEachVisited(const Entry& entry, const Visit& visit) {
    for (unsigned left = entry.visit; left != 0; left &= left - 1)
      visit(static_cast<std::size_t>(std::countr_zero(left)));
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  using Entries = std::unordered_map<std::string, Entry, Hash, std::equal_to<>>;
  static const Entry& Refresh(Entry& entry, std::span<THTMLPart* const, kParts> parts);

  Entries entries_;
  std::deque<Pinned> pinned_;  // stable addresses
  // Builders name their variables with the same constants record after record: the entries
  // last found for a few name addresses, checked by their bytes, spare hashing the name.
  struct Recent {
    const char* data = nullptr;
    Entries::pointer entry = nullptr;
  };
  static constexpr std::size_t kRecent = 64;
  std::array<Recent, kRecent> recent_{};
};

}  // namespace dz
