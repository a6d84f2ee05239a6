#include "support/NativeFile.h"

#include <fstream>
#include <sstream>

namespace dz::test {

std::string ReadNative(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace dz::test
