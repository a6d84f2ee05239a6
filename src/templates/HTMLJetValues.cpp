// The value operations of THTML_Jet: variables, numbers, dates and totals.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <span>

#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"
#include "runtime/StrUtils.h"
#include "templates/HTMLJet.h"
#include "templates/HTMLJetFuncUnit.h"
#include "templates/HTMLRowLog.h"
#include "templates/RepFormatSettings.h"

namespace dz {
namespace {

// The name up to "&", "(" or "^", lowered. Found by hand: find_first_of searches its set
// once per character of the name.
std::string PartKey(std::string_view name) {
  const auto cut = std::find_if(name.begin(), name.end(), [](char c) { return c == '&' || c == '(' || c == '^'; });
  return LowerName(name.substr(0, static_cast<std::size_t>(cut - name.begin())));
}

using EditResult = THTMLPart::EditResult;

// Whether inserting `text` may bring a directive into a part.
bool MayHoldDirective(std::string_view text) {
  return HoldsChar(text, '&') && FindNoCase(text, kDirectiveOpen) != std::string_view::npos;
}

std::string FormatNumber(std::string_view format, double value) { return Format(format, {value}, RepFormatSettings()); }

// THTMLPart::FillNamedSlots, written out here: it runs for every value set by variable.
void FillSlots(THTMLPart& part, std::span<const std::uint32_t> slots, std::string_view value) {
  if (part.AnyUnset(slots)) part.FillNamedSlotsWith(slots, [value](std::string& bytes) { bytes.append(value); });
}

// EqualBytes for the formats of a record's numbers, most of them 4 to 8 bytes: two words each.
bool SameFormat(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size() || n < 4 || n > 8) return EqualBytes(a, b);
  const auto word = [n](std::string_view text) {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    std::memcpy(&low, text.data(), 4);
    std::memcpy(&high, text.data() + n - 4, 4);
    return low | std::uint64_t{high} << 32;
  };
  return word(a) == word(b);
}

// THTMLPart::LacksDirectiveCharacters for the formats and values set per record, most of them
// 4 to 8 bytes: read as one word (two overlapping halves), each byte compared with "&" and "#"
// at once.
bool LacksDirectiveBytes(std::string_view text) {
  const std::size_t n = text.size();
  if (n < 4 || n > 8) return THTMLPart::LacksDirectiveCharacters(text);
  std::uint32_t low = 0;
  std::uint32_t high = 0;
  std::memcpy(&low, text.data(), 4);
  std::memcpy(&high, text.data() + n - 4, 4);
  const std::uint64_t word = low | std::uint64_t{high} << 32;
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  // A byte of x is zero exactly when the same byte of word is c.
  const auto zeroByte = [](std::uint64_t x) { return (x - kOnes) & ~x & (kOnes << 7); };
  return (zeroByte(word ^ (kOnes * '&')) | zeroByte(word ^ (kOnes * '#'))) == 0;
}

}  // namespace

std::string THTML_Jet::NoBr(std::string_view text) { return dz::NoBr(text); }

void THTML_Jet::SetParam(std::string_view name, std::string_view value) { SetParamAt(name, nullptr, value); }

void THTML_Jet::SetParam(TVariable variable, std::string_view value) {
  SetParamAt(variable.named_->pinned->name, variable.named_, value);
}

const THTMLNameIndex::Entry& THTML_Jet::EntryOf(std::string_view name, THTMLNameIndex::Pinned* pinned,
                                                std::span<THTMLPart* const, THTMLNameIndex::kParts> parts) {
  // From record to record no form changes: a pinned entry is then answered here, without a call.
  if (pinned != nullptr && pinned->entry.generation == THTMLPart::FormGeneration()) return pinned->entry;
  return pinned != nullptr ? THTMLNameIndex::Refresh(*pinned, parts) : names_.Lookup(name, parts);
}

void THTML_Jet::SetParamAt(std::string_view name, TNamed* named, std::string_view value) {
  const std::string_view text = value.empty() ? std::string_view("&nbsp;") : value;
  const bool plain = LacksDirectiveBytes(text);
  const bool directives = !plain && MayHoldDirective(text);
  const EditResult changed = directives ? EditResult::ChangedWithDirectives : EditResult::Changed;
  const bool inert = plain || (!directives && THTMLPart::IsInertValue(text));
  const auto& parts = mainParts_;
  std::string key;
  std::size_t bit = 0;
  const auto replace = [&](std::size_t i) {
    if (key.empty()) {
      key = PartKey(name);
      bit = THTMLPart::KeyBit(key);
    }
    if (parts[i]->MayHold(key, bit)) parts[i]->ReplaceVariable(key, name, text, inert, changed);
  };
  if (!inert || !(named != nullptr ? named->pinned->indexable : THTMLNameIndex::Indexable(name))) {
    for (std::size_t i = 0; i < parts.size(); ++i) replace(i);
    return;
  }
  const THTMLNameIndex::Entry& entry = EntryOf(name, named != nullptr ? named->pinned : nullptr, parts);
  THTMLNameIndex::ForEachVisited(entry, [&](std::size_t i) {
    if (entry.serial[i] != 0)
      FillSlots(*parts[i], entry.slots[i].plain, text);
    else
      replace(i);
  });
}

template <class Render, class Substitute>
void THTML_Jet::SetIndexed(std::string_view name, THTMLNameIndex::Pinned* pinned, bool formatMayHoldDirective,
                           bool renderedInert, const Render& render, const Substitute& substitute) {
  const auto& parts = mainParts_;
  if (!(pinned != nullptr ? pinned->indexable : THTMLNameIndex::Indexable(name))) {
    for (THTMLPart* part : parts) substitute(*part);
    return;
  }
  const THTMLNameIndex::Entry& entry = EntryOf(name, pinned, parts);
  // The rendering, once made: in the first part filled when it is known to be inert, so that
  // it is written once into that part and copied only into further ones.
  std::optional<std::string_view> rendered;
  bool inert = false;
  THTMLNameIndex::ForEachVisited(entry, [&](std::size_t i) {
    const THTMLPart::NamedSlots& slots = entry.slots[i];
    if (entry.serial[i] == 0 || slots.function || formatMayHoldDirective) {
      substitute(*parts[i]);
      return;
    }
    if (!parts[i]->AnyUnset(slots.plain)) return;
    if (!rendered && renderedInert) {
      rendered = parts[i]->FillNamedSlotsWith(slots.plain, render);
      inert = true;
      return;
    }
    if (!rendered) {
      rendered_.clear();
      render(rendered_);
      rendered = rendered_;
      inert = THTMLPart::IsInertValue(rendered_);
    }
    if (inert)
      FillSlots(*parts[i], slots.plain, *rendered);
    else
      substitute(*parts[i]);
  });
}

// The renderings are built once per call, not per part: most parts do not hold the variable.
void THTML_Jet::SubstituteNumber(std::span<THTMLPart* const> parts, std::string_view name, std::string_view format,
                                 double value) {
  const bool isNaN = std::isnan(value);
  const std::string key = PartKey(name);
  // A format may carry literal text, so only what it prints can bring in a directive.
  const EditResult plainResult = MayHoldDirective(format) ? EditResult::ChangedWithDirectives : EditResult::Changed;
  const std::function<std::string()> plain = [&] {
    return isNaN ? std::string(format) : NoBr(FormatNumber(format, value));
  };
  const std::function<std::string(std::string_view)> own = [&](std::string_view ownFormat) {
    if (isNaN) return std::string(format);
    try {
      return NoBr(FormatNumber(ownFormat, value));
    } catch (const EConvertError&) {
      return NoBr(FormatNumber(format, value));
    }
  };
  const std::size_t bit = THTMLPart::KeyBit(key);
  for (THTMLPart* part : parts) {
    if (!part->MayHold(key, bit)) continue;
    part->ReplaceVariable(key, name, plain, plainResult);
    part->ReplaceFunctionTokens(key, name, own);
  }
}

void THTML_Jet::SubstituteDate(std::span<THTMLPart* const> parts, std::string_view name, std::string_view format,
                               TDateTime value) {
  const bool printsFormat = !(value >= 0);  // negative, or NaN
  const std::string key = PartKey(name);
  const EditResult plainResult = MayHoldDirective(format) ? EditResult::ChangedWithDirectives : EditResult::Changed;
  const std::function<std::string()> plain = [&] {
    if (format.empty()) return std::string();
    return printsFormat ? std::string(format) : FormatDateTime(format, value);
  };
  const std::function<std::string(std::string_view)> own = [&](std::string_view ownFormat) {
    if (value == -1 || format.empty() || std::isnan(value)) return std::string(format);
    try {
      return FormatDateTime(ownFormat, value);
    } catch (const Exception&) {
      return FormatDateTime(format, value) + "?";
    }
  };
  const std::size_t bit = THTMLPart::KeyBit(key);
  for (THTMLPart* part : parts) {
    if (!part->MayHold(key, bit)) continue;
    part->ReplaceVariable(key, name, plain, plainResult);
    part->ReplaceFunctionTokens(key, name, own);
  }
}

void THTML_Jet::AddToSum(std::string_view name, TNamed* named, std::string_view format, double value) {
  // Names differing only in case share one sum, so at most one sum matches: the exact
  // spelling, which builders repeat, is looked for before comparing without case, and first
  // in the sum after the last one added to, as builders set a row's numbers in one order.
  auto sum = nextSum_ < sums_.size() && EqualBytes(sums_[nextSum_].name, name)
                 ? sums_.begin() + static_cast<std::ptrdiff_t>(nextSum_)
                 : sums_.end();
  if (sum == sums_.end())
    sum = std::find_if(sums_.begin(), sums_.end(), [name](const RunningSum& s) { return s.name == name; });
  if (sum == sums_.end())
    sum = std::find_if(sums_.begin(), sums_.end(), [name](const RunningSum& s) { return AnsiSameText(s.name, name); });
  const std::size_t index = static_cast<std::size_t>(sum - sums_.begin());
  if (named != nullptr) {
    named->sum = index;
    named->sumEpoch = sumsEpoch_;
  }
  if (sum == sums_.end()) {
    sums_.push_back({std::string(name), value, std::string(format)});
    nextSum_ = 0;
    return;
  }
  sum->sum += value;
  if (!EqualBytes(sum->format, format)) sum->format.assign(format);
  nextSum_ = index + 1;
}

void THTML_Jet::SetNumParam(std::string_view name, std::string_view format, double value) {
  SetNumParamAt(name, nullptr, format, value, nullptr);
}

void THTML_Jet::SetNumParam(TVariable variable, std::string_view format, double value, const std::string* rendered) {
  SetNumParamAt(variable.named_->pinned->name, variable.named_, format, value, rendered);
}

void THTML_Jet::SetNumParamAt(std::string_view name, TNamed* named, std::string_view format, double value,
                              const std::string* rendered) {
  // A number prints digits, signs, exponent letters, the separators, the currency string and
  // the format's own text: without "&" or "#" among those, its text holds no piece of a
  // directive.
  // The record lives as long as the program (see RepFormatSettings.h).
  static const TFormatSettings& settings = RepFormatSettings();
  const auto plainSeparator = [](char c) { return c != '&' && c != '#'; };
  const bool plainFormat = LacksDirectiveBytes(format);
  const bool renderedInert = plainFormat && plainSeparator(settings.ThousandSeparator) &&
                             plainSeparator(settings.DecimalSeparator) &&
                             THTMLPart::LacksDirectiveCharacters(settings.CurrencyString);
  SetIndexed(
      name, named != nullptr ? named->pinned : nullptr, !plainFormat && MayHoldDirective(format), renderedInert,
      [&](std::string& text) {
        if (std::isnan(value)) {
          text.append(format);
          return;
        }
        text.append("<nobr>");
        if (rendered != nullptr)
          text.append(*rendered);
        else
          AppendFormat(text, format, {value}, settings);
        text.append("</nobr>");
      },
      [&](THTMLPart& part) {
        THTMLPart* const one = &part;
        SubstituteNumber({&one, 1}, name, format, value);
      });
  if (std::isnan(value)) return;
  // A variable's sum stays where it was found until the sums are emptied.
  if (named != nullptr && named->sumEpoch == sumsEpoch_ && named->sum < sums_.size()) {
    RunningSum& sum = sums_[named->sum];
    sum.sum += value;
    if (!SameFormat(sum.format, format)) sum.format.assign(format);
  } else {
    AddToSum(name, named, format, value);
  }
}

void THTML_Jet::SetIntParam(std::string_view name, double value) { SetNumParam(name, "%.0f", value); }

void THTML_Jet::SetDateParam(std::string_view name, std::string_view format, TDateTime value) {
  SetDateParamAt(name, nullptr, format, value, nullptr);
}

void THTML_Jet::SetDateParam(TVariable variable, std::string_view format, TDateTime value,
                             const std::string* rendered) {
  SetDateParamAt(variable.named_->pinned->name, variable.named_->pinned, format, value, rendered);
}

void THTML_Jet::SetDateParamAt(std::string_view name, THTMLNameIndex::Pinned* pinned, std::string_view format,
                               TDateTime value, const std::string* rendered) {
  SetIndexed(
      name, pinned, MayHoldDirective(format), false,
      [&](std::string& text) {
        if (format.empty()) return;
        if (!(value >= 0))
          text.append(format);
        else if (rendered != nullptr)
          text.append(*rendered);
        else
          text.append(FormatDateTime(format, value));
      },
      [&](THTMLPart& part) {
        THTMLPart* const one = &part;
        SubstituteDate({&one, 1}, name, format, value);
      });
}

void THTML_Jet::SetAllItogNumParam(std::string_view name, std::string_view format, double value) {
  THTMLPart* const part = &allItogRows_.working;
  SubstituteNumber({&part, 1}, name, format, value);
}

void THTML_Jet::SetTotalParam(THTMLPart& part, std::string_view name, std::string_view value) {
  const std::string& text = part.Text();
  std::string needle = "#";
  needle.append(name);
  const std::size_t hit = FindNoCase(text, needle);
  if (hit == std::string::npos || hit < 4) return;
  const std::size_t open = hit - 4;  // the "&lt;" before "#"
  const std::size_t after = hit + needle.size();
  if (!MatchesAtNoCase(text, open, kDirectiveOpen) || !MatchesAtNoCase(text, after, kDirectiveClose)) return;
  std::string changed = text.substr(0, open);
  changed.append(value);
  changed.append(text, after + kDirectiveClose.size(), std::string::npos);
  part.Assign(std::move(changed));
}

void THTML_Jet::SetItogParam(std::string_view name, std::string_view value) {
  SetTotalParam(itogRows_.working, name, value);
}

void THTML_Jet::SetAllItogParam(std::string_view name, std::string_view value) {
  SetTotalParam(allItogRows_.working, name, value);
}

void THTML_Jet::ApplyTotals(std::string_view defaultFormat) {
  THTMLPart* const itog = &itogRows_.working;
  for (const RunningSum& sum : sums_)
    SubstituteNumber({&itog, 1}, sum.name, sum.format.empty() ? defaultFormat : std::string_view(sum.format), sum.sum);
}

void THTML_Jet::SetListParam(std::string_view name, const std::vector<std::string>& values) {
  const std::string head = std::string(kDirectiveOpen) + std::string(name);
  // Item i replaces the first "&lt;#Name&gt;" or "&lt;#Name^k^^&gt;" left after items 0..i-1,
  // in one pass over the part: the next token is searched for after the last replacement. That
  // is where a search from the beginning finds it, unless the item could form a token itself
  // (it is not inert) or the text before the replaced token ends in a token's beginning; then
  // the pass ends there and the next one starts from the beginning of the changed text.
  const auto fill = [&](THTMLPart& part) {
    std::size_t item = 0;
    bool again = true;
    while (again && item < values.size()) {
      again = false;
      const std::string& text = part.Text();
      std::string changed;
      std::size_t copied = 0;
      std::size_t from = 0;
      while (item < values.size()) {
        std::size_t hit = FindNoCase(text, head, from);
        for (; hit != std::string::npos; hit = FindNoCase(text, head, hit + 1)) {
          const std::size_t after = hit + head.size();
          if (after < text.size() && (text[after] == '&' || text[after] == '^')) break;
        }
        if (hit == std::string::npos) break;
        const std::size_t close = FindNoCase(text, kDirectiveClose, hit + head.size());
        if (close == std::string::npos) break;
        const std::string& value = values[item++];
        changed.append(text, copied, hit - copied);
        changed.append(value);
        copied = close + kDirectiveClose.size();
        from = copied;
        const std::size_t lookBack = hit + 1 > head.size() ? hit + 1 - head.size() : 0;
        const bool openBefore =
            FindNoCase(std::string_view(text).substr(0, hit), kDirectiveOpen, lookBack) != std::string_view::npos;
        if (!THTMLPart::IsInertValue(value) || openBefore) {
          again = true;
          break;
        }
      }
      if (copied == 0) break;
      changed.append(text, copied, std::string::npos);
      part.Assign(std::move(changed));
    }
  };
  fill(repeatRows_.working);
  fill(headRows_.working);
}

}  // namespace dz
