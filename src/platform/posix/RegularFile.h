// Opening files that must be regular files (forms, templates, INI files, the files the library
// writes): a named pipe, a device or a directory in their place is refused without blocking.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace dz {

// Closes the descriptor it holds (-1: none) when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The errno of OpenRegularFile for an entry that is not a regular file. Opening a regular file
// never fails with it, so it says exactly that.
inline constexpr int kNotRegularFileErrno = ENODEV;

// ::open(nativePath, flags, mode) that opens regular files only: the open itself never blocks
// (O_NONBLOCK: a named pipe without a writer would wait forever), the type is checked on the
// open descriptor (so the entry cannot be swapped between check and open), and the descriptor
// is then made blocking again. Returns the descriptor, or -1 with errno set
// (kNotRegularFileErrno for a pipe, device, socket or directory).
int OpenRegularFile(const std::string& nativePath, int flags, mode_t mode = 0644);

// The text of an errno of the file functions (CP1251): "Not a regular file" for
// kNotRegularFileErrno, the system's text otherwise.
std::string FileErrorText(int error);

}  // namespace dz
