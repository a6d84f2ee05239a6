#include "templates/HTMLText.h"

#include <algorithm>

#include "platform/LargeBuffers.h"
#include "templates/HTMLJetFuncUnit.h"

namespace dz {
namespace {

// Blocks grow with the text, from a few rows to a size that holds many thousands of them:
// small documents stay small, large ones are not copied while they grow. Large blocks go back
// to the system as soon as they are copied, so the joined text reuses their pages.
constexpr std::size_t kFirstBlock = 1024;
constexpr std::size_t kLargestBlock = std::size_t{32} << 20;
// Text shorter than this is copied rather than handed over as blocks, so that many small
// groups do not leave many half-empty blocks behind.
constexpr std::size_t kCopiedText = 4096;

}  // namespace

void THTMLText::Clear() {
  blocks_.clear();
  size_ = 0;
}

THTMLText::TBlock& THTMLText::Tail(std::size_t size) {
  if (blocks_.empty() || blocks_.back().Room() < size)
    blocks_.push_back(TBlock{TMemoryBlock(std::max(size, std::clamp(size_, kFirstBlock, kLargestBlock)))});
  return blocks_.back();
}

void THTMLText::AppendToNewBlock(std::string_view text) {
  if (text.empty()) return;
  Tail(text.size()).Put(text);
  size_ += text.size();
}

void THTMLText::AppendBlanked(std::string_view part) {
  if (part.empty()) return;
  // Blanking only shortens: "&nbsp;" is shorter than any directive it replaces.
  TBlock& tail = Tail(part.size());
  char* out = tail.End();
  ForEachBlankedPiece(part, [&out](std::string_view piece) { out = CopyText(out, piece); });
  const auto written = static_cast<std::size_t>(out - tail.End());
  tail.used += written;
  size_ += written;
}

void THTMLText::Append(THTMLText&& other) {
  if (other.size_ == 0) return;
  if (other.size_ < kCopiedText) {
    TBlock& tail = Tail(other.size_);
    for (const TBlock& block : other.blocks_) tail.Put(block.Text());
    size_ += other.size_;
    other.Clear();
    return;
  }
  for (TBlock& block : other.blocks_)
    if (block.used > 0) blocks_.push_back(std::move(block));
  size_ += other.size_;
  other.Clear();
}

std::string THTMLText::Joined() const {
  std::string out;
  out.reserve(size_);
  for (const TBlock& block : blocks_) out.append(block.Text());
  return out;
}

void THTMLText::MoveInto(std::string& out) {
  out.reserve(out.size() + size_);
  AdviseLargeBuffer(out.data(), out.capacity());
  for (TBlock& block : blocks_) {
    out.append(block.Text());
    block = TBlock{};
  }
  Clear();
}

}  // namespace dz
