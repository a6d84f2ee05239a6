#include "platform/LargeBuffers.h"

#include <algorithm>

namespace dz {

void ReserveLarge(std::string& text, std::size_t size) {
  if (size <= text.capacity()) return;
  // Advised before the text is copied in, so that the copy already lands in huge pages.
  std::string grown;
  grown.reserve(std::max(size, 2 * text.capacity()));
  AdviseLargeBuffer(grown.data(), grown.capacity());
  grown.append(text);
  text.swap(grown);
}

}  // namespace dz
