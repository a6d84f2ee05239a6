#include "templates/FormPatterns.h"

#include <array>
#include <string>
#include <utility>

#include "templates/formpatterns/FormTexts.h"

namespace dz {
namespace {

using namespace formpatterns;

// The forms in catalogue order: file name without extension, text with LF line ends.
const std::array kCatalogue = {
    std::pair{std::string_view("history"), &kHistory},
};

// The stored texts use LF; a form file ends its lines with CR LF.
std::string WithCrLf(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result;
}

}  // namespace

const std::vector<CPattern>& FormPatterns() {
  // Built once; the views point into `texts`, which lives as long as the program.
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> converted;
    converted.reserve(kCatalogue.size());
    for (const auto& [name, text] : kCatalogue) converted.push_back(WithCrLf(*text));
    return converted;
  }();
  static const std::vector<CPattern> patterns = [] {
    std::vector<CPattern> list;
    list.reserve(kCatalogue.size());
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) list.push_back({kCatalogue[i].first, texts[i]});
    return list;
  }();
  return patterns;
}

}  // namespace dz
