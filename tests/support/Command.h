// Test support: running a program of the project (the reference host, the generator) as a
// user would from a shell, and collecting what it printed.
#pragma once

#include <string>
#include <string_view>

namespace dz::test {

// What a command gave: its exit status (-1 when it did not exit normally) and its standard
// output and standard error together, in the order it wrote them.
struct CommandResult {
  int status = -1;
  std::string output;
};

// Runs `command` with /bin/sh.
CommandResult RunCommand(const std::string& command);

// `text` as one shell word.
std::string ShellQuoted(std::string_view text);

}  // namespace dz::test
