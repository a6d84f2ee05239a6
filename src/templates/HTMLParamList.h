// A list of "Name=Value" lines, names compared without regard to case, as the HTML engine keeps
// its template options (ParamRep).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

class THTMLParamList {
 public:
  // The value of the first line named `name`; empty when there is none.
  std::string Value(std::string_view name) const;
  // Index of the first line named `name`, or -1.
  int IndexOfName(std::string_view name) const;
  // Index of the line equal to `line` (without regard to case), or -1.
  int IndexOf(std::string_view line) const;

  // Sets the value of `name`, replacing its first line or appending "name=value".
  void SetValue(std::string_view name, std::string_view value);
  // Appends a line as it is.
  void Add(std::string line);
  void Clear();

  std::size_t Count() const { return lines_.size(); }
  const std::string& operator[](std::size_t index) const { return lines_.at(index); }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace dz
