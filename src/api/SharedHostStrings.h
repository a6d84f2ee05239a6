// Strings handed to the host without a copy. The host's DzString points into a library buffer
// that stays alive while the host holds the string; DzStringFree releases the host's reference
// (and the buffer with the last one). The library keeps its own references as it likes.
#pragma once

#include <memory>
#include <string>

#include "dezedaza/dezedaza.h"

namespace dz {

// A host string reading `text` in place. Throws std::bad_alloc when out of memory.
DzString ShareWithHost(std::shared_ptr<const std::string> text);

// Releases the host's reference when `data` is a shared string handed out by ShareWithHost;
// false for any other block.
bool ReleaseSharedWithHost(const char* data) noexcept;

}  // namespace dz
