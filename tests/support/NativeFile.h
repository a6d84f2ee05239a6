// Test support: reading a native file whole, on every system.
#pragma once

#include <string>

namespace dz::test {

// The whole content of a native file ("" when missing).
std::string ReadNative(const std::string& path);

}  // namespace dz::test
