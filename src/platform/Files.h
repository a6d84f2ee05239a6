// File system operations on library paths (see Paths.h for how they are resolved). The
// queries that answer with a Boolean, a size or a list treat a path that is not a Windows path
// as naming nothing; the others throw what NativePath throws.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace dz {

bool FileExists(std::string_view path);
bool DirectoryExists(std::string_view path);

// Creates the directory and any missing parents. True when the directory exists afterwards.
bool ForceDirectories(std::string_view path);

// Copies `from` to `to`. With failIfExists an existing target is left alone and the copy
// fails. False on any failure, as the Windows call.
bool CopyFile(std::string_view from, std::string_view to, bool failIfExists);

// Removes a file. False when it did not exist or could not be removed.
bool DeleteFile(std::string_view path);

// Renames (replacing the target atomically on the same file system). False on failure.
bool RenameFile(std::string_view from, std::string_view to);

// The whole content of a file. Throws EFOpenError "Cannot open file "<path>". <reason>".
std::string ReadFileBytes(std::string_view path);

// Replaces the content of a file, creating it. Throws EFCreateError
// "Cannot create file "<path>". <reason>".
void WriteFileBytes(std::string_view path, std::string_view content);

// Names (library form) of the entries of a directory, sorted; empty when it does not exist.
std::vector<std::string> ListDirectory(std::string_view path);

// Size in bytes, or -1 when the file does not exist.
long long FileSize(std::string_view path);

}  // namespace dz
