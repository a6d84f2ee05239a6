// File system operations on library paths (see Paths.h for how they are resolved). The
// queries that answer with a Boolean, a size or a list treat a path that is not a Windows path
// as naming nothing; the others throw what NativePath throws.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dz {

bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);

// Creates the directory and any missing parents. True when the directory exists afterwards.
bool ForceDirectories(std::string_view path);

// Copies the regular file `from` to `to` (as WriteFileBytes, or CreateNewFile with
// failIfExists, which leaves any existing entry alone). False on any failure, as the Windows
// call.
bool CopyFile(std::string_view from, std::string_view to, bool failIfExists);

// Removes a file. False when it did not exist or could not be removed.
bool DeleteFile(std::string_view path);

// Renames (replacing the target atomically on the same file system). False on failure.
bool RenameFile(std::string_view from, std::string_view to);

// The whole content of a regular file. Throws EFOpenError "Cannot open file "<path>". <reason>"
// (the reason "Not a regular file" for a named pipe, a device or a directory, which are never
// waited on), and with `maxBytes`, EFOpenError "Cannot read file "<path>". It is larger than
// the limit of <maxBytes> bytes" for a longer file.
std::string ReadFileBytes(std::string_view path);
std::string ReadFileBytes(std::string_view path, std::size_t maxBytes);

// Replaces the content of a regular file, creating it. Never writes through a symbolic link
// nor into a pipe or a device. Throws EFCreateError "Cannot create file "<path>". <reason>".
void WriteFileBytes(std::string_view path, std::string_view content);

// Creates the file with `content` only when nothing at all stands at `path` (not even a
// dangling symbolic link or a pipe). Throws EFCreateError as WriteFileBytes, also when the
// entry exists.
void CreateNewFile(std::string_view path, std::string_view content);

// Whether any directory entry stands at `path`: a file, a directory, a pipe, or a symbolic
// link, also one whose target is missing.
bool PathEntryExists(std::string_view path);

// Names (library form) of the entries of a directory, sorted; empty when it does not exist.
std::vector<std::string> ListDirectory(std::string_view path);

// Size in bytes, or -1 when the file does not exist.
long long FileSize(std::string_view path);

}  // namespace dz
