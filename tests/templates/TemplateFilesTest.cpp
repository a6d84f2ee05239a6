// What the engines do when a form, a template or an included file is not a regular file, or is
// larger than a form or template may be.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/Files.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "support/SpecialFiles.h"
#include "support/TempDirectory.h"
#include "support/TestPlatform.h"
#include "templates/HTMLJet.h"
#include "templates/RepGen.h"
#include "templates/TemplateDirectories.h"

namespace dz {
namespace {

class TemplateFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(Native(""));
    std::filesystem::create_directories(root_.path() + "/outside");
  }
  std::string Native(const std::string& name) const { return root_.path() + "/c/FORMS/" + name; }
  // Makes "C:\FORMS\<name>"; a dangling link points outside the drives.
  std::string Make(test::SpecialEntry kind, const std::string& name) {
    test::MakeSpecialEntry(kind, Native(name), root_.path() + "/outside/" + name);
    return "C:\\FORMS\\" + name;
  }
  std::string PipeOf(test::SpecialEntry kind, const std::string& name) const {
    return kind == test::SpecialEntry::NamedPipe ? Native(name) : std::string();
  }
  static std::string FormError(const std::string& path) {
    std::ostringstream out;
    try {
      TRepGen gen(path, out, 0, 1);
    } catch (const Exception& e) {
      return e.Message();
    }
    return "no error";
  }
  static std::string Html(const std::string& path) {
    THTML_Jet jet(path, "", false, 0);
    jet.Prepare();
    jet.Finish();
    return jet.GetResult();
  }

  test::TempDirectory root_;
  test::ScopedEnv drives_{"DEZEDAZA_DRIVES", root_.path()};
};

std::string Reason(test::SpecialEntry kind) {
  return kind == test::SpecialEntry::DanglingLink ? "No such file or directory" : "Not a regular file";
}

TEST_F(TemplateFiles, AFormThatIsNotARegularFileFailsAtOnce) {
  DZ_SKIP_ON_WINDOWS("drive letters are the system's own on Windows: nothing maps them to a test directory");
  for (const auto& entry : test::kSpecialEntries) {
    SCOPED_TRACE(entry.what);
    const std::string path = Make(entry.kind, "form.frm");
    const test::PipeRescue rescue(PipeOf(entry.kind, "form.frm"));
    const std::string reason = entry.kind == test::SpecialEntry::Directory ? "Is a directory" : Reason(entry.kind);
    EXPECT_EQ(FormError(path), std::string("ЗагрузкаФайлаFRM"_cp) + " -> Cannot open file \"" + path + "\". " + reason +
                                   " <# EFOpenError #>");
    EXPECT_FALSE(rescue.Released()) << "the form was waited on";
    std::filesystem::remove(Native("form.frm"));
  }
}

TEST_F(TemplateFiles, ATemplateThatIsNotARegularFileBecomesItsMessage) {
  DZ_SKIP_ON_WINDOWS("drive letters are the system's own on Windows: nothing maps them to a test directory");
  for (const auto& entry : test::kSpecialEntries) {
    SCOPED_TRACE(entry.what);
    const std::string path = Make(entry.kind, "page.html");
    const test::PipeRescue rescue(PipeOf(entry.kind, "page.html"));
    EXPECT_EQ(Html(path), std::string("Ошибка при открытии файла шаблона отчета \""_cp) + path +
                              "\": Cannot open file \"" + path + "\". " + Reason(entry.kind));
    EXPECT_FALSE(rescue.Released()) << "the template was waited on";
    std::filesystem::remove(Native("page.html"));
  }
}

TEST_F(TemplateFiles, AnIncludedFileThatIsNotARegularFileIncludesNothing) {
  DZ_SKIP_ON_WINDOWS("drive letters are the system's own on Windows: nothing maps them to a test directory");
  WriteFileBytes("C:\\FORMS\\page.html", "<p>before</p>&lt;#include part.html&gt;<p>after</p>");
  for (const auto& entry : test::kSpecialEntries) {
    SCOPED_TRACE(entry.what);
    Make(entry.kind, "part.html");
    const test::PipeRescue rescue(PipeOf(entry.kind, "part.html"));
    EXPECT_EQ(Html("C:\\FORMS\\page.html"), "<p>before</p><p>after</p>");
    EXPECT_FALSE(rescue.Released()) << "the included file was waited on";
    std::filesystem::remove(Native("part.html"));
  }
}

TEST_F(TemplateFiles, AFormOrTemplatePastTheLimitFailsNamingTheFile) {
  DZ_SKIP_ON_WINDOWS("drive letters are the system's own on Windows: nothing maps them to a test directory");
  const std::string limit = std::to_string(kMaxTemplateFileBytes);
  const std::string atLimit = "@Page\r\n" + std::string(kMaxTemplateFileBytes - 9, 'x') + "\r\n";
  ASSERT_EQ(atLimit.size(), kMaxTemplateFileBytes);
  WriteFileBytes("C:\\FORMS\\big.frm", atLimit);
  EXPECT_EQ(FormError("C:\\FORMS\\big.frm"), "no error");
  WriteFileBytes("C:\\FORMS\\big.frm", atLimit + "x");
  EXPECT_EQ(FormError("C:\\FORMS\\big.frm"), std::string("ЗагрузкаФайлаFRM"_cp) +
                                                 " -> Cannot read file \"C:\\FORMS\\big.frm\". It is larger than the "
                                                 "limit of " +
                                                 limit + " bytes <# EFOpenError #>");

  const std::string page(kMaxTemplateFileBytes + 1, 'x');
  WriteFileBytes("C:\\FORMS\\big.html", page);
  EXPECT_EQ(Html("C:\\FORMS\\big.html"),
            std::string("Ошибка при открытии файла шаблона отчета \"C:\\FORMS\\big.html\": "_cp) +
                "Cannot read file \"C:\\FORMS\\big.html\". It is larger than the limit of " + limit + " bytes");
  // An included file past the limit, and includes that together pass it.
  WriteFileBytes("C:\\FORMS\\include-big.html", "&lt;#include big.html&gt;");
  EXPECT_NE(Html("C:\\FORMS\\include-big.html").find("It is larger than the limit of " + limit + " bytes"),
            std::string::npos);
  WriteFileBytes("C:\\FORMS\\half.html", std::string(kMaxTemplateFileBytes / 2 + 1, 'y'));
  WriteFileBytes("C:\\FORMS\\twice.html", "&lt;#include half.html&gt;&lt;#include half.html&gt;");
  EXPECT_EQ(Html("C:\\FORMS\\twice.html"),
            std::string("Ошибка при открытии файла шаблона отчета \"C:\\FORMS\\half.html\": "_cp) +
                "The template with its includes is larger than the limit of " + limit + " bytes");
}

}  // namespace
}  // namespace dz
