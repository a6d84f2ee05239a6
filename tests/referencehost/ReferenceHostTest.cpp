// The reference host as a station runs it: its options and the profile values it refuses
// before the library sees them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/Command.h"
#include "support/TempDirectory.h"

namespace dz {
namespace {

using test::RunCommand;
using test::ShellQuoted;

class ReferenceHost : public ::testing::Test {
 protected:
  // dezedaza-host with `options`, on a private drive tree.
  test::CommandResult Host(const std::string& options) const {
    return RunCommand("DEZEDAZA_LIBRARY_DIR=" + ShellQuoted(DZ_FORM_LIBRARY_DIR) + " " + ShellQuoted(DZ_HOST_PROGRAM) +
                      " " + options);
  }

  test::TempDirectory root_;
  test::ScopedEnv drives_{"DEZEDAZA_DRIVES", root_.path() + "/drives"};
  test::ScopedEnv runtime_{"DEZEDAZA_RUNTIME_DIR", root_.path() + "/run"};
  test::ScopedEnv now_{"DEZEDAZA_NOW", nullptr};
};

TEST_F(ReferenceHost, AFixedMomentThatIsNoMomentIsRefusedAtStart) {
  for (const char* bad : {"2026-02-30 10:00:00", "2026-02-29", "2026-01-01 24:00:00", "tomorrow", "2026-01-01 10"}) {
    SCOPED_TRACE(bad);
    const test::CommandResult given = Host("--now " + ShellQuoted(bad) + " --init-only");
    EXPECT_EQ(given.status, 1);
    EXPECT_NE(given.output.find(std::string("dezedaza-host: --now \"") + bad + "\" is not a moment"), std::string::npos)
        << given.output;

    test::ScopedEnv inherited("DEZEDAZA_NOW", bad);
    const test::CommandResult fromEnvironment = Host("--init-only");
    EXPECT_EQ(fromEnvironment.status, 1);
    EXPECT_NE(fromEnvironment.output.find(std::string("dezedaza-host: DEZEDAZA_NOW \"") + bad + "\" is not a moment"),
              std::string::npos)
        << fromEnvironment.output;
  }
  for (const char* good : {"2026-02-28 10:00:00", "2024-02-29", "2026-01-01T23:59:59.5"}) {
    const test::CommandResult run = Host("--now " + ShellQuoted(good) + " --init-only");
    EXPECT_EQ(run.status, 0) << good << ": " << run.output;
  }
}

// Arguments and profiles nested far deeper than any value are refused with an error, not a
// stack overflow.
TEST_F(ReferenceHost, DeeplyNestedJsonIsRefusedWithAClearError) {
  const std::string deep = std::string(20000, '[') + std::string(20000, ']');
  const std::string argsFile = root_.path() + "/args.json";
  std::ofstream(argsFile) << deep;
  const test::CommandResult args = Host("0 " + ShellQuoted(argsFile));
  EXPECT_EQ(args.status, 1);
  EXPECT_NE(args.output.find("dezedaza-host: ARGS nests deeper than"), std::string::npos) << args.output;

  const std::string profile = root_.path() + "/profile.json";
  std::ofstream(profile) << R"({"params": {"hpAZSName": )" << deep << "}}";
  const test::CommandResult profiled = Host("--profile " + ShellQuoted(profile) + " --init-only");
  EXPECT_EQ(profiled.status, 1);
  EXPECT_NE(profiled.output.find("dezedaza-host: the host profile " + profile + " nests deeper than"),
            std::string::npos)
      << profiled.output;

  // Within the JSON limit but past the library's: the conversion refuses it.
  std::ofstream(argsFile) << std::string(17, '[') << std::string(17, ']');
  const test::CommandResult arrays = Host("0 " + ShellQuoted(argsFile));
  EXPECT_EQ(arrays.status, 1);
  EXPECT_NE(arrays.output.find("dezedaza-host: arrays nested deeper than 16 levels, the library's limit"),
            std::string::npos)
      << arrays.output;
}

// A value the host cannot give stops it with a message naming the value: in the arguments
// when the report is requested, in the profile at start.
TEST_F(ReferenceHost, AValueThatDoesNotFitItsVariantIsRefused) {
  const test::CommandResult args = Host(R"(0 '[{"$date": "2026-02-31"}]')");
  EXPECT_EQ(args.status, 1);
  EXPECT_NE(args.output.find(R"(dezedaza-host: not a date-time: "2026-02-31")"), std::string::npos) << args.output;

  const std::string profile = root_.path() + "/profile.json";
  std::ofstream(profile) << R"({"params": {"hpKKMNum": {"$indexed": {"1": {"$currency": 1e300}}}}})";
  const test::CommandResult profiled = Host("--profile " + ShellQuoted(profile) + " --init-only");
  EXPECT_EQ(profiled.status, 1);
  EXPECT_NE(profiled.output.find("dezedaza-host: host parameter 44 of the profile: \"$currency\" 1e+300 is outside"),
            std::string::npos)
      << profiled.output;
}

// Parameter 57 is the payment kind list: the host builds it from a list it can read, passes a
// text or an error on, and refuses anything else at start, naming the parameter and the value.
TEST_F(ReferenceHost, ThePaymentKindListHasOneShape) {
  struct Case {
    const char* profile;
    std::string refused;  // "" when the host starts
  } cases[] = {
      {R"({"params": {"hpVidOplList": [0, 104, {"code": -3, "byte": 2}, {"code": 7}]}})", ""},
      {R"({"params": {"57": []}})", ""},
      {R"({"params": {"hpVidOplList": ""}, "vidOplList": [1, 2]})", ""},
      {R"({"params": {"hpVidOplList": {"$error": "no list here"}}})", ""},
      {R"({"vidOplList": [0, {"code": 104, "byte": 255}]})", ""},
      {R"({"params": {"hpVidOplList": 4096}})", "must be a payment kind list"},
      {R"({"params": {"57": 1}})", "must be a payment kind list"},
      {R"({"params": {"57": -1}})", "must be a payment kind list"},
      {R"({"params": {"57": true}})", "must be a payment kind list"},
      {R"({"params": {"57": null}})", "must be a payment kind list"},
      {R"({"params": {"57": {"$date": "2026-01-01"}}})", "must be a payment kind list"},
      {R"({"params": {"57": [1.5]}})", "a payment kind is a 32-bit code"},
      {R"({"params": {"57": [{"code": 4294967296}]}})", "a payment kind is a 32-bit code"},
      {R"({"vidOplList": [{"code": 1, "byte": 256}]})", "a payment kind is a 32-bit code"},
      {R"({"vidOplList": 12})", "a payment kind list is a JSON array"},
  };
  const std::string profile = root_.path() + "/profile.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profile);
    std::ofstream(profile) << c.profile;
    const test::CommandResult run = Host("--profile " + ShellQuoted(profile) + " --init-only");
    if (c.refused.empty()) {
      EXPECT_EQ(run.status, 0) << run.output;
      continue;
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("dezedaza-host: host parameter 57 (hpVidOplList)"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.refused), std::string::npos) << run.output;
  }
  std::ofstream(profile) << R"({"params": {"hpVidOplList": 4096}})";
  EXPECT_NE(Host("--profile " + ShellQuoted(profile) + " --init-only").output.find(", not 4096\n"), std::string::npos);
}

}  // namespace
}  // namespace dz
