#include "reports/LikePatterns.h"

#include "db/Query.h"
#include "runtime/StrUtils.h"

namespace dz {

bool IsPatternLine(std::string_view line) { return line.find_first_of("?_*%") != std::string_view::npos; }

std::string LikePattern(std::string_view line) {
  std::string pattern;
  pattern.reserve(line.size() + 4);
  for (const char c : line) {
    switch (c) {
      case '*':
        pattern += '%';
        break;
      case '?':
        pattern += '_';
        break;
      case '\\':
        pattern += '\\';
        pattern += c;
        break;
      default:
        pattern += c;
    }
  }
  return pattern;
}

TPatternCondition PatternCondition(std::string_view column, std::string_view paramPrefix, std::string_view lines) {
  TPatternCondition condition;
  const std::vector<std::string_view> split = SplitLines(lines);
  if (split.empty() || lines == "*") {
    // Every row that has a value, as LIKE '%' selects them.
    condition.Text.append("(").append(column).append(" LIKE '%')");
    return condition;
  }
  std::string text;
  for (const std::string_view line : split) {
    std::string name = std::string(paramPrefix) + std::to_string(condition.Names.size());
    if (!text.empty()) text.append(" or ");
    text.append("(").append(column);
    if (IsPatternLine(line)) {
      text += " LIKE :" + name + " ESCAPE '\\')";
      condition.Values.push_back(LikePattern(line));
    } else {
      text += " = :" + name + ")";
      condition.Values.emplace_back(line);
    }
    condition.Names.push_back(std::move(name));
  }
  condition.Text.append("(").append(text).append(")");
  return condition;
}

void BindPatternCondition(TQuery& query, const TPatternCondition& condition) {
  for (std::size_t i = 0; i < condition.Names.size(); ++i)
    query.ParamByName(condition.Names[i]).SetAsString(condition.Values[i]);
}

}  // namespace dz
