#include "support/Golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/Cp1251.h"

namespace dz::test {

std::string GoldenPath(std::string_view relativePath) {
  return std::string(DZ_TEST_DATA_DIR) + "/golden/" + std::string(relativePath);
}

void ExpectGolden(std::string_view relativePath, const std::string& actual) {
  const std::string path = GoldenPath(relativePath);
  if (std::getenv("DZ_UPDATE_GOLDEN") != nullptr) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << actual;
    return;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no golden file " << path << " (DZ_UPDATE_GOLDEN=1 writes it)";
  std::ostringstream expected;
  expected << in.rdbuf();
  if (actual == expected.str()) return;
  ADD_FAILURE() << relativePath << " differs from its golden file\n--- expected\n"
                << Cp1251ToUtf8(expected.str()) << "\n--- actual\n"
                << Cp1251ToUtf8(actual);
}

}  // namespace dz::test
