// The command line of dezedaza-gen: one table of its options that the parser, --help, the
// manual page's test and the option tests all read.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Generator.h"

namespace dz::gen {

struct CommandOption {
  std::string_view name;                                  // "--days"
  std::string_view value;                                 // the value's placeholder ("N"); empty for a switch
  std::string_view help;                                  // what it does; lines after the first are indented by --help
  void (*apply)(GenOptions& options, const char* value);  // value is nullptr for a switch
};

// Every option the program accepts, in the order --help lists them.
const std::vector<CommandOption>& CommandOptions();

// A command line the program refuses: the message says why (exit status 2).
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct CommandLine {
  GenOptions options;
  bool help = false;  // --help or -h: print Help() and do nothing else
};

// Reads argv against CommandOptions(). Throws UsageError. --root sets DEZEDAZA_DRIVES as it is
// read.
CommandLine ReadCommandLine(int argc, char** argv);

// The text of --help, with the exit statuses.
std::string Help();

}  // namespace dz::gen
