// THTMLText: a document that THTML_Jet grows by appending. The text is kept in blocks, so that
// detail rows move into their group, groups into their table and tables into the page without
// being copied again; the whole is copied once, when the report is finished.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

class THTMLText {
 public:
  THTMLText() = default;
  THTMLText(const THTMLText&) = delete;
  THTMLText& operator=(const THTMLText&) = delete;
  THTMLText(THTMLText&&) = default;
  THTMLText& operator=(THTMLText&&) = default;

  bool Empty() const { return size_ == 0; }
  std::size_t Size() const { return size_; }
  void Clear();

  // Inline for the common case of room in the last block: a detail row is appended a piece
  // at a time.
  void Append(std::string_view text) {
    if (!blocks_.empty() && blocks_.back().capacity() - blocks_.back().size() >= text.size()) {
      blocks_.back().append(text);
      size_ += text.size();
      return;
    }
    AppendToNewBlock(text);
  }
  // Appends `part` with every remaining directive replaced by "&nbsp;" (see AppendBlanked).
  void AppendBlanked(std::string_view part);
  // Appends `size` bytes that write(std::string&) appends to the string it is given.
  template <class Write>
  void AppendSized(std::size_t size, Write&& write) {
    if (size == 0) return;
    write(Tail(size));
    size_ += size;
  }
  // Takes over the blocks of `other`, which is left empty.
  void Append(THTMLText&& other);

  // The text as one string.
  std::string Joined() const;
  // Appends the text to `out` and leaves this empty, releasing each block once it is copied,
  // so that the document and its blocks are not held in full at the same time.
  void MoveInto(std::string& out);

 private:
  // Room for `size` more bytes in the last block.
  std::string& Tail(std::size_t size);
  void AppendToNewBlock(std::string_view text);

  std::vector<std::string> blocks_;
  std::size_t size_ = 0;
};

}  // namespace dz
