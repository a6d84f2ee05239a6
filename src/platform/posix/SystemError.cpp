#include "platform/SystemError.h"

#include <cstring>

#include "runtime/Cp1251.h"

namespace dz {
namespace {

thread_local int lastError = 0;

}  // namespace

std::string SysErrorMessage(int winError) {
  switch (winError) {
    case 0:
      return "The operation completed successfully.";
    case kErrorFileNotFound:
      return "The system cannot find the file specified.";
    case kErrorPathNotFound:
      return "The system cannot find the path specified.";
    case kErrorAccessDenied:
      return "Access is denied.";
    case kErrorSharingViolation:
      return "The process cannot access the file because it is being used by another process.";
    case kErrorLockViolation:
      return "The process cannot access the file because another process has locked a portion of the file.";
    case kErrorInvalidParameter:
      return "The parameter is incorrect.";
    case kErrorBufferOverflow:
      return "The file name is too long.";
    case kErrorDiskFull:
      return "There is not enough space on the disk.";
    case kErrorInvalidName:
      return "The filename, directory name, or volume label syntax is incorrect.";
    case kErrorNotOwner:
      return "Attempt to release mutex not owned by caller.";
    default:
      break;
  }
  if (winError > kErrnoErrorBase) {
    char buffer[256];
    // GNU strerror_r returns the text, which may or may not be in the buffer.
    const char* text = strerror_r(winError - kErrnoErrorBase, buffer, sizeof buffer);
    return Utf8ToCp1251(text) + ".";
  }
  return "Unknown error " + std::to_string(winError) + ".";
}

int GetLastError() { return lastError; }
void SetLastError(int winError) { lastError = winError; }

}  // namespace dz
