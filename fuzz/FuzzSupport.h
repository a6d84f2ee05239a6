// What the harnesses share: a private drive tree for the fuzzing process, and the layout of an
// input (a text, then optionally a NUL byte and settings that steer the harness).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dz::fuzz {

// Creates, on the first call, a fresh directory under the system temporary directory, maps
// every drive letter into it (DEZEDAZA_DRIVES), puts the named-mutex lock files there
// (DEZEDAZA_RUNTIME_DIR) and fixes the present moment (DEZEDAZA_NOW). Returns its native path.
// The tree is removed when the process exits normally.
const std::string& Sandbox();

// Writes `content` to library path `path` ("X:\\...", directories created); aborts when it cannot,
// since a harness that cannot set up its input would test nothing.
void WriteSandboxFile(std::string_view path, std::string_view content);

// An input: the text up to the first NUL byte, and the settings after it (empty without one),
// so that a plain form, template or INI file is an input as it is.
struct FuzzInput {
  std::string_view text;
  std::string_view settings;
};
FuzzInput SplitInput(const std::uint8_t* data, std::size_t size);

// Reads the settings part: bytes and short pieces of text, in order; past the end every byte
// reads as 0 and every piece as empty.
class SettingsReader {
 public:
  explicit SettingsReader(std::string_view settings) : rest_(settings) {}

  std::uint8_t Byte();
  // A piece of text ended by "\n" (or by the end of the settings).
  std::string_view Piece();
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

}  // namespace dz::fuzz
