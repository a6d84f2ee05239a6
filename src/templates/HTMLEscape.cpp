#include "templates/HTMLEscape.h"

#include <algorithm>

namespace dz {
namespace {

std::string_view EntityOf(char c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    default:
      return "&quot;";
  }
}

}  // namespace

std::string HtmlText(std::string_view text) {
  const auto special = [](char c) { return c == '&' || c == '<' || c == '>' || c == '"'; };
  // Most values hold nothing to escape: the text between special characters is copied whole.
  auto run = text.begin();
  auto next = std::find_if(run, text.end(), special);
  std::string out(run, next);
  while (next != text.end()) {
    out.append(EntityOf(*next));
    run = next + 1;
    next = std::find_if(run, text.end(), special);
    out.append(run, next);
  }
  return out;
}

}  // namespace dz
