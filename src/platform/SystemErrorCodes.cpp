// The Windows numbering of this system's errors, the same on every system.
#include <cerrno>

#include "platform/SystemError.h"

namespace dz {

int WinErrorFromErrno(int errnoValue) {
  switch (errnoValue) {
    case 0:
      return 0;
    case ENOENT:
      return kErrorFileNotFound;
    case ENOTDIR:
      return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return kErrorAccessDenied;
    case EAGAIN:
      return kErrorSharingViolation;
    case EINVAL:
      return kErrorInvalidParameter;
    case ENAMETOOLONG:
      return kErrorBufferOverflow;
    case ENOSPC:
#if defined(EDQUOT)
    case EDQUOT:
#endif
      return kErrorDiskFull;
    case EILSEQ:
      return kErrorInvalidName;
    default:
      return kErrnoErrorBase + errnoValue;
  }
}

}  // namespace dz
