// The template checker on forms and templates as an editor leaves them: each fault found on
// its line, and a clean file found clean.
#include "templates/TemplateCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "runtime/Cp1251.h"
#include "support/TempDirectory.h"
#include "templates/TemplateDirectories.h"

namespace dz {
namespace {

class TemplateCheckTest : public ::testing::Test {
 protected:
  static void Write(const std::string& path, const std::string& text) {
    ForceDirectories(path.substr(0, path.rfind('\\')));
    WriteFileBytes(path, text);
  }
  // The findings as "line: text" lines.
  static std::vector<std::string> Findings(const TTemplateCheck& check) {
    std::vector<std::string> lines;
    for (const TTemplateFinding& finding : check.Findings)
      lines.push_back(std::to_string(finding.Line) + ": " + finding.Text);
    return lines;
  }

  test::TempDirectory drives_;
  test::ScopedEnv drivesEnv_{"DEZEDAZA_DRIVES", drives_.path()};
};

struct FaultCase {
  const char* name;
  const char* file;  // in the forms directory C:\ZORI\FORMS
  std::string text;
  std::size_t line;      // of the finding expected
  const char* expected;  // part of its text
};

class TemplateFaults : public TemplateCheckTest, public ::testing::WithParamInterface<FaultCase> {};

const FaultCase kFaults[] = {
    {"MisspeltFormDirective", "a.frm", "~SmNum~\r\n@Page\r\n@Repaet\r\n", 3, "\"REPAET\""},
    {"SectionOutOfOrder", "a.frm", "@Group\r\n~Summa~\r\n", 1, "\"@GROUP\" is out of order"},
    {"ColumnBlockWithoutColumn", "a.frm", "@Page\r\n@RepeatColBeg\r\n~Liter~ \r\n", 2, "without a column number"},
    {"TildeClosingNoField", "a.frm", "line\r\n|~Summa~ | ~Liter |\r\n", 2, "without its closing"},
    {"FieldNameTooLong", "a.frm", "~OrganizationNameFull~\r\n", 1, "longer than 15"},
    {"FormSavedAsUtf8", "a.frm", "@Page\r\nИтого ~Summa~\r\n", 2, "UTF-8"},
    {"UndefinedByte", "a.frm", "@Page\r\n\x98~Summa~\r\n", 2, "0x98"},
    {"ControlCharacter", "a.frm", "\x01~Summa~\r\n", 1, "control character 0x01"},
    {"UnterminatedDirective", "a.html", "<p>\r\n&lt;#Summa</p>\r\n", 2, "without its \"&gt;\""},
    {"GroupWithoutEnd", "a.html", "&lt;#Group&gt;<table><tr><td>&lt;#A&gt;</td></tr></table>", 0,
     "without \"&lt;#EndGroup&gt;\""},
    {"RepeatWithoutEnd", "a.html",
     "<p>&lt;#Group&gt;</p><table><tr><td>&lt;#Repeat&gt;</td></tr><tr><td>&lt;#A&gt;</td></tr></table>"
     "<p>&lt;#EndGroup&gt;</p>",
     0, "refuses the template's structure"},
    {"TotalsWithoutEnd", "a.html",
     "<p>&lt;#Group&gt;</p><table><tr><td>&lt;#Repeat&gt;</td></tr><tr><td>&lt;#A&gt;</td></tr>"
     "<tr><td>&lt;#EndRepeat&gt;</td></tr><tr><td>&lt;#Itog&gt;</td></tr><tr><td>1</td></tr></table>"
     "<p>&lt;#EndGroup&gt;</p>",
     0, "refuses the template's structure"},
    {"MissingInclude", "a.html", "<p>\r\n&lt;#include head.html&gt;</p>", 2, "names no file"},
    {"IncludeLeavingTheDrives", "a.html", "&lt;#include /etc/hostname&gt;", 1, "leaves the station's drives"},
    {"UnterminatedInclude", "a.html", "&lt;#include head.html", 0, "will show only this message"},
    {"DirectiveAsMarkup", "a.html", "<p>\r\n<#Summa></p>", 2, "written as markup"},
    {"DirectiveEscapedTwice", "a.html", "<p>&amp;lt;#Summa&amp;gt;</p>", 1, "escaped twice"},
    {"EmptyOption", "a.html", "&lt;#paramrep &gt;<p>x</p>", 1, "empty option"},
};

TEST_P(TemplateFaults, IsFoundOnItsLine) {
  const FaultCase& fault = GetParam();
  const std::string path = std::string("C:\\ZORI\\FORMS\\") + fault.file;
  Write(path, fault.text);
  const std::vector<std::string> findings = Findings(CheckTemplateFile(path));
  const std::string line = std::to_string(fault.line) + ": ";
  const auto found = std::find_if(findings.begin(), findings.end(), [&](const std::string& finding) {
    return finding.starts_with(line) && finding.find(fault.expected) != std::string::npos;
  });
  EXPECT_NE(found, findings.end()) << ::testing::PrintToString(findings);
  // The fault's own finding, and at most the engine's word on the same fault.
  EXPECT_LE(findings.size(), 2u) << ::testing::PrintToString(findings);
}

INSTANTIATE_TEST_SUITE_P(EditorFaults, TemplateFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// A correct form and a correct template (with an include, an option, a directive an editor
// split with tags, a format and an index) have no findings, and list their fields as the
// engines name them: column block fields numbered, variables without format or index.
TEST_F(TemplateCheckTest, ACleanFileListsItsFieldsAndNothingElse) {
  Write("C:\\ZORI\\FORMS\\REPORT\\ok.frm",
        "~AZS~\r\n@Page\r\n@RepeatColBeg 5\r\n|  |~Liter~ |\r\n@RepeatColEnd\r\n@Group\r\n@Repeat\r\n"
        "(~SummaText~@) ~R~\r\n@EndRepeat\r\n@EndGroup\r\n~PAGE~\r\n@EndPage\r\n");
  const TTemplateCheck form = CheckTemplateFile("C:\\ZORI\\FORMS\\REPORT\\ok.frm");
  EXPECT_FALSE(form.Html);
  EXPECT_TRUE(form.Findings.empty()) << ::testing::PrintToString(Findings(form));
  std::vector<std::string> names;
  for (const TTemplateFieldUse& use : form.Fields) names.push_back(std::to_string(use.Line) + " " + use.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"1 AZS", "4 Liter1", "8 SummaText", "8 R", "11 PAGE"}));

  Write("C:\\ZORI\\FORMS\\WEBREP\\head.html", "<b>&lt;#OrgName&gt;</b>");
  Write("C:\\ZORI\\FORMS\\WEBREP\\ok.html",
        "&lt;#paramrep RepType = 2&gt;&lt;#include head.html&gt;\r\n<p>&lt;#Group&gt;</p><table>\r\n"
        "<tr><td>&lt;#Repeat&gt;</td></tr>\r\n<tr><td>&lt;#S<span>um</span>&gt;</td><td>&lt;#Date(dd.mm)&gt;</td>"
        "<td>&lt;#Liter^0^^&gt;</td></tr>\r\n<tr><td>&lt;#EndRepeat&gt;</td></tr></table><p>&lt;#EndGroup&gt;</p>");
  const TTemplateCheck html = CheckTemplateFile("C:\\ZORI\\FORMS\\WEBREP\\ok.html");
  EXPECT_TRUE(html.Html);
  EXPECT_TRUE(html.Findings.empty()) << ::testing::PrintToString(Findings(html));
  names.clear();
  for (const TTemplateFieldUse& use : html.Fields) names.push_back(std::to_string(use.Line) + " " + use.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"1 OrgName", "4 Sum", "4 Date", "4 Liter"}));
  ASSERT_EQ(html.Options.size(), 1u);
  EXPECT_EQ(html.Options[0], (std::pair<std::string, std::string>("RepType", "2")));
}

// What keeps the engine from reading the file at all is the only finding.
TEST_F(TemplateCheckTest, AFileTheEngineCannotReadIsOneFinding) {
  EXPECT_EQ(Findings(CheckTemplateFile("C:\\ZORI\\FORMS\\none.frm")),
            (std::vector<std::string>{"0: the file does not exist"}));
  const std::string big = "C:\\ZORI\\FORMS\\big.html";
  Write(big, std::string(kMaxTemplateFileBytes + 1, ' '));
  const std::vector<std::string> findings = Findings(CheckTemplateFile(big));
  ASSERT_EQ(findings.size(), 1u);
  EXPECT_NE(findings[0].find("larger than the limit"), std::string::npos) << findings[0];
}

}  // namespace
}  // namespace dz
