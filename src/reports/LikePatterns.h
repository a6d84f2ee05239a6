// Lists of user patterns, one per line, as conditions of a query with bound parameters.
//
// A user writes "%" or "*" for any run of characters and "_" or "?" for any one character (the
// LIKE wildcards as typed, and their familiar spellings). Every other character of a line, the
// escape character "\" included, stands for itself: a line reaches the query only as a
// parameter value, escaped for LIKE ... ESCAPE '\', so no text of a line ever becomes SQL text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dz {

class TQuery;

// A condition over one column and the values of its parameters, in order.
struct TPatternCondition {
  std::string Text;                 // "(... )": column names, operators and ":pName" only
  std::vector<std::string> Names;   // parameter names of Text
  std::vector<std::string> Values;  // the value bound to each name
};

// Whether `line` is a pattern rather than one exact value: it holds any of "?", "_", "*", "%".
bool IsPatternLine(std::string_view line);

// The LIKE form of a pattern line for ESCAPE '\': "*" -> "%", "?" -> "_", "%" and "_" as they
// are, and "\" escaped by "\".
std::string LikePattern(std::string_view line);

// The condition over `column` for the lines of `lines` (split at CR LF, LF or CR): every row
// when `lines` is empty or exactly "*"; otherwise, per line, "column LIKE :p ESCAPE '\'" for a
// pattern line and "column = :p" for any other, joined by "or". Parameter names are
// `paramPrefix` followed by the line's index.
TPatternCondition PatternCondition(std::string_view column, std::string_view paramPrefix, std::string_view lines);

// Binds the values of `condition` as strings.
void BindPatternCondition(TQuery& query, const TPatternCondition& condition);

}  // namespace dz
