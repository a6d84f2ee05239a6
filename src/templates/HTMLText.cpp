#include "templates/HTMLText.h"

#include <algorithm>

#include "platform/LargeBuffers.h"
#include "templates/HTMLJetFuncUnit.h"

namespace dz {
namespace {

// Blocks grow with the text, from a few rows to a size that holds many thousands of them:
// small documents stay small, large ones are not copied while they grow. The largest blocks
// are above any threshold at which the C allocator still serves requests from its heap, so
// each is mapped on its own and returned to the system as soon as it has been copied.
constexpr std::size_t kFirstBlock = 1024;
constexpr std::size_t kLargestBlock = std::size_t{40} << 20;
// Text shorter than this is copied rather than handed over as blocks, so that many small
// groups do not leave many half-empty blocks behind.
constexpr std::size_t kCopiedText = 4096;
// While a document is joined, the blocks the allocator kept in its heap are handed back to the
// system each time this much has been freed, so that the joined text reuses their pages
// rather than fresh ones: a heap would keep them until the whole document had been joined.
constexpr std::size_t kReleaseBatch = std::size_t{8} << 20;

}  // namespace

void THTMLText::Clear() {
  blocks_.clear();
  size_ = 0;
}

std::string& THTMLText::Tail(std::size_t size) {
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < size) {
    blocks_.emplace_back();
    std::string& block = blocks_.back();
    block.reserve(std::max(size, std::clamp(size_, kFirstBlock, kLargestBlock)));
    AdviseLargeBuffer(block.data(), block.capacity());
  }
  return blocks_.back();
}

void THTMLText::AppendToNewBlock(std::string_view text) {
  if (text.empty()) return;
  Tail(text.size()).append(text);
  size_ += text.size();
}

void THTMLText::AppendBlanked(std::string_view part) {
  if (part.empty()) return;
  // Blanking only shortens: "&nbsp;" is shorter than any directive it replaces.
  std::string& tail = Tail(part.size());
  const std::size_t before = tail.size();
  dz::AppendBlanked(tail, part);
  size_ += tail.size() - before;
}

void THTMLText::Append(THTMLText&& other) {
  if (other.size_ == 0) return;
  if (other.size_ < kCopiedText) {
    std::string& tail = Tail(other.size_);
    for (const std::string& block : other.blocks_) tail.append(block);
    size_ += other.size_;
    other.Clear();
    return;
  }
  for (std::string& block : other.blocks_)
    if (!block.empty()) blocks_.push_back(std::move(block));
  size_ += other.size_;
  other.Clear();
}

std::string THTMLText::Joined() const {
  std::string out;
  out.reserve(size_);
  for (const std::string& block : blocks_) out.append(block);
  return out;
}

void THTMLText::MoveInto(std::string& out) {
  out.reserve(out.size() + size_);
  AdviseLargeBuffer(out.data(), out.capacity());
  std::size_t released = 0;
  for (std::string& block : blocks_) {
    out.append(block);
    released += block.capacity();
    std::string().swap(block);
    if (released >= kReleaseBatch) {
      ReleaseFreeMemory();
      released = 0;
    }
  }
  Clear();
}

}  // namespace dz
