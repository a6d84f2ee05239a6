// A temporary drive tree for database tests: DEZEDAZA_DRIVES points into a fresh temporary
// directory, so "C:\ZORI\DB\" lands there; the alias override is cleared.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace dz::testing {

class DbFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    root_ = std::filesystem::temp_directory_path() /
            ("dz_db_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "drives");
    setenv("DEZEDAZA_DRIVES", (root_ / "drives").c_str(), 1);
    unsetenv("DEZEDAZA_DRIVE_C");
    unsetenv("DEZEDAZA_ALIAS_AZS");
  }
  void TearDown() override {
    unsetenv("DEZEDAZA_DRIVES");
    unsetenv("DEZEDAZA_ALIAS_AZS");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // The native path of a path under drive C:.
  std::filesystem::path OnDriveC(const std::string& relative) const { return root_ / "drives" / "c" / relative; }

  std::filesystem::path root_;
};

}  // namespace dz::testing
