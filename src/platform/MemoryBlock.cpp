#include "platform/MemoryBlock.h"

#include <cstdlib>
#include <new>

namespace dz {

TMemoryBlock::TMemoryBlock(std::size_t size) {
  if (size == 0) return;
  if (size >= kLargeSize) {
    data_ = MapLarge(size);
  } else {
    data_ = static_cast<char*>(std::malloc(size));
    if (data_ == nullptr) throw std::bad_alloc();
  }
  size_ = size;
}

void TMemoryBlock::Free() noexcept {
  if (data_ == nullptr) return;
  if (size_ >= kLargeSize)
    UnmapLarge(data_, size_);
  else
    std::free(data_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace dz
