// The command line of dezedaza-host: the one list of its options that the parser, --help, the
// manual page's test and the option tests all read.
#pragma once

#include <string_view>

namespace dzhost {

struct HostOption {
  std::string_view name;   // "--lib"
  std::string_view value;  // the value's placeholder ("PATH"); empty for a switch
  std::string_view help;   // what it does; lines after the first are indented by --help
};

inline constexpr HostOption kHostOptions[] = {
    {"--lib", "PATH",
     "the library to load (default: libdezedaza.so.1 beside this\n"
     "program or in the installation's library directory;\n"
     "dezedaza.dll on Windows)"},
    {"--profile", "FILE.json",
     "the host profile: host parameters by name or id (\"params\"),\n"
     "the payment kind list (\"vidOplList\"), the open shift's rows\n"
     "(\"datasets\"), host-built sections (\"reports\"); see the\n"
     "manual page"},
    {"--html", "OUT.html", "also fetch the HTML rendering (code 55) and write it there\n(CP1251)"},
    {"--cp1251", "", "print the text report as the library's CP1251 bytes\n(default: UTF-8)"},
    {"--now", "TIME",
     "fix the library's clock (\"YYYY-MM-DD HH:MM:SS[.mmm]\",\n"
     "\"YYYY-MM-DD HH:MM\" or \"YYYY-MM-DD\") for reproducible\n"
     "reports; sets DEZEDAZA_NOW"},
    {"--init-only", "", "only initialise the library (which installs the missing\ndefault forms); no CODE"},
    {"--check", "FILE",
     "check a text form (.frm) or an HTML template (.html, .htm)\n"
     "as the engines will read it: list by line what will go\n"
     "wrong or be ignored; no CODE, no library loaded"},
    {"--code", "N",
     "with --check: also list the fields the file names that\n"
     "report N never sets, and (as notes) those it sets that the\n"
     "file never shows"},
    {"--field-reference", "", "print the fields each report offers (Markdown), as\ndocs/templates.md lists them"},
    {"--help", "", "print this help and exit"},
};

}  // namespace dzhost
