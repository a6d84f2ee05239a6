#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace dz::fuzz {
namespace {

void RemoveSandbox() {
  std::error_code error;
  fs::remove_all(Sandbox(), error);
}

std::string MakeSandbox() {
  std::string pattern = (fs::temp_directory_path() / "dezedaza-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("dezedaza fuzz: cannot create the sandbox directory");
    std::abort();
  }
  const fs::path root(pattern);
  fs::create_directories(root / "drives" / "c" / "WINDOWS");
  fs::create_directories(root / "runtime");
  setenv("DEZEDAZA_DRIVES", (root / "drives").c_str(), 1);
  setenv("DEZEDAZA_RUNTIME_DIR", (root / "runtime").c_str(), 1);
  setenv("DEZEDAZA_NOW", "2026-01-02 12:00:00", 1);
  // The working directory stays: libFuzzer reads its corpus by the names it was given.
  return pattern;
}

}  // namespace

const std::string& Sandbox() {
  static const std::string root = [] {
    std::string made = MakeSandbox();
    return made;
  }();
  static const bool cleanupRegistered = std::atexit(RemoveSandbox) == 0;
  (void)cleanupRegistered;
  return root;
}

void WriteSandboxFile(std::string_view path, std::string_view content) {
  std::string native = Sandbox() + "/drives/";
  // Only the drive form "X:\..." is used by the harnesses.
  native += static_cast<char>(path[0] | 0x20);
  for (const char c : path.substr(2)) native += c == '\\' ? '/' : c;
  fs::create_directories(fs::path(native).parent_path());
  std::ofstream out(native, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) {
    std::fprintf(stderr, "dezedaza fuzz: cannot write %s\n", native.c_str());
    std::abort();
  }
}

FuzzInput SplitInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  const std::size_t nul = all.find('\0');
  if (nul == std::string_view::npos) return {all, {}};
  return {all.substr(0, nul), all.substr(nul + 1)};
}

std::uint8_t SettingsReader::Byte() {
  if (rest_.empty()) return 0;
  const auto byte = static_cast<std::uint8_t>(rest_.front());
  rest_.remove_prefix(1);
  return byte;
}

std::string_view SettingsReader::Piece() {
  const std::size_t end = rest_.find('\n');
  const std::string_view piece = rest_.substr(0, end);
  rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
  return piece;
}

}  // namespace dz::fuzz
