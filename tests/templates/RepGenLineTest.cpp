#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

#include "runtime/StrUtils.h"
#include "templates/RepGenLine.h"

namespace dz {
namespace {

// Values by name for both implementations: upper-cased, cut to 15, as the store keys them.
struct Values {
  std::string Get(std::string_view name) const {
    const std::string key = AnsiUpperCase(name.substr(0, 15));
    if (key.empty()) return "";
    // A value derived from the key, its length varying with the key's first letter.
    const std::size_t length = static_cast<std::size_t>(static_cast<unsigned char>(key[0]) * 7 + seed) % 23;
    return std::string(length, static_cast<char>('a' + key.size() % 26));
  }
  unsigned seed = 0;
};

// The layout rules written out directly on the remaining form line, step by step.
std::string Reference(std::string_view line, const Values& values) {
  std::string out;
  for (int guard = 0; guard < 100000; ++guard) {
    const std::size_t p = line.find('~');
    if (p == std::string_view::npos) break;
    const std::size_t q = line.find('~', p + 1);
    if (q == std::string_view::npos || q - p > 255) break;
    const std::string_view name = line.substr(p + 1, q - p - 1);
    const std::size_t length = name.size();
    out.append(line.substr(0, p));
    const std::string value = values.Get(name);
    out.append(value);
    std::size_t width = 0;
    std::size_t after = q + 1;
    if (q + 1 < line.size() && line[q + 1] == '@') {
      width = length + 3;
      after = q + 2;
    } else if (name == "R" || name == "N") {
      const std::size_t minimum = name == "R" ? 1 : 2;
      if (value.size() < minimum) out.append(minimum - value.size(), ' ');
      line.remove_prefix(q + 1);
      continue;
    } else {
      width = std::max(value.size(), length + 2);
      out.append(width - value.size(), ' ');
    }
    const std::size_t s = line.find('~', after);
    const std::size_t keep = s != std::string_view::npos ? s : std::max(line.size() - 1, after);
    line.remove_prefix(std::min({keep, p + width, line.size()}));
  }
  out.append(line);
  return out;
}

std::string Substituted(const std::string& text, const Values& values) {
  TRepGenParams params;
  const TFormLine line(text, params);
  std::string out;
  std::string value;
  line.Substitute(out, [&](const TFormField& field) -> const std::string& {
    value = values.Get(line.Name(field));
    return value;
  });
  return out;
}

TEST(RepGenLine, RandomLinesFollowTheLayoutRules) {
  std::mt19937 random(20261212);
  const std::string alphabet = "~~~~@@RRNNabAB| x";
  for (int i = 0; i < 30000; ++i) {
    const std::size_t length = i % 100 == 0 ? 240 + random() % 300 : random() % 40;
    std::string text;
    for (std::size_t k = 0; k < length; ++k) text.push_back(alphabet[random() % alphabet.size()]);
    const Values values{static_cast<unsigned>(random() % 5)};
    ASSERT_EQ(Substituted(text, values), Reference(text, values)) << "line \"" << text << "\"";
  }
}

TEST(RepGenLine, ATildeWithoutAClosingOneInReachEndsTheFields) {
  // The tilde at 4 has its next one 301 characters on: the rest of the line is text, even
  // though "~B~" after it would be a field; the wide value of A stops at that tilde.
  const std::string text = "~A~ ~" + std::string(300, '-') + "~B~|";
  const Values values;
  const std::string out = Substituted(text, values);
  EXPECT_EQ(out, Reference(text, values));
  EXPECT_EQ(out, std::string(18, 'b') + "~" + std::string(300, '-') + "~B~|");
}

}  // namespace
}  // namespace dz
