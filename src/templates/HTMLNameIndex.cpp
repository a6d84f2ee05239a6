/*
 * Records, for each variable name, where its slots lie in each main part, and looks them up again
 * only when forms change. Lookup reaches a name's entry through a small cache keyed by the name's
 * address, then through the hash map, creating the entry with its lowered name if needed. Refresh
 * redoes the search only for parts whose serial moved, and rebuilds the visit mask. Pinned entries
 * live outside the map, and Clear leaves them in place.
 */
#include "templates/HTMLNameIndex.h"

#include <cstdint>

#include "templates/HTMLJetFuncUnit.h"

namespace dz {
namespace {

constexpr std::size_t kMostNames = 4096;

}  // namespace

const THTMLNameIndex::Entry& THTMLNameIndex::Lookup(std::string_view name, std::span<THTMLPart* const, kParts> parts) {
  // A cached hit needs both the same address and the same bytes, so a reused address holding other
  // text falls through to the map.
  Recent& recent = recent_[(reinterpret_cast<std::uintptr_t>(name.data()) >> 3) % kRecent];
  Entries::pointer found = recent.entry;
  if (found == nullptr || recent.data != name.data() || !EqualBytes(found->first, name)) {
    auto hit = entries_.find(name);
    if (hit == entries_.end()) {
      // Builders use a few dozen names; names made from data must not grow the index without bound.
      if (entries_.size() >= kMostNames) Clear();
      hit = entries_.emplace(std::string(name), Entry{}).first;
      hit->second.lowerName = LowerName(name);
    }
    // Map elements keep their addresses across rehashing, so the cached pointer stays valid until
    // Clear, which also empties recent_.
    found = &*hit;
    recent = {name.data(), found};
  }
  return Refresh(found->second, parts);
}

THTMLNameIndex::Pinned& THTMLNameIndex::Pin(std::string_view name) {
  Pinned& pinned = pinned_.emplace_back(Pinned{std::string(name), Entry{}});
  pinned.entry.lowerName = LowerName(name);
  pinned.indexable = Indexable(name);
  return pinned;
}

const THTMLNameIndex::Entry& THTMLNameIndex::Refresh(Entry& entry, std::span<THTMLPart* const, kParts> parts) {
  const std::uint64_t generation = THTMLPart::FormGeneration();
  // With the generation unchanged, no form has changed since the last check, so the parts are not
  // examined.
  if (entry.generation == generation) return entry;
  entry.generation = generation;
  for (std::size_t i = 0; i < kParts; ++i) {
    const std::uint64_t serial = parts[i]->FormSerial();
    // An unchanged serial means the part holds the same form, so its slots found earlier still
    // hold.
    if (serial == entry.serial[i]) continue;
    entry.serial[i] = serial;
    entry.slots[i] = parts[i]->FindNamedSlots(entry.lowerName);
  }
  entry.visit = 0;
  // Example: with part 0 plain (serial 0) and only part 3 holding a slot, visit = 0b1001 = 9.
  for (std::size_t i = 0; i < kParts; ++i)
    if (entry.serial[i] == 0 || entry.Holds(i)) entry.visit |= static_cast<std::uint16_t>(1u << i);
  return entry;
}

void THTMLNameIndex::Clear() {
  entries_.clear();
  recent_.fill({});
}

}  // namespace dz
