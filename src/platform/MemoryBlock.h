// Raw memory for the library's growing buffers (document blocks, cached rows). A small block
// comes from the C allocator. A large one is taken from the system directly: whole huge pages
// on a huge-page boundary, with the advice to back them by huge pages given before anything
// touches them; and it goes back to the system when freed, so that the next large block reuses
// its pages. Faulting in hundreds of megabytes a small page at a time is costly.
#pragma once

#include <cstddef>
#include <utility>

namespace dz {

class TMemoryBlock {
 public:
  // Blocks of this size and more are of the large kind: a huge page at least.
  static constexpr std::size_t kLargeSize = std::size_t{1} << 20;

  TMemoryBlock() noexcept = default;
  // At least `size` bytes, not initialized. Throws std::bad_alloc when there is no memory.
  explicit TMemoryBlock(std::size_t size);
  ~TMemoryBlock() { Free(); }
  TMemoryBlock(TMemoryBlock&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
  TMemoryBlock& operator=(TMemoryBlock&& other) noexcept {
    TMemoryBlock taken(std::move(other));
    std::swap(data_, taken.data_);
    std::swap(size_, taken.size_);
    return *this;
  }
  TMemoryBlock(const TMemoryBlock&) = delete;
  TMemoryBlock& operator=(const TMemoryBlock&) = delete;

  char* Data() const noexcept { return data_; }
  // The bytes the block holds: at least the size asked for.
  std::size_t Size() const noexcept { return size_; }

 private:
  // From the system: the size rounded up to what it hands out. Throws std::bad_alloc.
  static char* MapLarge(std::size_t& size);
  static void UnmapLarge(char* data, std::size_t size) noexcept;
  void Free() noexcept;

  char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace dz
