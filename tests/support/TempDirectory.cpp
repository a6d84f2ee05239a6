#include "support/TempDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/Process.h"

namespace dz::test {

TempDirectory::TempDirectory() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device seed;
  std::mt19937_64 random(seed() ^ static_cast<unsigned>(CurrentProcessId()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = base / ("dz-test-" + std::to_string(random() % 1000000000000ull));
    std::error_code error;
    // create_directory is false for a name that exists already: another one is tried.
    if (std::filesystem::create_directory(candidate, error)) {
      path_ = candidate.string();
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory in " + base.string());
}

TempDirectory::~TempDirectory() {
  std::error_code error;
  std::filesystem::remove_all(path_, error);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  if (const char* old = std::getenv(name)) {
    hadValue_ = true;
    oldValue_ = old;
  }
  if (value)
    SetEnvironmentValue(name_, value);
  else
    RemoveEnvironmentValue(name_);
}

ScopedEnv::~ScopedEnv() {
  if (hadValue_)
    SetEnvironmentValue(name_, oldValue_);
  else
    RemoveEnvironmentValue(name_);
}

}  // namespace dz::test
