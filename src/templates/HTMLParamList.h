// A list of "Name=Value" lines, names compared without regard to case, as the HTML engine keeps
// its template options (ParamRep). Lines keep the order in which they were first added; lookups
// by name and by plain line go through an index, so a template with many options is read in
// linear time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dz {

class THTMLParamList {
 public:
  // The value of the first line named `name`; empty when there is none.
  std::string Value(std::string_view name) const;
  // Index of the first line named `name` (a line holding "="), or -1.
  int IndexOfName(std::string_view name) const;
  // Index of the first line equal to `line` (without regard to case), or -1.
  int IndexOf(std::string_view line) const;

  // Sets the value of `name`, replacing its first line in place or appending "name=value".
  void SetValue(std::string_view name, std::string_view value);
  // Appends a line as it is.
  void Add(std::string line);
  void Clear();

  std::size_t Count() const { return lines_.size(); }
  const std::string& operator[](std::size_t index) const { return lines_.at(index); }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  // Upper-cased name -> index of the first line with that name (lines holding "=").
  std::unordered_map<std::string, std::size_t> firstByName_;
  // Upper-cased line -> index of its first occurrence (lines without "=", which SetValue never
  // rewrites; a line holding "=" is looked up by its name first).
  std::unordered_map<std::string, std::size_t> firstPlain_;
};

}  // namespace dz
