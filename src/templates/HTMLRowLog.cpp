#include "templates/HTMLRowLog.h"

namespace dz {
namespace {

// A value that cannot open or close a row or a cell (a "<nobr>" wrapper is fine).
bool KeepsRowStructure(std::string_view value) {
  // Values are short: a plain loop beats a byte search per tag.
  for (std::size_t lt = 0; lt < value.size(); ++lt) {
    if (value[lt] != '<') continue;
    std::size_t name = lt + 1;
    if (name < value.size() && value[name] == '/') ++name;
    if (name < value.size() && (value[name] == 't' || value[name] == 'T')) return false;
  }
  return true;
}

}  // namespace

void THTMLRowLog::Clear(bool active) {
  active_ = active;
  usable_ = true;
  rows_ = 0;
  slots_ = 0;
  ends_.clear();
  bytes_.clear();
}

void THTMLRowLog::Add(const THTMLPart& working, const THTMLPart& pristine) {
  if (!active_ || !usable_) return;
  if (!working.FilledFrom(pristine) || (rows_ > 0 && working.SlotCount() != slots_)) {
    usable_ = false;
    return;
  }
  slots_ = working.SlotCount();
  for (std::size_t slot = 0; slot < slots_; ++slot) {
    const std::string_view value = working.EmittedValue(slot);
    if (!KeepsRowStructure(value)) {
      usable_ = false;
      return;
    }
    bytes_.append(value);
    ends_.push_back(bytes_.size());
  }
  ++rows_;
}

}  // namespace dz
