#include "support/QueryScript.h"

#include <sqlite3.h>

#include <cctype>
#include <memory>
#include <optional>
#include <sstream>

namespace dz::test {
namespace {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  std::istringstream in{std::string(text)};
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::string_view TrimRight(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

std::string_view TrimLeft(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  return text;
}

std::string Fill(std::string_view line, const ScriptValues& values) {
  std::string out;
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t at = line.find('@', i);
    const std::size_t close = at == std::string_view::npos ? at : line.find('@', at + 1);
    if (close == std::string_view::npos) {
      out.append(line.substr(i));
      break;
    }
    const std::string_view name = line.substr(at + 1, close - at - 1);
    const auto value = values.find(name);
    if (value == values.end()) throw std::runtime_error("no value for @" + std::string(name) + "@");
    out.append(line.substr(i, at - i)).append(value->second);
    i = close + 1;
  }
  return out;
}

// The rows of `sql` on the station, each column as text (NULL as "NULL").
std::vector<std::vector<std::string>> Rows(sqlite3* station, const std::string& sql) {
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(station, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
    throw std::runtime_error("@each query \"" + sql + "\": " + sqlite3_errmsg(station));
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
  std::vector<std::vector<std::string>> rows;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    std::vector<std::string>& row = rows.emplace_back();
    for (int i = 0; i < sqlite3_column_count(raw); ++i) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, i));
      row.emplace_back(text != nullptr ? text : "NULL");
    }
  }
  if (rc != SQLITE_DONE) throw std::runtime_error("@each query \"" + sql + "\": " + sqlite3_errmsg(station));
  return rows;
}

long RowCount(const std::string& text) {
  std::size_t used = 0;
  long rows = -1;
  try {
    rows = std::stol(text, &used);
  } catch (const std::exception&) {
  }
  if (rows < 0 || !TrimRight(std::string_view(text).substr(used)).empty())
    throw std::runtime_error("\"-- @rows\" needs a count, not \"" + text + "\"");
  return rows;
}

using Connection = std::unique_ptr<sqlite3, int (*)(sqlite3*)>;

Connection OpenDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  Connection connection(db, sqlite3_close);
  if (rc != SQLITE_OK) throw std::runtime_error("cannot open \"" + path + "\": " + sqlite3_errstr(rc));
  return connection;
}

class Expander {
 public:
  explicit Expander(sqlite3* station) : current_(station) {}

  // Expands lines [first, last) with `values`; a database chosen inside is left at the end.
  void Run(const std::vector<std::string>& lines, std::size_t first, std::size_t last, const ScriptValues& values) {
    sqlite3* const outer = current_;
    const std::string outerPath = path_;
    std::optional<Connection> own;
    for (std::size_t i = first; i < last; ++i) {
      const std::string_view line = TrimLeft(lines[i]);
      if (line.starts_with("-- @each ")) {
        const std::size_t end = MatchingEnd(lines, i, last);
        Each(lines, i, end, values);
        i = end;
      } else if (line.starts_with("-- @end")) {
        throw std::runtime_error("\"-- @end\" without \"-- @each\" at line " + std::to_string(i + 1));
      } else if (line.starts_with("-- @database ")) {
        path_ = Fill(line.substr(13), values);
        own.emplace(OpenDatabase(path_));
        current_ = own->get();
      } else if (line.starts_with("-- @rows ")) {
        rows_ = RowCount(Fill(line.substr(9), values));
      } else if (line.starts_with("--") && pending_.empty()) {
        continue;
      } else {
        if (pending_.empty() && TrimRight(line).empty()) continue;
        pending_ += Fill(lines[i], values) + "\n";
        if (const std::string_view done = TrimRight(pending_); done.ends_with(';')) {
          statements_.push_back({std::string(TrimRight(done.substr(0, done.size() - 1))), rows_, path_});
          pending_.clear();
          rows_ = -1;
        }
      }
    }
    current_ = outer;
    path_ = outerPath;
  }

  std::vector<ScriptStatement> Finish() {
    if (!TrimRight(pending_).empty()) throw std::runtime_error("a statement without its final \";\"");
    return std::move(statements_);
  }

 private:
  static std::size_t MatchingEnd(const std::vector<std::string>& lines, std::size_t open, std::size_t last) {
    int depth = 0;
    for (std::size_t i = open; i < last; ++i) {
      const std::string_view line = TrimLeft(lines[i]);
      if (line.starts_with("-- @each ")) ++depth;
      if (line.starts_with("-- @end") && --depth == 0) return i;
    }
    throw std::runtime_error("\"-- @each\" at line " + std::to_string(open + 1) + " has no \"-- @end\"");
  }

  void Each(const std::vector<std::string>& lines, std::size_t open, std::size_t end, const ScriptValues& values) {
    const std::string_view head = TrimLeft(lines[open]).substr(9);
    const std::size_t colon = head.find(':');
    if (colon == std::string_view::npos) throw std::runtime_error("\"-- @each\" without \":\": " + lines[open]);
    std::vector<std::string> names;
    std::istringstream in{std::string(head.substr(0, colon))};
    for (std::string name; in >> name;) names.push_back(name);
    for (const std::vector<std::string>& row : Rows(current_, Fill(head.substr(colon + 1), values))) {
      if (row.size() < names.size()) throw std::runtime_error("@each query gives fewer columns than names");
      ScriptValues inner = values;
      for (std::size_t c = 0; c < names.size(); ++c) inner[names[c]] = row[c];
      Run(lines, open + 1, end, inner);
    }
  }

  sqlite3* current_;
  std::string path_;
  std::vector<ScriptStatement> statements_;
  std::string pending_;
  long rows_ = -1;
};

}  // namespace

std::vector<ScriptStatement> ExpandQueryScript(std::string_view script, const ScriptValues& values, sqlite3* station) {
  const std::vector<std::string> lines = SplitLines(script);
  Expander expander(station);
  expander.Run(lines, 0, lines.size(), values);
  return expander.Finish();
}

std::string NormalizeSql(std::string_view sql) {
  std::string out;
  bool blank = false;
  char quote = 0;  // the quote of the literal or identifier being copied
  for (const char c : sql) {
    if (quote == 0 && std::isspace(static_cast<unsigned char>(c))) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
    if (quote == 0 && (c == '\'' || c == '"'))
      quote = c;
    else if (c == quote)
      quote = 0;  // a doubled quote closes and opens again
  }
  while (!out.empty() && (out.back() == ';' || out.back() == ' ')) out.pop_back();
  return out;
}

}  // namespace dz::test
