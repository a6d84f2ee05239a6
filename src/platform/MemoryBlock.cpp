#include "platform/MemoryBlock.h"

#include <cstdlib>
#include <new>

#include "platform/LargeBuffers.h"

namespace dz {

TMemoryBlock::TMemoryBlock(std::size_t size) {
  if (size == 0) return;
  if (size >= kLargeBufferSize) {
    data_ = MapLarge(size);
  } else {
    data_ = static_cast<char*>(std::malloc(size));
    if (data_ == nullptr) throw std::bad_alloc();
  }
  size_ = size;
}

void TMemoryBlock::Free() noexcept {
  if (data_ == nullptr) return;
  if (size_ >= kLargeBufferSize)
    UnmapLarge(data_, size_);
  else
    std::free(data_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace dz
