// The allocator shared with the host, and the exported helpers that build and release what
// crosses the interface.
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "dezedaza/dezedaza.h"
#include "platform/LargeBuffers.h"

namespace {

// Releases the string `value` owns, or hands the array it owns to `pending`.
void ReleaseLater(DzVariant& value, std::vector<DzVarArray>& pending) noexcept {
  if (value.type == DZ_VT_STRING || value.type == DZ_VT_ERROR) {
    DzStringFree(&value.value.string);
  } else if (value.type == DZ_VT_ARRAY) {
    try {
      pending.push_back(value.value.array);
    } catch (const std::bad_alloc&) {
      // Out of memory with arrays still to release: they are lost, the process goes on.
    }
  }
}

}  // namespace

extern "C" {

DZ_API void* DZ_CALL DzAlloc(size_t size) { return std::malloc(size == 0 ? 1 : size); }

DZ_API void DZ_CALL DzFree(void* block) { std::free(block); }

DZ_API DzString DZ_CALL DzStringNew(const char* text, size_t length) {
  DzString out{};
  auto* data = static_cast<char*>(DzAlloc(length + 1));
  if (data == nullptr) return out;
  dz::AdviseLargeBuffer(data, length + 1);
  if (length > 0 && text != nullptr) std::memcpy(data, text, length);
  data[length] = '\0';
  out.data = data;
  out.length = length;
  return out;
}

DZ_API void DZ_CALL DzStringFree(DzString* text) {
  if (text == nullptr) return;
  DzFree(text->data);
  text->data = nullptr;
  text->length = 0;
}

// Without recursion: a host may hand over arrays nested far deeper than the stack allows.
DZ_API void DZ_CALL DzVariantClear(DzVariant* value) {
  if (value == nullptr) return;
  std::vector<DzVarArray> pending;
  ReleaseLater(*value, pending);
  while (!pending.empty()) {
    const DzVarArray array = pending.back();
    pending.pop_back();
    if (array.elements != nullptr && array.high >= array.low) {
      const auto count = static_cast<long long>(array.high) - array.low + 1;
      for (long long i = 0; i < count; ++i) ReleaseLater(array.elements[i], pending);
    }
    DzFree(array.elements);
  }
  std::memset(value, 0, sizeof *value);
}

DZ_API int32_t DZ_CALL DzArrayNew(DzVariant* value, int32_t low, int32_t high) {
  if (value == nullptr) return -1;
  const long long count = static_cast<long long>(high) - low + 1;
  if (count < 0) return -1;
  DzVariant* elements = nullptr;
  if (count > 0) {
    elements = static_cast<DzVariant*>(std::calloc(static_cast<size_t>(count), sizeof(DzVariant)));
    if (elements == nullptr) return -1;
  }
  DzVariantClear(value);
  value->type = DZ_VT_ARRAY;
  value->value.array = DzVarArray{elements, low, high};
  return 0;
}

}  // extern "C"
