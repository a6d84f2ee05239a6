// A form line prepared for field substitution.
//
// Fields are found once, when the form is read: the substitution of a line then depends only
// on the lengths of the values, so printing a line is a single pass of appends.
//
// Substitution rules (positions in the remaining form line, which is always a suffix of the
// form line): the first "~" and the next "~" within 255 characters make a field; without them
// the rest of the line is text. The text before the field is copied, then the value:
//   - "~Name~@" (inline): the value as it is; the field is consumed;
//   - "~R~", "~N~": the value padded with blanks to 1 or 2 characters; the field is consumed
//     and the following text moves with the value;
//   - any other field: the value padded to the field's span (name + 2); a longer value
//     overwrites what follows, up to (not including) the next "~" after the field or the
//     line's last character, and pushes the rest right.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "templates/RepGenParams.h"

namespace dz {

// None: the tilde has no closing one within reach, and the rest of the line is text.
enum class TFieldKind : std::uint8_t { None, Ordinary, Inline, R, N };

struct TFormField {
  std::size_t open = 0;       // index of the opening "~"
  std::size_t close = 0;      // index of the closing "~"
  std::size_t end = 0;        // index after the field ("@" included for inline fields)
  std::size_t nextTilde = 0;  // first "~" at or after `end`, or npos
  TFieldKind kind = TFieldKind::None;
  std::size_t slot = 0;  // value slot of the name, or kPageSlot
};

class TFormLine {
 public:
  static constexpr std::size_t npos = std::string::npos;
  // The slot of fields named "PAGE": the page number.
  static constexpr std::size_t kPageSlot = TRepGenParams::npos;

  // Finds the fields of `text` and resolves their names to slots of `params`.
  TFormLine(std::string text, TRepGenParams& params);

  const std::string& Text() const { return text_; }
  std::string_view Name(const TFormField& field) const {
    return std::string_view(text_).substr(field.open + 1, field.close - field.open - 1);
  }

  // Appends the line with its fields replaced to `out`. `valueOf(field)` gives the value of a
  // field as a const std::string& that stays valid until its next call.
  template <class ValueOf>
  void Substitute(std::string& out, ValueOf&& valueOf) const;

  // Calls visit(field) for each field the substitution meets, in order; the last one is of kind
  // None when the line ends with a tilde that closes no field. Which fields are met does not
  // depend on the values: each field's successor is the first tilde after it.
  template <class Visit>
  void ForEachField(Visit&& visit) const {
    for (std::size_t k = 0; k < tildes_.size();) {
      const TFormField& field = fields_[k];
      visit(field);
      if (field.kind == TFieldKind::None) return;
      while (k < tildes_.size() && tildes_[k] < field.end) ++k;
    }
  }

 private:
  std::string text_;
  std::vector<std::size_t> tildes_;
  std::vector<TFormField> fields_;  // fields_[k]: the field opened by tildes_[k]
};

template <class ValueOf>
void TFormLine::Substitute(std::string& out, ValueOf&& valueOf) const {
  std::size_t offset = 0;  // start of the remaining form line
  std::size_t k = 0;       // first tilde that may be at or after `offset`
  // Every step moves `offset` past the field's opening tilde, so the loop ends.
  for (;;) {
    while (k < tildes_.size() && tildes_[k] < offset) ++k;
    if (k >= tildes_.size() || fields_[k].kind == TFieldKind::None) break;
    const TFormField& field = fields_[k];
    out.append(text_.data() + offset, field.open - offset);
    const std::string& value = valueOf(field);
    out.append(value);

    std::size_t width = value.size();
    switch (field.kind) {
      case TFieldKind::Inline:
        width = field.end - field.open;
        break;
      case TFieldKind::R:
      case TFieldKind::N: {
        const std::size_t minimum = field.kind == TFieldKind::R ? 1 : 2;
        if (value.size() < minimum) out.append(minimum - value.size(), ' ');
        offset = field.end;
        continue;
      }
      case TFieldKind::None:
      case TFieldKind::Ordinary:
        width = std::max(value.size(), field.close - field.open + 1);
        out.append(width - value.size(), ' ');
        break;
    }
    const std::size_t stop = field.nextTilde != npos ? field.nextTilde : std::max(text_.size() - 1, field.end);
    offset = std::min({stop, field.open + width, text_.size()});
  }
  out.append(text_.data() + offset, text_.size() - offset);
}

}  // namespace dz
