#include "templates/RepGenLine.h"

namespace dz {
namespace {

// The closing tilde of a field is looked for at most this far after the opening one.
constexpr std::size_t kMaxFieldSpan = 255;

}  // namespace

TFormLine::TFormLine(std::string text, TRepGenParams& params) : text_(std::move(text)) {
  for (std::size_t i = text_.find('~'); i != npos; i = text_.find('~', i + 1)) tildes_.push_back(i);

  fields_.resize(tildes_.size());
  for (std::size_t k = 0; k + 1 < tildes_.size(); ++k) {
    TFormField& field = fields_[k];
    field.open = tildes_[k];
    field.close = tildes_[k + 1];
    if (field.close - field.open > kMaxFieldSpan) continue;
    const std::string_view name = Name(field);
    field.kind = TFieldKind::Ordinary;
    field.end = field.close + 1;
    if (field.end < text_.size() && text_[field.end] == '@') {
      field.kind = TFieldKind::Inline;
      ++field.end;
    } else if (name == "R") {
      field.kind = TFieldKind::R;
    } else if (name == "N") {
      field.kind = TFieldKind::N;
    }
    // The next field's opening tilde is looked for from right after this field, so a value
    // never overwrites a field that touches this one.
    field.nextTilde = text_.find('~', field.end);
    field.slot = TRepGenParams::IsPageName(name) ? kPageSlot : params.SlotOf(name);
  }
}

}  // namespace dz
