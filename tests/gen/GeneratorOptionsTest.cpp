// The generator program's command line, run as a user runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/Command.h"
#include "support/TempDirectory.h"

namespace dz {
namespace {

using test::RunCommand;
using test::ShellQuoted;

class GeneratorOptions : public ::testing::Test {
 protected:
  // dezedaza-gen with a one-day station and nothing else, under a private root.
  test::CommandResult Generate(const std::string& seed) const {
    return RunCommand(ShellQuoted(DZ_GEN_PROGRAM) + " --root " + ShellQuoted(root_.path()) +
                      " --days 1 --stations 0 --departments 0 --seed " + ShellQuoted(seed));
  }
  bool StationWritten() const { return std::filesystem::exists(root_.path() + "/c/ZORI/DB/data.sqlite"); }

  test::TempDirectory root_;
};

TEST_F(GeneratorOptions, ASeedOutsideSixtyFourBitsIsRefused) {
  for (const char* seed :
       {"-1", "-0", "18446744073709551616", "99999999999999999999999", "+5", "0x10", "", " 5", "5 ", "1e3", "seven"}) {
    SCOPED_TRACE(std::string("seed \"") + seed + "\"");
    const test::CommandResult run = Generate(seed);
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(
        run.output.find(std::string("--seed needs a number from 0 to 18446744073709551615, not \"") + seed + "\""),
        std::string::npos)
        << run.output;
    EXPECT_FALSE(StationWritten());
  }
}

TEST_F(GeneratorOptions, EverySixtyFourBitSeedIsAccepted) {
  for (const char* seed : {"0", "7", "18446744073709551615"}) {
    SCOPED_TRACE(seed);
    const test::CommandResult run = Generate(seed);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(StationWritten());
    std::filesystem::remove_all(root_.path() + "/c");
  }
}

}  // namespace
}  // namespace dz
