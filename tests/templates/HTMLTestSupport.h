// Shared setup of the HTML engine tests: a private drive directory with the template fixtures
// copied to "C:\ZORI\FORMS\WEBREP\", and helpers to build engines from files or inline text.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "platform/Files.h"
#include "platform/Process.h"
#include "runtime/FormatSettings.h"
#include "support/ChildProcess.h"
#include "support/Golden.h"
#include "templates/HTMLJet.h"
#include "templates/RepFormatSettings.h"

namespace dz::testing_html {

// Station path of the template directory; SetUp creates it and copies every fixture into it, so
// FromFile names resolve there.
inline const std::string kWebRep = "C:\\ZORI\\FORMS\\WEBREP\\";

// With an empty name this gives the fixture directory itself, which SetUp iterates.
inline std::string FixturePath(std::string_view name) {
  return std::string(DZ_TEST_DATA_DIR) + "/golden/html_templates/" + std::string(name);
}

class HTMLTestBase : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test processes may run in parallel: every fixture gets a directory of its own.
    std::random_device random;
    root_ = std::filesystem::temp_directory_path() /
            ("dz_html_" + std::to_string(random()) + "_" + std::to_string(random()));
    std::filesystem::create_directories(root_ / "drives");
    // The old value is kept so TearDown can restore it, or remove the variable if it was not set.
    const char* previous = std::getenv("DEZEDAZA_DRIVES");
    hadDrives_ = previous != nullptr;
    if (hadDrives_) previousDrives_ = previous;
    SetEnvironmentValue("DEZEDAZA_DRIVES", (root_ / "drives").string());
    // Comes after DEZEDAZA_DRIVES points at this fixture's drives directory, so the template
    // directory is made under its own root.
    ASSERT_TRUE(ForceDirectories(kWebRep));
    for (const auto& entry : std::filesystem::directory_iterator(FixturePath("")))
      WriteFileBytes(kWebRep + entry.path().filename().string(), test::ReadNative(entry.path().string()));
    // The separators set here, ',' for decimals and ' ' for thousands, produce expected strings
    // such as "1,50" and "1 200,50"; TearDown puts the saved settings back.
    savedSettings_ = RepFormatSettings();
    RepFormatSettings().DecimalSeparator = ',';
    RepFormatSettings().ThousandSeparator = ' ';
  }
  void TearDown() override {
    RepFormatSettings() = savedSettings_;
    if (hadDrives_)
      SetEnvironmentValue("DEZEDAZA_DRIVES", previousDrives_);
    else
      RemoveEnvironmentValue("DEZEDAZA_DRIVES");
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // Both builders call Prepare, so a broken template throws from the builder itself; a colCount of
  // -1 is the default for callers that give none.
  static std::unique_ptr<THTML_Jet> FromFile(std::string_view name, bool colRepeat = false, int colCount = -1) {
    auto jet = std::make_unique<THTML_Jet>(kWebRep + std::string(name), "", colRepeat, colCount);
    jet->Prepare();
    return jet;
  }
  // The engine is named "TempNotUse" and gets its template text directly instead of reading a
  // file.
  static std::unique_ptr<THTML_Jet> FromText(std::string_view text, bool colRepeat = false, int colCount = -1) {
    auto jet = std::make_unique<THTML_Jet>("TempNotUse", "", colRepeat, colCount);
    jet->SetTemplateText(std::string(text));
    jet->Prepare();
    return jet;
  }
  // Compares with tests/golden/html_results/<name> (see support/Golden.h).
  static void ExpectGolden(const std::string& actual, std::string_view name) {
    test::ExpectGolden("html_results/" + std::string(name), actual);
  }

  std::filesystem::path root_;
  TFormatSettings savedSettings_;
  bool hadDrives_ = false;
  std::string previousDrives_;
};

}  // namespace dz::testing_html
