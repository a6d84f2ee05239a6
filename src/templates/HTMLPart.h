// THTMLPart: one part of a split HTML template, as THTML_Jet fills it.
//
// A part whose directives are all well formed is kept prepared: literal pieces between
// variable slots, each slot holding the directive it stands for and, once set, its value.
// Setting a variable then fills slots instead of searching and rebuilding the text, and a
// detail row is appended piece by piece. Any edit the prepared form cannot mirror exactly
// (a value that may form a directive with its neighbours, a free edit of the text) turns
// the part into plain text first; the results are the same either way.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "templates/HTMLText.h"

namespace dz {

class THTMLPart {
 public:
  // What an edit did to the text.
  enum class EditResult { Unchanged, Changed, ChangedWithDirectives };

  THTMLPart() = default;
  THTMLPart(const THTMLPart& other);
  THTMLPart& operator=(const THTMLPart& other);

  // The text as it stands, unset directives included.
  const std::string& Text() const;
  void Assign(std::string text);
  // Whether the part may hold a directive of base name `key` (lower case, cut at "(" or "^").
  // A superset: set variables may still be listed.
  bool MayHold(std::string_view key) const;
  // The same with the key's KeyBit computed once for many parts.
  bool MayHold(std::string_view key, std::size_t bit) const;
  static std::size_t KeyBit(std::string_view key);

  // The replacements below take the name's key as MayHold does, which the caller asks first:
  // they find nothing in a part that does not hold the key.
  // Every "&lt;#name&gt;" becomes value(), called once and only when such a token is present;
  // `result` is what the replacement did when it happened (ChangedWithDirectives when the
  // value may bring a directive). Returns whether something changed.
  bool ReplaceVariable(std::string_view key, std::string_view name, const std::function<std::string()>& value,
                       EditResult result);
  // The same with a value known in advance; `inert` tells that it cannot form a directive
  // (IsInertValue) and `result` what replacing it does.
  bool ReplaceVariable(std::string_view key, std::string_view name, std::string_view value, bool inert,
                       EditResult result);
  // Every "&lt;#name(format)&gt;", in order of position, becomes render(format).
  bool ReplaceFunctionTokens(std::string_view key, std::string_view name,
                             const std::function<std::string(std::string_view ownFormat)>& render);

  // Appends the text to `out` with every remaining directive replaced by "&nbsp;".
  void AppendBlankedTo(THTMLText& out) const;

  // Becomes a copy of `pristine`; when this part is `pristine` with values filled in, only the
  // values are forgotten, keeping their storage for the next record.
  void RestoreFrom(const THTMLPart& pristine);

  // Whether `value` can fill a slot without forming a directive, inside or with its neighbours.
  static bool IsInertValue(std::string_view value);
  // Whether `value` holds neither "&" nor "#", so that no piece of a directive is in it: the
  // quick answer for the short values most reports set, in one pass.
  static bool LacksDirectiveCharacters(std::string_view value) {
    for (const char c : value)
      if (c == '&' || c == '#') return false;
    return true;
  }

  // The prepared form as the column sums read it: whether this part is `pristine` with values
  // filled into its slots (and nothing else changed), and the value of each slot ("&nbsp;"
  // when unset, as the part is emitted).
  bool FilledFrom(const THTMLPart& pristine) const;
  std::size_t SlotCount() const { return values_.size(); }
  std::string_view EmittedValue(std::size_t slot) const;
  // The same for all slots at once: the values set, one after another, and where each slot's
  // value lies in them (offset kUnset: the slot emits "&nbsp;").
  struct ValueRef {
    std::size_t offset = kUnset;
    std::size_t length = 0;
  };
  static constexpr std::size_t kUnset = static_cast<std::size_t>(-1);
  static constexpr std::string_view kBlank = "&nbsp;";
  std::string_view ValueBytes() const { return valueBytes_; }
  std::span<const ValueRef> ValueRefs() const { return values_; }
  // The literal before slot `slot` (slot == SlotCount(): the literal after the last slot).
  std::string_view Literal(std::size_t slot) const;

  // Name lookups remembered across records (see THTMLNameIndex). FormSerial identifies the
  // prepared form: the same for a part and every copy restored from it, new whenever a part
  // is prepared again, 0 while the part is plain text holding directives.
  std::uint64_t FormSerial() const { return formSerial_; }
  // Changes whenever the FormSerial of any part changes: what was looked up in the forms since
  // the generation was read still holds.
  static std::uint64_t FormGeneration() { return formGeneration_.load(std::memory_order_relaxed); }
  struct NamedSlots {
    std::vector<std::uint32_t> plain;  // the slots holding "&lt;#lowerName&gt;"
    bool function = false;             // a slot holds "&lt;#lowerName(format)&gt;"
  };
  // The slots of the prepared form for a plain name (no "&"), in lower case.
  NamedSlots FindNamedSlots(std::string_view lowerName) const;
  // Whether one of `slots` still holds its directive.
  bool AnyUnset(std::span<const std::uint32_t> slots) const {
    for (const std::uint32_t slot : slots)
      if (!IsSet(slot)) return true;
    return false;
  }
  // Sets `value` into every unset slot of `slots`, as ReplaceVariable does for an inert value
  // and a plain name; false when none was unset.
  bool FillNamedSlots(std::span<const std::uint32_t> slots, std::string_view value);
  // The same with the value that write(std::string&) appends to the string it is given, written
  // in place; one of `slots` must be unset. Returns the value, valid until this part changes.
  template <class Write>
  std::string_view FillNamedSlotsWith(std::span<const std::uint32_t> slots, const Write& write) {
    // Every slot of the name shares one copy of the value.
    const std::size_t start = valueBytes_.size();
    write(valueBytes_);
    const ValueRef ref{start, valueBytes_.size() - start};
    for (const std::uint32_t slot : slots) {
      if (IsSet(slot)) continue;
      values_[slot] = ref;
      ++setCount_;
    }
    textCurrent_ = false;
    return std::string_view(valueBytes_).substr(ref.offset, ref.length);
  }

 private:
  struct Pieces;

  void Rescan();
  void Prepare();
  // Turns the prepared form into plain text.
  void MakeText();
  bool IsSet(std::size_t slot) const { return values_[slot].offset != kUnset; }
  std::string_view ValueOf(std::size_t slot) const {
    return std::string_view(valueBytes_).substr(values_[slot].offset, values_[slot].length);
  }
  void SetSlot(std::size_t slot, std::string_view value);
  static constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
  // The first unset slot at or after `from` holding "&lt;#lowerName&gt;", or kNoSlot; `bit`
  // is KeyBit(lowerName).
  std::size_t FirstUnsetSlot(std::string_view lowerName, std::size_t bit, std::size_t from) const;
  // Sets `value` into slot `first` and every later unset slot of the name.
  void FillSlots(std::string_view lowerName, std::size_t bit, std::size_t first, std::string_view value);

  // The plain text; when prepared, a rendering made on demand.
  mutable std::string text_;
  mutable bool textCurrent_ = true;
  std::shared_ptr<const std::vector<std::string>> keys_;  // shorter first, then by bytes; null when empty
  // A bit per key's KeyBit: a key whose bit is clear is not in keys_.
  static constexpr std::size_t kKeyMaskBits = 256;
  bool HoldsKey(std::string_view key) const;
  std::array<std::uint64_t, kKeyMaskBits / 64> keyMask_{};
  // The prepared form: pieces shared with every copy, and the value of each slot once set,
  // all values kept one after another in one buffer.
  std::shared_ptr<const Pieces> pieces_;
  std::vector<ValueRef> values_;
  std::string valueBytes_;
  std::size_t setCount_ = 0;
  // FormSerial, brought up to date wherever pieces_ or keys_ change.
  void UpdateFormSerial();
  void SetFormSerial(std::uint64_t serial);
  std::uint64_t formSerial_ = 1;  // a part without directives
  inline static std::atomic<std::uint64_t> formGeneration_{0};
};

// A part with the pristine copy it is restored from.
struct THTMLWorkingPart {
  THTMLPart working;
  THTMLPart pristine;
  void Restore() { working.RestoreFrom(pristine); }
  void Fix() { pristine = working; }
};

}  // namespace dz
