#include "templates/HTMLParamList.h"

#include "runtime/StrUtils.h"

namespace dz {
namespace {

constexpr std::size_t kNoEquals = std::string_view::npos;

// The key under which names and lines are indexed: AnsiSameText holds exactly when the
// upper-case forms are equal.
std::string Key(std::string_view text) { return AnsiUpperCase(text); }

}  // namespace

int THTMLParamList::IndexOfName(std::string_view name) const {
  const auto found = firstByName_.find(Key(name));
  return found == firstByName_.end() ? -1 : static_cast<int>(found->second);
}

int THTMLParamList::IndexOf(std::string_view line) const {
  if (line.find('=') == kNoEquals) {
    const auto found = firstPlain_.find(Key(line));
    return found == firstPlain_.end() ? -1 : static_cast<int>(found->second);
  }
  // Only lines of the same name can be equal; the first of them usually is the one.
  const std::string_view name = line.substr(0, line.find('='));
  for (int i = IndexOfName(name); i >= 0 && static_cast<std::size_t>(i) < lines_.size(); ++i)
    if (AnsiSameText(lines_[static_cast<std::size_t>(i)], line)) return i;
  return -1;
}

std::string THTMLParamList::Value(std::string_view name) const {
  const int index = IndexOfName(name);
  if (index < 0) return {};
  const std::string& line = lines_[static_cast<std::size_t>(index)];
  return line.substr(line.find('=') + 1);
}

void THTMLParamList::SetValue(std::string_view name, std::string_view value) {
  std::string line(name);
  line.push_back('=');
  line.append(value);
  const int index = IndexOfName(name);
  if (index < 0)
    Add(std::move(line));
  else
    lines_[static_cast<std::size_t>(index)] = std::move(line);
}

void THTMLParamList::Add(std::string line) {
  const std::size_t index = lines_.size();
  const std::size_t eq = line.find('=');
  if (eq == kNoEquals)
    firstPlain_.try_emplace(Key(line), index);
  else
    firstByName_.try_emplace(Key(std::string_view(line).substr(0, eq)), index);
  lines_.push_back(std::move(line));
}

void THTMLParamList::Clear() {
  lines_.clear();
  firstByName_.clear();
  firstPlain_.clear();
}

}  // namespace dz
