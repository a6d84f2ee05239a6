#include "templates/HTMLRowLog.h"

#include "templates/HTMLJetFuncUnit.h"

namespace dz {
namespace {

// A value that cannot open or close a row or a cell (a "<nobr>" wrapper is fine).
bool KeepsRowStructure(std::string_view value) {
  return value.find('<') == std::string_view::npos ||
         (FindNoCase(value, "<t") == std::string_view::npos && FindNoCase(value, "</t") == std::string_view::npos);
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
