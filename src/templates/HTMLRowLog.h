// THTMLRowLog: the values of the detail rows of the current group, kept beside the rendered
// rows so that the column sums read a cell from its few pieces instead of splitting the
// group's HTML into rows and cells again.
//
// A row is logged only while the detail part is its pristine prepared form with values filled
// in, each value free of row and cell tags; then the rendered row has exactly the tag structure
// of the pristine part, and a cell of it is the pristine cell with the slots' values in place.
// Any other row makes the log unusable until it is cleared.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "templates/HTMLPart.h"

namespace dz {

class THTMLRowLog {
 public:
  // Empties the log; it records the next rows only when `active`.
  void Clear(bool active);
  // Records the values of `working`, about to be emitted as one row of the detail part.
  void Add(const THTMLPart& working, const THTMLPart& pristine);

  // Whether every row since the last Clear was recorded.
  bool Usable() const { return active_ && usable_; }
  std::size_t Rows() const { return rows_; }
  // The value row `row` emitted for slot `slot` ("&nbsp;" for an unset variable).
  std::string_view Value(std::size_t row, std::size_t slot) const {
    const THTMLPart::ValueRef& ref = refs_[row * slots_ + slot];
    if (ref.offset == THTMLPart::kUnset) return THTMLPart::kBlank;
    return std::string_view(bytes_).substr(rowStarts_[row] + ref.offset, ref.length);
  }

 private:
  bool active_ = false;
  bool usable_ = true;
  std::size_t rows_ = 0;
  std::size_t slots_ = 0;
  // Each row's values as the part holds them: its value bytes appended at rowStarts_[row], and
  // per slot where its value lies in them.
  std::vector<THTMLPart::ValueRef> refs_;
  std::vector<std::size_t> rowStarts_;
  std::string bytes_;
};

}  // namespace dz
