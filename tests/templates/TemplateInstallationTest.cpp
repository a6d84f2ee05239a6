#include "templates/TemplateInstallation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "platform/Files.h"
#include "runtime/Cp1251.h"
#include "support/FakeHost.h"
#include "support/SpecialFiles.h"
#include "support/TempDirectory.h"
#include "support/TestPlatform.h"
#include "templates/FormPatterns.h"
#include "templates/TemplateDirectories.h"
#include "templates/WebFormPatterns.h"
#include "util/LibraryLog.h"

namespace dz {
namespace {

class TemplateInstallationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* dir : {"C:\\ZORI\\LogFiles", kTextFormsDirectory, kHtmlTemplatesDirectory, "D:\\SOURCE"})
      ForceDirectories(dir);
    CreateLibraryLog();
    host_.Answer(hpFormsSourceDir, Variant("D:\\SOURCE\\"));
  }
  void TearDown() override { FreeLibraryLog(); }

  // The library log so far; none at all when nothing was logged.
  std::string Log() {
    const char* log = "C:\\ZORI\\LogFiles\\Reports.log";
    return FileExists(log) ? Cp1251ToUtf8(ReadFileBytes(log)) : std::string();
  }
  // The host's forms directory, read through the host like InitReports does.
  static std::string ReadFormsSourceDirectory() { return ReadHostParam(hpFormsSourceDir).AsString(); }
  static std::string TextForm(const char* name) { return std::string(kTextFormsDirectory) + name + ".frm"; }
  static std::string PatternText(const std::vector<CPattern>& patterns, std::string_view name) {
    for (const CPattern& pattern : patterns)
      if (pattern.Name == name) return std::string(pattern.Text);
    ADD_FAILURE() << "no pattern " << name;
    return {};
  }

  test::TempDirectory root_;
  test::ScopedEnv drives_{"DEZEDAZA_DRIVES", root_.path()};
  test::ScopedEnv libraries_{"DEZEDAZA_LIBRARY_DIR", DZ_FORM_LIBRARY_DIR};
  test::FakeHost host_;
};

TEST_F(TemplateInstallationTest, WithoutTheFormLibraryNothingIsTouched) {
  DZ_SKIP_ON_WINDOWS("drive letters are the system's own on Windows: nothing maps them to a test directory");
  test::ScopedEnv noLibrary("DEZEDAZA_LIBRARY_DIR", root_.path());
  WriteFileBytes("D:\\SOURCE\\Smena1.frm", "from the host");
  WriteFileBytes(TextForm("Smena2"), "edited");
  InstallDefaultTemplates(ReadFormsSourceDirectory);
  EXPECT_NE(Log().find("[Dezedaza] Библиотека форм отчетов не найдена."), std::string::npos) << Log();
  EXPECT_FALSE(FileExists(TextForm("Smena1")));
  EXPECT_EQ(ReadFileBytes(TextForm("Smena2")), "edited");
  EXPECT_EQ(host_.Reads(hpFormsSourceDir), 0);
}

TEST_F(TemplateInstallationTest, MissingFormsComeFromTheHostThenFromThePatterns) {
  DZ_SKIP_ON_WINDOWS("drive letters are the system's own on Windows: nothing maps them to a test directory");
  WriteFileBytes("D:\\SOURCE\\Smena1.frm", "from the host");
  WriteFileBytes(TextForm("Smena2"), "edited");
  InstallDefaultTemplates(ReadFormsSourceDirectory);

  EXPECT_EQ(ReadFileBytes(TextForm("Smena1")), "from the host");                          // copied before the check
  EXPECT_EQ(ReadFileBytes(TextForm("Smena2")), "edited");                                 // an existing form is kept
  EXPECT_EQ(ReadFileBytes(TextForm("history")), PatternText(FormPatterns(), "history"));  // written by the check
  for (const CPattern& pattern : FormPatterns())
    EXPECT_TRUE(FileExists(std::string(kTextFormsDirectory) + std::string(pattern.Name) + ".frm")) << pattern.Name;
  for (const CPattern& pattern : WebFormPatterns()) {
    const std::string path = std::string(kHtmlTemplatesDirectory) + std::string(pattern.Name) + ".html";
    ASSERT_TRUE(FileExists(path)) << Cp1251ToUtf8(pattern.Name);
    EXPECT_EQ(ReadFileBytes(path), pattern.Text);
  }
  // The host's directory is asked once for every form that was missing.
  EXPECT_EQ(host_.Reads(hpFormsSourceDir), static_cast<int>(FormPatterns().size()) - 1);
  EXPECT_EQ(Log().find("Ошибка"), std::string::npos) << Log();
}

TEST_F(TemplateInstallationTest, AHostFailureIsLoggedAndTheTemplatesAreStillChecked) {
  DZ_SKIP_ON_WINDOWS("drive letters are the system's own on Windows: nothing maps them to a test directory");
  host_.Fail(hpFormsSourceDir, "no directory");
  InstallDefaultTemplates(ReadFormsSourceDirectory);
  EXPECT_NE(Log().find("Ошибка при проверке форм отчетов."), std::string::npos) << Log();
  EXPECT_FALSE(FileExists(TextForm("history")));
  ASSERT_FALSE(WebFormPatterns().empty());
  EXPECT_TRUE(FileExists(std::string(kHtmlTemplatesDirectory) + std::string(WebFormPatterns()[0].Name) + ".html"));
}

// A pipe, a link to a device or to nowhere, or a directory in a form's place is reported and
// left alone: the installation neither hangs on it nor writes through it, and the other forms
// are still installed.
TEST_F(TemplateInstallationTest, WhatStandsInAFormsPlaceIsReportedAndLeftAlone) {
  DZ_SKIP_ON_WINDOWS("drive letters are the system's own on Windows: nothing maps them to a test directory");
  ASSERT_FALSE(WebFormPatterns().empty());
  const std::string webName = Cp1251ToUtf8(WebFormPatterns()[0].Name) + ".html";
  const std::string cases[][2] = {{"Smena1.frm", "c/ZORI/FORMS/REPORT/Smena1.frm"},
                                  {"Smena2.frm", "c/ZORI/FORMS/REPORT/Smena2.frm"},
                                  {"Smena3.frm", "c/ZORI/FORMS/REPORT/Smena3.frm"},
                                  {"SmenaBeg.frm", "c/ZORI/FORMS/REPORT/SmenaBeg.frm"},
                                  {webName, "c/ZORI/FORMS/WEBREP/" + webName}};
  std::filesystem::create_directories(root_.path() + "/outside");
  const auto kinds = std::begin(test::kSpecialEntries);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto kind = i < 4 ? kinds[i].kind : test::SpecialEntry::DanglingLink;
    test::MakeSpecialEntry(kind, root_.path() + "/" + cases[i][1], root_.path() + "/outside/" + cases[i][0]);
    if (i < 4) WriteFileBytes("D:\\SOURCE\\" + cases[i][0], "from the host");
  }
  const test::PipeRescue rescue(root_.path() + "/" + cases[0][1]);
  InstallDefaultTemplates(ReadFormsSourceDirectory);
  EXPECT_FALSE(rescue.Released()) << "the installation waited on the pipe";

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string native = root_.path() + "/" + cases[i][1];
    EXPECT_FALSE(std::filesystem::exists(root_.path() + "/outside/" + cases[i][0])) << "written through " << native;
    EXPECT_FALSE(std::filesystem::is_regular_file(std::filesystem::symlink_status(native))) << native;
    EXPECT_NE(Log().find(cases[i][0] + "\" is not a regular file; left alone"), std::string::npos) << Log();
  }
  EXPECT_EQ(Log().find("Ошибка"), std::string::npos) << Log();
  EXPECT_EQ(ReadFileBytes(TextForm("history")), PatternText(FormPatterns(), "history"));
}

}  // namespace
}  // namespace dz
