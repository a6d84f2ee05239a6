#include "platform/MemoryBlock.h"

#include <new>

#include "platform/win32/WindowsApi.h"

namespace dz {

char* TMemoryBlock::MapLarge(std::size_t& size) {
  void* data = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (data == nullptr) throw std::bad_alloc();
  return static_cast<char*>(data);
}

void TMemoryBlock::UnmapLarge(char* data, std::size_t) noexcept { VirtualFree(data, 0, MEM_RELEASE); }

}  // namespace dz
