// THTMLPart: one part of a split HTML template, as THTML_Jet fills it.
//
// A part whose directives are all well formed is kept prepared: literal pieces between
// variable slots, each slot holding the directive it stands for and, once set, its value.
// Setting a variable then fills slots instead of searching and rebuilding the text, and a
// detail row is appended piece by piece. Any edit the prepared form cannot mirror exactly
// (a value that may form a directive with its neighbours, a free edit of the text) turns
// the part into plain text first; the results are the same either way.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "templates/HTMLText.h"

namespace dz {

class THTMLPart {
 public:
  // What an edit did to the text.
  enum class EditResult { Unchanged, Changed, ChangedWithDirectives };

  THTMLPart() = default;
  THTMLPart(const THTMLPart& other);
  THTMLPart& operator=(const THTMLPart& other);

  // The text as it stands, unset directives included.
  const std::string& Text() const;
  void Assign(std::string text);
  // Whether the part may hold a directive of base name `key` (lower case, cut at "(" or "^").
  // A superset: set variables may still be listed.
  bool MayHold(std::string_view key) const;

  // Every "&lt;#name&gt;" becomes value(), called once and only when such a token is present;
  // `result` is what the replacement did when it happened (ChangedWithDirectives when the
  // value may bring a directive). Returns whether something changed.
  bool ReplaceVariable(std::string_view key, std::string_view name, const std::function<std::string()>& value,
                       EditResult result);
  // Every "&lt;#name(format)&gt;", in order of position, becomes render(format).
  bool ReplaceFunctionTokens(std::string_view key, std::string_view name,
                             const std::function<std::string(std::string_view ownFormat)>& render);

  // Appends the text to `out` with every remaining directive replaced by "&nbsp;".
  void AppendBlankedTo(THTMLText& out) const;

 private:
  struct Pieces;

  void Rescan();
  void Prepare();
  // Turns the prepared form into plain text.
  void MakeText();

  // The plain text; when prepared, a rendering made on demand.
  mutable std::string text_;
  mutable bool textCurrent_ = true;
  std::shared_ptr<const std::vector<std::string>> keys_;  // sorted; null when empty
  // The prepared form: pieces shared with every copy, and the value of each slot once set.
  std::shared_ptr<const Pieces> pieces_;
  std::vector<std::optional<std::string>> values_;
};

// A part with the pristine copy it is restored from.
struct THTMLWorkingPart {
  THTMLPart working;
  THTMLPart pristine;
  void Restore() { working = pristine; }
  void Fix() { pristine = working; }
};

}  // namespace dz
