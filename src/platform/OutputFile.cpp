#include "platform/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/Files.h"
#include "platform/Paths.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

// A file stream with a buffer of its own: a report of many thousands of lines goes out in
// writes of this size rather than of the library's default of a few kilobytes.
class TOutputFile : public std::ofstream {
 public:
  static constexpr std::size_t kBufferSize = std::size_t{64} << 10;

  TOutputFile(const std::string& path, std::ios::openmode mode) : buffer_(std::make_unique<char[]>(kBufferSize)) {
    // Set before the file is opened, when every library takes it.
    rdbuf()->pubsetbuf(buffer_.get(), static_cast<std::streamsize>(kBufferSize));
    open(path, mode);
  }
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;
  // The stream is flushed and closed while the buffer is still there.
  ~TOutputFile() override { close(); }

 private:
  std::unique_ptr<char[]> buffer_;
};

}  // namespace

std::unique_ptr<std::ofstream> OpenOutputFile(std::string_view path, bool rewrite) {
  const bool create = rewrite || !FileExists(path);
  const auto mode = std::ios::out | std::ios::binary | (create ? std::ios::trunc : std::ios::app);
  errno = 0;
  std::unique_ptr<std::ofstream> file = std::make_unique<TOutputFile>(NativePath(path), mode);
  if (!*file) {
    const std::string reason = Utf8ToCp1251(std::strerror(errno != 0 ? errno : EIO));
    if (create) throw EFCreateError("Cannot create file \"" + std::string(path) + "\". " + reason);
    throw EFOpenError("Cannot open file \"" + std::string(path) + "\". " + reason);
  }
  return file;
}

}  // namespace dz
