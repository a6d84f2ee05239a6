#include "templates/HTMLNameIndex.h"

#include "templates/HTMLJetFuncUnit.h"

namespace dz {
namespace {

constexpr std::size_t kMostNames = 4096;

}  // namespace

const THTMLNameIndex::Entry& THTMLNameIndex::Lookup(std::string_view name, std::span<THTMLPart* const, kParts> parts) {
  auto found = entries_.find(name);
  if (found == entries_.end()) {
    // Builders use a few dozen names; names made from data must not grow the index without bound.
    if (entries_.size() >= kMostNames) entries_.clear();
    found = entries_.emplace(std::string(name), Entry{}).first;
    found->second.lowerName = LowerName(name);
  }
  Entry& entry = found->second;
  for (std::size_t i = 0; i < kParts; ++i) {
    const std::uint64_t serial = parts[i]->FormSerial();
    if (serial == entry.serial[i]) continue;
    entry.serial[i] = serial;
    entry.slots[i] = parts[i]->FindNamedSlots(entry.lowerName);
  }
  return entry;
}

}  // namespace dz
