#include "templates/HTMLPart.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <optional>

#include "templates/HTMLJetFuncUnit.h"

namespace dz {

struct THTMLPart::Pieces {
  struct Slot {
    std::string raw;        // the directive as written, "&lt;#" to "&gt;"
    std::string body;       // between them, as written
    std::string lowerBody;  // the same compared without regard to case
    std::size_t bit = 0;    // KeyBit(lowerBody): most slots of another name differ in it
  };
  std::vector<std::string> literals;  // one more than the slots: literal, slot, literal, ...
  std::size_t literalBytes = 0;       // their sizes summed
  std::vector<Slot> slots;
  bool hasFunctionSlots = false;  // a slot "&lt;#Name(Format)&gt;"
  std::uint64_t serial = 0;       // FormSerial
};

namespace {

// Serials of prepared forms, never reused: a remembered lookup cannot match a later form that
// happens to be allocated where an earlier one was.
// Serial 1 stands for any part without directives: it has no slot of any name.
constexpr std::uint64_t kNoDirectiveSerial = 1;
std::atomic<std::uint64_t> lastFormSerial{kNoDirectiveSerial};

// The beginnings and endings of "&lt;#" that text next to a slot or a value must not have:
// joined with its neighbour it could spell a directive the plain text would then hold.
constexpr std::array<std::string_view, 4> kOpenPrefixes = {"&", "&l", "&lt", "&lt;"};
constexpr std::array<std::string_view, 4> kOpenSuffixes = {"#", ";#", "t;#", "lt;#"};

bool EndsWithOpenPrefix(std::string_view text) {
  for (std::string_view prefix : kOpenPrefixes)
    if (text.size() >= prefix.size() && MatchesAtNoCase(text, text.size() - prefix.size(), prefix)) return true;
  return false;
}

bool StartsWithOpenSuffix(std::string_view text) {
  for (std::string_view suffix : kOpenSuffixes)
    if (MatchesAtNoCase(text, 0, suffix)) return true;
  return false;
}

// A variable name that can only match whole slots.
bool IsPlainName(std::string_view name) { return name.find('&') == std::string_view::npos; }

// The lower-case name that slots of a plain `name` are matched with. Its key is that name
// unless the name was cut at "(" or "^", so the key serves without lowering the name again.
std::string_view LowerSlotName(std::string_view key, std::string_view name, std::string& storage) {
  if (std::none_of(name.begin(), name.end(), [](char c) { return c == '(' || c == '^'; })) return key;
  storage = LowerName(name);
  return storage;
}

// The order of a part's keys: by length, then by bytes. Most comparisons of a search are
// then decided by the lengths alone.
constexpr auto ShorterFirst = [](std::string_view a, std::string_view b) {
  return a.size() != b.size() ? a.size() < b.size() : a < b;
};

}  // namespace

bool THTMLPart::IsInertValue(std::string_view value) {
  // Every piece of "&lt;#" that could join a neighbour holds "&" or "#".
  if (LacksDirectiveCharacters(value)) return true;
  return FindNoCase(value, kDirectiveOpen) == std::string_view::npos && !EndsWithOpenPrefix(value) &&
         !StartsWithOpenSuffix(value);
}

THTMLPart::THTMLPart(const THTMLPart& other) { *this = other; }

THTMLPart& THTMLPart::operator=(const THTMLPart& other) {
  if (this == &other) return *this;
  keys_ = other.keys_;
  keyMask_ = other.keyMask_;
  pieces_ = other.pieces_;
  values_ = other.values_;
  valueBytes_ = other.valueBytes_;
  setCount_ = other.setCount_;
  if (pieces_ == nullptr) {
    text_ = other.text_;
    textCurrent_ = true;
  } else {
    textCurrent_ = false;  // rendered when asked for: a detail row is restored per record
  }
  SetFormSerial(other.formSerial_);
  return *this;
}

void THTMLPart::RestoreFrom(const THTMLPart& pristine) {
  if (this == &pristine) return;
  if (pieces_ == nullptr || pieces_ != pristine.pieces_ || pristine.setCount_ != 0) {
    *this = pristine;
    return;
  }
  // Filling slots leaves the keys as they are: most records have nothing to copy back.
  if (keys_ != pristine.keys_) {
    keys_ = pristine.keys_;
    keyMask_ = pristine.keyMask_;
  }
  if (setCount_ != 0) {
    std::fill(values_.begin(), values_.end(), ValueRef{});
    valueBytes_.clear();
    setCount_ = 0;
  }
  textCurrent_ = false;
}

const std::string& THTMLPart::Text() const {
  if (!textCurrent_) {
    text_.clear();
    for (std::size_t i = 0; i < pieces_->slots.size(); ++i) {
      text_.append(pieces_->literals[i]);
      if (IsSet(i))
        text_.append(ValueOf(i));
      else
        text_.append(pieces_->slots[i].raw);
    }
    text_.append(pieces_->literals.back());
    textCurrent_ = true;
  }
  return text_;
}

void THTMLPart::Assign(std::string text) {
  text_ = std::move(text);
  textCurrent_ = true;
  Rescan();
  Prepare();
}

std::size_t THTMLPart::KeyBit(std::string_view key) {
  std::uint64_t hash = 0xcbf29ce484222325ull;  // FNV-1a
  for (const char c : key) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
  return static_cast<std::size_t>(hash ^ (hash >> 32)) % kKeyMaskBits;
}

bool THTMLPart::MayHold(std::string_view key) const { return MayHold(key, KeyBit(key)); }

bool THTMLPart::MayHold(std::string_view key, std::size_t bit) const {
  // Most parts hold none of a row's variables: the mask answers for them at once.
  if (keys_ == nullptr || (keyMask_[bit / 64] & (std::uint64_t{1} << (bit % 64))) == 0) return false;
  return HoldsKey(key);
}

bool THTMLPart::HoldsKey(std::string_view key) const {
  return keys_ != nullptr && std::binary_search(keys_->begin(), keys_->end(), key, ShorterFirst);
}

void THTMLPart::Rescan() {
  const std::string& text = Text();
  std::vector<std::string> keys;
  for (std::size_t pos = FindNoCase(text, kDirectiveOpen); pos != std::string::npos;
       pos = FindNoCase(text, kDirectiveOpen, pos + 1)) {
    const std::size_t start = pos + kDirectiveOpen.size();
    std::size_t end = text.find_first_of("&(^", start);
    if (end == std::string::npos) end = text.size();
    keys.push_back(LowerName(std::string_view(text).substr(start, end - start)));
  }
  keyMask_ = {};
  if (keys.empty()) {
    keys_.reset();
    UpdateFormSerial();
    return;
  }
  std::sort(keys.begin(), keys.end(), ShorterFirst);
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  for (const std::string& key : keys) {
    const std::size_t bit = KeyBit(key);
    keyMask_[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }
  keys_ = std::make_shared<const std::vector<std::string>>(std::move(keys));
  UpdateFormSerial();
}

void THTMLPart::Prepare() {
  pieces_.reset();
  values_.clear();
  valueBytes_.clear();
  setCount_ = 0;
  UpdateFormSerial();
  if (keys_ == nullptr) return;  // nothing to fill
  auto pieces = std::make_shared<Pieces>();
  std::size_t copied = 0;
  for (std::size_t open = FindNoCase(text_, kDirectiveOpen); open != std::string::npos;) {
    const std::size_t bodyStart = open + kDirectiveOpen.size();
    const std::size_t close = FindNoCase(text_, kDirectiveClose, bodyStart);
    const std::size_t next = FindNoCase(text_, kDirectiveOpen, bodyStart);
    // An unterminated directive, or one whose "(" is not closed at its end, is matched by the
    // text operations across its neighbours: such a part stays plain text.
    if (close == std::string::npos || (next != std::string::npos && next < close)) return;
    const std::string_view body = std::string_view(text_).substr(bodyStart, close - bodyStart);
    if (body.find('(') != std::string_view::npos && body.back() != ')') return;
    const std::size_t end = close + kDirectiveClose.size();
    pieces->literals.emplace_back(text_, copied, open - copied);
    std::string lowerBody = LowerName(body);
    const std::size_t bit = KeyBit(lowerBody);
    pieces->slots.push_back({text_.substr(open, end - open), std::string(body), std::move(lowerBody), bit});
    pieces->hasFunctionSlots = pieces->hasFunctionSlots || body.find('(') != std::string_view::npos;
    copied = end;
    open = next;
  }
  pieces->literals.emplace_back(text_, copied, std::string::npos);
  for (std::size_t i = 0; i < pieces->slots.size(); ++i)
    if (EndsWithOpenPrefix(pieces->literals[i]) || StartsWithOpenSuffix(pieces->literals[i + 1])) return;
  values_.assign(pieces->slots.size(), ValueRef{});
  for (const std::string& literal : pieces->literals) pieces->literalBytes += literal.size();
  pieces->serial = ++lastFormSerial;
  pieces_ = std::move(pieces);
  UpdateFormSerial();
}

void THTMLPart::MakeText() {
  if (pieces_ == nullptr) return;
  Text();
  pieces_.reset();
  values_.clear();
  valueBytes_.clear();
  setCount_ = 0;
  UpdateFormSerial();
}

void THTMLPart::SetSlot(std::size_t slot, std::string_view value) {
  values_[slot] = ValueRef{valueBytes_.size(), value.size()};
  valueBytes_.append(value);
  ++setCount_;
}

bool THTMLPart::ReplaceVariable(std::string_view key, std::string_view name, const std::function<std::string()>& value,
                                EditResult result) {
  // Without a key the text holds no directive to replace; the caller has asked MayHold.
  if (keys_ == nullptr) return false;
  std::optional<std::string> computed;
  if (pieces_ != nullptr && IsPlainName(name)) {
    std::string storage;
    const std::string_view lower = LowerSlotName(key, name, storage);
    const std::size_t bit = KeyBit(lower);
    const std::size_t first = FirstUnsetSlot(lower, bit, 0);
    if (first == kNoSlot) return false;
    computed = value();
    if (result != EditResult::ChangedWithDirectives && IsInertValue(*computed)) {
      FillSlots(lower, bit, first, *computed);
      return true;
    }
  }
  MakeText();
  const bool changed =
      dz::ReplaceVariable(text_, name, computed ? std::function<std::string()>([&] { return *computed; }) : value);
  if (changed && result == EditResult::ChangedWithDirectives) Rescan();
  return changed;
}

bool THTMLPart::ReplaceVariable(std::string_view key, std::string_view name, std::string_view value, bool inert,
                                EditResult result) {
  // Without a key the text holds no directive to replace; the caller has asked MayHold.
  if (keys_ == nullptr) return false;
  if (pieces_ != nullptr && IsPlainName(name) && inert && result != EditResult::ChangedWithDirectives) {
    std::string storage;
    const std::string_view lower = LowerSlotName(key, name, storage);
    const std::size_t bit = KeyBit(lower);
    const std::size_t first = FirstUnsetSlot(lower, bit, 0);
    if (first == kNoSlot) return false;
    FillSlots(lower, bit, first, value);
    return true;
  }
  return ReplaceVariable(key, name, std::function<std::string()>([value] { return std::string(value); }), result);
}

std::size_t THTMLPart::FirstUnsetSlot(std::string_view lowerName, std::size_t bit, std::size_t from) const {
  const std::vector<Pieces::Slot>& slots = pieces_->slots;
  for (std::size_t i = from; i < slots.size(); ++i)
    if (slots[i].bit == bit && !IsSet(i) && slots[i].lowerBody == lowerName) return i;
  return kNoSlot;
}

void THTMLPart::FillSlots(std::string_view lowerName, std::size_t bit, std::size_t first, std::string_view value) {
  // Every slot of the name shares one copy of the value.
  const ValueRef ref{valueBytes_.size(), value.size()};
  valueBytes_.append(value);
  for (std::size_t i = first; i != kNoSlot; i = FirstUnsetSlot(lowerName, bit, i + 1)) {
    values_[i] = ref;
    ++setCount_;
  }
  textCurrent_ = false;
}

bool THTMLPart::ReplaceFunctionTokens(std::string_view /*key*/, std::string_view name,
                                      const std::function<std::string(std::string_view ownFormat)>& render) {
  // Without a key the text holds no directive to replace; the caller has asked MayHold.
  if (keys_ == nullptr) return false;
  std::vector<std::string> rendered;
  if (pieces_ != nullptr && IsPlainName(name)) {
    if (!pieces_->hasFunctionSlots) return false;
    const std::string lower = LowerName(name);
    std::vector<std::size_t> hits;
    bool inert = true;
    for (std::size_t i = 0; i < values_.size(); ++i) {
      const Pieces::Slot& slot = pieces_->slots[i];
      if (IsSet(i) || slot.lowerBody.size() < lower.size() + 2 || slot.lowerBody[lower.size()] != '(' ||
          slot.lowerBody.compare(0, lower.size(), lower) != 0)
        continue;
      hits.push_back(i);
      rendered.push_back(
          render(std::string_view(slot.body).substr(lower.size() + 1, slot.body.size() - lower.size() - 2)));
      inert = inert && IsInertValue(rendered.back());
    }
    if (hits.empty()) return false;
    if (inert) {
      for (std::size_t h = 0; h < hits.size(); ++h) SetSlot(hits[h], rendered[h]);
      textCurrent_ = false;
      return true;
    }
  }
  MakeText();
  // Tokens already rendered above are handed out in the same order, so each is rendered once.
  std::size_t next = 0;
  const bool changed = dz::ReplaceFunctionTokens(
      text_, name, [&](std::string_view own) { return next < rendered.size() ? rendered[next++] : render(own); });
  if (changed) Rescan();
  return changed;
}

void THTMLPart::AppendBlankedTo(THTMLText& out) const {
  if (pieces_ == nullptr) {
    out.AppendBlanked(text_);
    return;
  }
  // A detail row per record: its pieces go into the document in one step.
  std::size_t size = pieces_->literalBytes;
  for (const ValueRef& value : values_) size += value.offset != kUnset ? value.length : kBlank.size();
  out.AppendSized(size, [this](char* tail) {
    const std::string* literal = pieces_->literals.data();
    for (const ValueRef& value : values_) {
      tail = CopyText(tail, *literal++);
      // The refs lie within valueBytes_: no bounds to check.
      tail = CopyText(
          tail, value.offset != kUnset ? std::string_view(valueBytes_.data() + value.offset, value.length) : kBlank);
    }
    return CopyText(tail, *literal);
  });
}

bool THTMLPart::FilledFrom(const THTMLPart& pristine) const {
  return pieces_ != nullptr && pieces_ == pristine.pieces_ && pristine.setCount_ == 0;
}

std::string_view THTMLPart::EmittedValue(std::size_t slot) const { return IsSet(slot) ? ValueOf(slot) : kBlank; }

std::string_view THTMLPart::Literal(std::size_t slot) const { return pieces_->literals[slot]; }

void THTMLPart::UpdateFormSerial() {
  if (pieces_ != nullptr)
    SetFormSerial(pieces_->serial);
  else
    SetFormSerial(keys_ == nullptr ? kNoDirectiveSerial : 0);
}

void THTMLPart::SetFormSerial(std::uint64_t serial) {
  if (serial == formSerial_) return;
  formSerial_ = serial;
  formGeneration_.fetch_add(1, std::memory_order_relaxed);
}

THTMLPart::NamedSlots THTMLPart::FindNamedSlots(std::string_view lowerName) const {
  NamedSlots found;
  if (pieces_ == nullptr) return found;
  const std::vector<Pieces::Slot>& slots = pieces_->slots;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const std::string& body = slots[i].lowerBody;
    if (body == lowerName) found.plain.push_back(static_cast<std::uint32_t>(i));
    if (body.size() >= lowerName.size() + 2 && body[lowerName.size()] == '(' && body.starts_with(lowerName))
      found.function = true;
  }
  return found;
}

bool THTMLPart::FillNamedSlots(std::span<const std::uint32_t> slots, std::string_view value) {
  if (!AnyUnset(slots)) return false;
  FillNamedSlotsWith(slots, [value](std::string& bytes) { bytes.append(value); });
  return true;
}

}  // namespace dz
