#include "templates/HTMLParamList.h"

#include "runtime/StrUtils.h"

namespace dz {
namespace {

std::string_view NameOf(std::string_view line) {
  const std::size_t eq = line.find('=');
  return eq == std::string_view::npos ? line : line.substr(0, eq);
}

}  // namespace

int THTMLParamList::IndexOfName(std::string_view name) const {
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].find('=') != std::string::npos && AnsiSameText(NameOf(lines_[i]), name)) return static_cast<int>(i);
  return -1;
}

int THTMLParamList::IndexOf(std::string_view line) const {
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (AnsiSameText(lines_[i], line)) return static_cast<int>(i);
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
    lines_.push_back(std::move(line));
  else
    lines_[static_cast<std::size_t>(index)] = std::move(line);
}

void THTMLParamList::Add(std::string line) { lines_.push_back(std::move(line)); }

void THTMLParamList::Clear() { lines_.clear(); }

}  // namespace dz
