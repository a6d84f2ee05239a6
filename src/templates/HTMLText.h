// THTMLText: a document that THTML_Jet grows by appending. The text is kept in blocks, so that
// detail rows move into their group, groups into their table and tables into the page without
// being copied again; the whole is copied once, when the report is finished.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/MemoryBlock.h"

namespace dz {

// Copies `text` to `out` and returns the end of the copy. The pieces of a row are a few bytes
// each, millions of them in a large report: up to 32 bytes they are copied in place, by two
// overlapping loads and stores of a width that fits, rather than by a call.
inline char* CopyText(char* out, std::string_view text) {
  const std::size_t n = text.size();
  const char* const in = text.data();
  const auto copyEnds = [out, in, n]<std::size_t width>() {
    char head[width];
    char tail[width];
    std::memcpy(head, in, width);
    std::memcpy(tail, in + n - width, width);
    std::memcpy(out, head, width);
    std::memcpy(out + n - width, tail, width);
  };
  if (n > 32) {
    std::memcpy(out, in, n);
  } else if (n >= 16) {
    copyEnds.operator()<16>();
  } else if (n >= 8) {
    copyEnds.operator()<8>();
  } else if (n >= 4) {
    copyEnds.operator()<4>();
  } else if (n != 0) {
    out[0] = in[0];
    out[n / 2] = in[n / 2];
    out[n - 1] = in[n - 1];
  }
  return out + n;
}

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
    if (!blocks_.empty() && blocks_.back().Room() >= text.size()) {
      blocks_.back().Put(text);
      size_ += text.size();
      return;
    }
    AppendToNewBlock(text);
  }
  // Appends `part` with every remaining directive replaced by "&nbsp;" (see AppendBlanked).
  void AppendBlanked(std::string_view part);
  // Appends `size` bytes that write(char* out) writes from `out` on, returning their end.
  template <class Write>
  void AppendSized(std::size_t size, Write&& write) {
    if (size == 0) return;
    TBlock& tail = Tail(size);
    char* const start = tail.End();
    const auto written = static_cast<std::size_t>(write(start) - start);
    tail.used += written;
    size_ += written;
  }
  // Takes over the blocks of `other`, which is left empty.
  void Append(THTMLText&& other);

  // The text as one string.
  std::string Joined() const;
  // Appends the text to `out` and leaves this empty, freeing each block once it is copied,
  // so that the document and its blocks are not held in full at the same time.
  void MoveInto(std::string& out);

 private:
  struct TBlock {
    TMemoryBlock memory;
    std::size_t used = 0;

    char* End() const { return memory.Data() + used; }
    std::size_t Room() const { return memory.Size() - used; }
    std::string_view Text() const { return {memory.Data(), used}; }
    void Put(std::string_view text) {
      CopyText(End(), text);
      used += text.size();
    }
  };

  // Room for `size` more bytes in the last block.
  TBlock& Tail(std::size_t size);
  void AppendToNewBlock(std::string_view text);

  std::vector<TBlock> blocks_;
  std::size_t size_ = 0;
};

}  // namespace dz
