// Windows paths of the station software mapped onto this file system.
//
// The library keeps paths as the station knows them ("C:\ZORI\FORMS\REPORT\Smena.frm", CP1251)
// and resolves them only when it touches a file:
//   - drive "X:" is the directory $DEZEDAZA_DRIVE_X when set, otherwise $DEZEDAZA_DRIVES/x
//     (lower-case letter); DEZEDAZA_DRIVES defaults to $HOME/.local/share/dezedaza/drives, or
//     /var/lib/dezedaza/drives without a home directory;
//   - "\" separates components, like "/";
//   - each existing component is matched without regard to case when the exact name is absent;
//   - the text is CP1251 in the library and UTF-8 on disk.
// ".." never climbs above a drive's root (as on Windows). A path without a drive letter is
// relative to the working directory and never climbs above it. A path that begins with a
// separator is not a Windows path and is refused, except inside the system temporary
// directory and the executable's directory, where the library keeps files of its own
// (temporary files, a log named without a directory) under native names.
//
// On Windows a path is the system's own and is used as it is (the ANSI code page is CP1251
// on a Russian Windows); the Windows directory is the real one, or $DEZEDAZA_WINDOWS_DIR when
// set (for tests), and the temporary directory is GetTempPathA's. A path that begins with a
// separator is refused there too.
#pragma once

#include <string>
#include <string_view>

namespace dz {

// The native (UTF-8) path of a library path (CP1251). Throws EInOutError naming the path when
// it is not a Windows path (see above).
std::string NativePath(std::string_view path);

// Whether `path` is a Windows path of the station: it begins with a drive letter or is
// relative; not a native absolute path ("/etc/hostname") nor a rooted or network one.
bool IsWindowsPath(std::string_view path);
// Throws EInOutError ""<path>" is not a Windows path: ..." unless IsWindowsPath(path).
void CheckWindowsPath(std::string_view path);

// The library (CP1251) form of a native path, e.g. for names listed from a directory.
std::string LibraryPath(std::string_view nativePath);

// The directory that drive `letter` maps to (not created).
std::string DriveDirectory(char letter);

// The Windows directory, "C:\WINDOWS" (library form).
std::string GetWindowsDirectory();

// The system temporary directory in library form, with a trailing separator: $TMPDIR or "/tmp/".
std::string GetTempPath();

// Path helpers on library paths; both "\" and "/" count as separators.
std::string ExtractFilePath(std::string_view path);               // up to and including the last separator
std::string ExtractFileName(std::string_view path);               // after the last separator
std::string IncludeTrailingPathDelimiter(std::string_view path);  // adds "\" unless one ends it

}  // namespace dz
