#include "templates/HTMLRowLog.h"

#include <cstring>

namespace dz {
namespace {

// Whether the value of `ref` in `bytes` ends in a tag's opening, "<" or "</": the text after it
// in the row would complete the tag.
bool EndsInTagOpening(std::string_view bytes, const THTMLPart::ValueRef& ref) {
  if (ref.offset == THTMLPart::kUnset || ref.length == 0) return false;
  const char* const end = bytes.data() + ref.offset + ref.length;
  return end[-1] == '<' || (end[-1] == '/' && ref.length >= 2 && end[-2] == '<');
}

// Whether no tag in `bytes`, the values of a row one after another, opens or closes a row or a
// cell (a "<nobr>" wrapper is fine).
bool KeepsRowStructure(std::string_view bytes) {
  const auto isT = [](char c) { return (c | 0x20) == 't'; };
  // Most rows' values hold no "t" at all: two library searches, many bytes at a step, tell.
  if (std::memchr(bytes.data(), 't', bytes.size()) == nullptr &&
      std::memchr(bytes.data(), 'T', bytes.size()) == nullptr)
    return true;
  const std::size_t n = bytes.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    if (bytes[i] != '<') continue;
    if (isT(bytes[i + 1]) || (bytes[i + 1] == '/' && i + 2 < n && isT(bytes[i + 2]))) return false;
  }
  return true;
}

}  // namespace

void THTMLRowLog::Clear(bool active) {
  active_ = active;
  usable_ = true;
  rows_ = 0;
  slots_ = 0;
  refs_.clear();
  rowStarts_.clear();
  bytes_.clear();
}

void THTMLRowLog::Add(const THTMLPart& working, const THTMLPart& pristine) {
  if (!active_ || !usable_) return;
  if (!working.FilledFrom(pristine) || (rows_ > 0 && working.SlotCount() != slots_)) {
    usable_ = false;
    return;
  }
  const std::string_view bytes = working.ValueBytes();
  const std::span<const THTMLPart::ValueRef> refs = working.ValueRefs();
  // Checked over all the values at once, a tag opened at the end of one value would be read
  // with the next value's first bytes: such a value is refused by itself.
  if (!KeepsRowStructure(bytes)) {
    usable_ = false;
    return;
  }
  for (const THTMLPart::ValueRef& ref : refs) {
    if (EndsInTagOpening(bytes, ref)) {
      usable_ = false;
      return;
    }
  }
  slots_ = refs.size();
  rowStarts_.push_back(bytes_.size());
  bytes_.append(bytes);
  refs_.insert(refs_.end(), refs.begin(), refs.end());
  ++rows_;
}

}  // namespace dz
