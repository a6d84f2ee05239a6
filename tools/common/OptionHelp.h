// The option list of a program's --help, the same for every tool.
#pragma once

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace dztools {

// One option: "  NAME VALUE" padded to `column`, then its help, each further line of which is
// indented to the column.
inline void WriteOptionHelp(std::ostream& out, std::string_view name, std::string_view value, std::string_view help,
                            std::size_t column) {
  std::string head = "  ";
  head.append(name);
  if (!value.empty()) head.append(" ").append(value);
  head.resize(std::max(head.size() + 1, column), ' ');
  out << head;
  for (const char c : help) {
    out << c;
    if (c == '\n') out << std::string(column, ' ');
  }
  out << "\n";
}

}  // namespace dztools
