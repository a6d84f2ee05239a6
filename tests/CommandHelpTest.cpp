// The installed programs describe themselves: --help and the manual page list every option
// the program accepts (its option table) and its exit statuses, and the program refuses what
// the table lacks.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GeneratorCommandLine.h"
#include "HostOptions.h"
#include "support/Command.h"

namespace dz {
namespace {

using test::RunCommand;
using test::ShellQuoted;

struct Option {
  std::string name;
  std::string value;  // empty for a switch
};

struct Program {
  std::string name;
  std::string path;
  std::vector<Option> options;
  int usageStatus;  // a command line the program refuses
  std::vector<int> exitStatuses;
};

std::vector<Program> Programs() {
  Program host{"dezedaza-host", DZ_HOST_PROGRAM, {}, 1, {0, 1, 3}};
  for (const dzhost::HostOption& option : dzhost::kHostOptions)
    host.options.push_back({std::string(option.name), std::string(option.value)});
  Program gen{"dezedaza-gen", DZ_GEN_PROGRAM, {}, 2, {0, 1, 2}};
  for (const gen::CommandOption& option : gen::CommandOptions())
    gen.options.push_back({std::string(option.name), std::string(option.value)});
  return {host, gen};
}

std::string ManualPage(const std::string& program) {
  std::ifstream in(std::string(DZ_TEST_DATA_DIR) + "/../man/" + program + ".1");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of a manual page's section `title` (".SH TITLE" up to the next ".SH").
std::vector<std::string> Section(const std::string& page, const std::string& title) {
  std::vector<std::string> lines;
  std::istringstream in(page);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(".SH", 0) == 0)
      inside = line == ".SH " + title;
    else if (inside)
      lines.push_back(line);
  }
  return lines;
}

// The options a manual page describes: the --names in the tags (the line after ".TP") of its
// OPTIONS section.
std::set<std::string> DocumentedOptions(const std::string& page) {
  std::set<std::string> names;
  const std::vector<std::string> lines = Section(page, "OPTIONS");
  const std::regex option("--[a-z0-9][a-z0-9-]*");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i - 1] != ".TP") continue;
    const std::string tag = std::regex_replace(lines[i], std::regex(R"(\\-)"), "-");
    for (std::sregex_iterator it(tag.begin(), tag.end(), option), end; it != end; ++it) names.insert(it->str());
  }
  return names;
}

TEST(CommandHelp, HelpListsEveryOptionWithItsValueAndTheExitStatuses) {
  for (const Program& program : Programs()) {
    SCOPED_TRACE(program.name);
    const test::CommandResult help = RunCommand(ShellQuoted(program.path) + " --help");
    ASSERT_EQ(help.status, 0) << help.output;
    for (const Option& option : program.options) {
      const std::string entry = "\n  " + option.name + (option.value.empty() ? "" : " " + option.value) + " ";
      EXPECT_NE(help.output.find(entry), std::string::npos) << "--help lacks" << entry << "\n" << help.output;
    }
    const std::size_t statuses = help.output.find("\nExit status:\n");
    ASSERT_NE(statuses, std::string::npos) << help.output;
    for (const int status : program.exitStatuses)
      EXPECT_NE(help.output.find("\n  " + std::to_string(status) + "  ", statuses), std::string::npos)
          << "exit status " << status << "\n"
          << help.output;
  }
}

TEST(CommandHelp, TheManualPageDescribesEveryOptionAndNoOther) {
  for (const Program& program : Programs()) {
    SCOPED_TRACE(program.name);
    const std::string page = ManualPage(program.name);
    ASSERT_FALSE(page.empty()) << "man/" << program.name << ".1";
    std::set<std::string> accepted;
    for (const Option& option : program.options) accepted.insert(option.name);
    EXPECT_EQ(DocumentedOptions(page), accepted);

    std::set<std::string> statuses;
    const std::vector<std::string> lines = Section(page, "EXIT STATUS");
    for (std::size_t i = 1; i < lines.size(); ++i)
      if (lines[i - 1] == ".TP" && lines[i].rfind(".B ", 0) == 0) statuses.insert(lines[i].substr(3));
    std::set<std::string> expected;
    for (const int status : program.exitStatuses) expected.insert(std::to_string(status));
    EXPECT_EQ(statuses, expected);
  }
}

TEST(CommandHelp, AnOptionOutsideTheTableOrWithoutItsValueIsRefused) {
  for (const Program& program : Programs()) {
    SCOPED_TRACE(program.name);
    const test::CommandResult unknown = RunCommand(ShellQuoted(program.path) + " --no-such-option");
    EXPECT_EQ(unknown.status, program.usageStatus) << unknown.output;
    EXPECT_NE(unknown.output.find("unknown option --no-such-option"), std::string::npos) << unknown.output;
    EXPECT_NE(unknown.output.find(program.name + " --help"), std::string::npos) << unknown.output;
    for (const Option& option : program.options) {
      if (option.value.empty()) continue;
      const test::CommandResult bare = RunCommand(ShellQuoted(program.path) + " " + option.name);
      EXPECT_EQ(bare.status, program.usageStatus) << bare.output;
      EXPECT_NE(bare.output.find(option.name + " needs a value"), std::string::npos) << bare.output;
    }
  }
}

}  // namespace
}  // namespace dz
