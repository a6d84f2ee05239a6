// System error codes in the Windows numbering the library's messages and retry rules use,
// mapped from the errors of this system, and their texts.
#pragma once

#include <string>

namespace dz {

// Windows error codes the library tests for.
inline constexpr int kErrorFileNotFound = 2;
inline constexpr int kErrorPathNotFound = 3;
inline constexpr int kErrorAccessDenied = 5;
inline constexpr int kErrorSharingViolation = 32;
inline constexpr int kErrorLockViolation = 33;
inline constexpr int kErrorInvalidParameter = 87;
inline constexpr int kErrorBufferOverflow = 111;  // file name too long
inline constexpr int kErrorDiskFull = 112;
inline constexpr int kErrorInvalidName = 123;
inline constexpr int kErrorNotOwner = 288;

// Codes from this base on stand for an errno value without a Windows counterpart.
inline constexpr int kErrnoErrorBase = 0x20000000;

// The Windows code of an errno value (ENOENT -> 2, ENOSPC -> 112, ...); codes without a
// counterpart become 0x20000000 + errno, which SysErrorMessage still describes.
int WinErrorFromErrno(int errnoValue);

// The system's text for a Windows code from WinErrorFromErrno (CP1251, ends with a full stop for
// the Windows texts).
std::string SysErrorMessage(int winError);

// The calling thread's last error, set by the platform functions that report failure by a
// false result (like GetLastError/SetLastError).
int GetLastError();
void SetLastError(int winError);

}  // namespace dz
