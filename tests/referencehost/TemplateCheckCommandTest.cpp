// dezedaza-host --check as a template editor runs it: a file of this computer, damaged as an
// editor leaves it, its findings by line and the exit status that tells clean from not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/Command.h"
#include "support/TempDirectory.h"

namespace dz {
namespace {

using test::RunCommand;
using test::ShellQuoted;

class TemplateCheckCommand : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = dir_.path() + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  test::CommandResult Check(const std::string& arguments) const {
    return RunCommand("DEZEDAZA_DRIVES=" + ShellQuoted(drives_.path()) + " " + ShellQuoted(DZ_HOST_PROGRAM) +
                      " --check " + arguments + " 2>&1");
  }

  test::TempDirectory dir_;
  test::TempDirectory drives_;
};

TEST_F(TemplateCheckCommand, AFaultIsPrintedByLineAndFailsTheCheck) {
  const std::string form = Write("bonus.frm", "~SmNum~\r\n@Page\r\n@Repaet\r\n");
  const test::CommandResult result = Check(ShellQuoted(form));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, form + ":3: Ошибка формы \"" + form + "\" - ключевое слово \"REPAET\" не найдено\n");
}

TEST_F(TemplateCheckCommand, NotesAloneLeaveTheFileClean) {
  const std::string form = Write("history.frm",
                                 "~TrkN~ ~BegTime~ ~EndTime~ ~Data~ ~Time~ ~Date~ ~Op~ ~Gsm~ ~Oper~ "
                                 "~VidOpl~ ~TipOtl~ ~Liter~ ~Summa~");
  const test::CommandResult result = Check(ShellQuoted(form) + " --code 10");
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_EQ(result.output, form + ": note: report 10 sets the field \"AutoMobil\", which the file never shows\n");
}

// An include resolves beside the template, as on the station.
TEST_F(TemplateCheckCommand, ATemplatesIncludesAreLookedForBesideIt) {
  Write("head.html", "<b>&lt;#OrgName&gt;</b>");
  const std::string page = Write("page.html", "&lt;#include head.html&gt;\n&lt;#include foot.html&gt;");
  const test::CommandResult result = Check(ShellQuoted(page));
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, page + ":2: the include \"foot.html\" names no file (" + dir_.path() +
                               "/foot.html): nothing is included\n");
}

// An editor reads the findings top to bottom: errors by line, those of the whole file after
// them, the notes last, whatever order the checks found them in.
TEST_F(TemplateCheckCommand, FindingsComeInTheOrderOfTheFile) {
  const std::string page = Write("history.html",
                                 "<p>&lt;#Group&gt;</p>\n<p>&amp;lt;#TrkN&amp;gt;</p>\n<p><#Summa></p>\n"
                                 "<p>&lt;#Nonesuch&gt;</p>\n");
  const test::CommandResult result = Check(ShellQuoted(page) + " --code 10");
  EXPECT_EQ(result.status, 1);
  const std::size_t escaped = result.output.find(page + ":2: a directive escaped twice");
  const std::size_t markup = result.output.find(page + ":3: a directive written as markup");
  const std::size_t unknown = result.output.find(page + ":4: report 10 never sets the field \"Nonesuch\"");
  const std::size_t group = result.output.find(page + ": \"&lt;#Group&gt;\" without");
  const std::size_t note = result.output.find(page + ": note: ");
  ASSERT_NE(escaped, std::string::npos) << result.output;
  ASSERT_NE(markup, std::string::npos) << result.output;
  ASSERT_NE(unknown, std::string::npos) << result.output;
  ASSERT_NE(group, std::string::npos) << result.output;
  ASSERT_NE(note, std::string::npos) << result.output;
  EXPECT_LT(escaped, markup);
  EXPECT_LT(markup, unknown);
  EXPECT_LT(unknown, group);
  EXPECT_LT(group, note);
}

// A file that cannot be read says so alone: it has no fields for the report's to be compared with.
TEST_F(TemplateCheckCommand, AMissingFileIsTheOnlyFinding) {
  const std::string form = dir_.path() + "/history.frm";
  const test::CommandResult result = Check(ShellQuoted(form) + " --code 10");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output, form + ": the file does not exist\n");
}

TEST_F(TemplateCheckCommand, AWrongCommandLineIsRefused) {
  for (const std::string& arguments :
       {std::string("x.frm --code 200"), std::string("x.frm 9"), std::string("x.frm --code nine")}) {
    const test::CommandResult result = Check(arguments);
    EXPECT_EQ(result.status, 1) << arguments;
    EXPECT_NE(result.output.find("usage: dezedaza-host"), std::string::npos) << arguments << ": " << result.output;
  }
}

}  // namespace
}  // namespace dz
