// The fields of a form or template against the reports' declarations: the default files name
// only what their reports set, and an editor's misspelt or foreign field is found.
#include "reports/FormFieldCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "reports/FieldReference.h"
#include "runtime/Cp1251.h"
#include "runtime/StrUtils.h"
#include "support/TempDirectory.h"

namespace dz {
namespace {

namespace fs = std::filesystem;

class FormFieldCheckTest : public ::testing::Test {
 protected:
  static void Write(const std::string& path, const std::string& text) {
    ForceDirectories(path.substr(0, path.rfind('\\')));
    WriteFileBytes(path, text);
  }
  // Every finding of `file` checked with `code` (0: none), as "line: text", notes marked.
  static std::vector<std::string> Check(const std::string& file, int code) {
    const TTemplateCheck check = CheckTemplateFile(file);
    std::vector<std::string> lines;
    for (const TTemplateFinding& finding : check.Findings) lines.push_back("engine " + finding.Text);
    for (const TTemplateFinding& finding : CheckFormFields(check, file, code ? FindReportCode(code) : nullptr))
      lines.push_back(std::to_string(finding.Line) + (finding.Note ? ": note: " : ": ") + finding.Text);
    return lines;
  }

  test::TempDirectory drives_;
  test::ScopedEnv drivesEnv_{"DEZEDAZA_DRIVES", drives_.path()};
};

std::string ReadNative(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The default file named `name` (any letter case) in `directory` of the default patterns.
fs::path DefaultFile(const char* directory, std::string_view name) {
  for (const auto& entry : fs::directory_iterator(fs::path(DZ_DEFAULT_PATTERNS_DIR) / directory))
    if (AnsiSameText(Utf8ToCp1251(entry.path().filename().string()), name)) return entry.path();
  return {};
}

// Every default form and template of every report, checked with each code that renders it,
// names no field its report does not set: the declarations and the files agree. The fields
// listed here are in the default files without any report computing them.
TEST_F(FormFieldCheckTest, EveryDefaultFileNamesOnlyWhatItsReportSets) {
  const std::set<std::string> knownGaps = {"LvW", "PrKod"};
  int checked = 0;
  for (const TReportCode& code : ReportCodes()) {
    for (const TReportFields* report : code.Reports) {
      for (const bool html : {false, true}) {
        const std::string_view name = html ? report->Template : report->Form;
        if (name.empty()) continue;
        const fs::path source = DefaultFile(html ? "webforms" : "forms", name);
        ASSERT_FALSE(source.empty()) << "no default file " << Cp1251ToUtf8(name);
        const std::string path =
            std::string(html ? "C:\\ZORI\\FORMS\\WEBREP\\" : "C:\\ZORI\\FORMS\\REPORT\\") + std::string(name);
        Write(path, ReadNative(source));
        const TTemplateCheck check = CheckTemplateFile(path);
        for (const TTemplateFinding& finding : CheckFormFields(check, path, &code)) {
          if (finding.Note) continue;
          const bool gap = std::any_of(knownGaps.begin(), knownGaps.end(), [&](const std::string& field) {
            return finding.Text.find("\"" + field + "\"") != std::string::npos;
          });
          EXPECT_TRUE(gap) << "code " << int(code.Code) << ", " << Cp1251ToUtf8(name) << ":" << finding.Line << ": "
                           << Cp1251ToUtf8(finding.Text);
        }
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 60);
}

struct FieldCase {
  const char* name;
  const char* file;
  const char* text;
  int code;  // 0: no code
  std::vector<std::string> findings;
};

class FieldCases : public FormFieldCheckTest, public ::testing::WithParamInterface<FieldCase> {};

const FieldCase kFieldCases[] = {
    {"MisspeltField",
     "bonus.frm",
     "~SmNum~\r\n~Prodanno~ ~Prodano~",
     9,
     {"2: report 9 never sets the field \"Prodanno\": it prints as blanks"}},
    {"FieldOfNoReport",
     "any.frm",
     "~SmNum~\r\n\r\n~Nonsense~",
     0,
     {"3: no report sets the field \"Nonsense\": it prints as blanks"}},
    {"FieldsEveryReportSets", "any.frm", "~OrgName~ ~PAGE~ ~KKMNum~ ~CurDateTime~", 0, {}},
    {"PageIsNoTemplateVariable",
     "any.html",
     "<p>&lt;#PAGE&gt;</p>",
     0,
     {"1: no report sets the field \"PAGE\": it shows as a blank"}},
    {"AnotherReportsField",
     "history.frm",
     "~TrkN~ ~Prodano~",
     10,
     {"1: report 10 never sets the field \"Prodano\": it prints as blanks"}},
    {"ColumnBlockFieldsAreNumbered", "bneRep.frm", "~Organization~\r\n@RepeatColBeg 3\r\n|~Liter~ |", 25, {}},
    {"OptionNamesItsVariable",
     "Акт возврата.html",
     "&lt;#paramrep PrintDepName=Dep&gt;&lt;#paramrep PrintTovar=GSM&gt;&lt;#paramrep PrintCategory=Cat&gt;"
     "<p>&lt;#Dep&gt; &lt;#Cat&gt; &lt;#Tovar&gt;</p>",
     34,
     {"1: report 34 never sets the field \"Tovar\": it shows as a blank"}},
    // The engine takes an option's last value, and so does the comparison.
    {"OptionGivenTwice",
     "Акт возврата.html",
     "&lt;#paramrep PrintDepName=Old&gt;&lt;#paramrep PrintDepName=Dep&gt;<p>&lt;#Dep&gt; &lt;#Old&gt;</p>",
     34,
     {"1: report 34 never sets the field \"Old\": it shows as a blank"}},
    {"NoFormOfThatKind", "any.frm", "~Summa~", 35, {"0: report 35 has no text form"}},
    {"NoneOfTheCodesFiles",
     "mine.html",
     "<p>&lt;#SmResTxt&gt;</p>",
     34,
     {"0: note: the file is none of report 34's default files (\"Акт возврата.html\", \"Периодический отчет о "
      "возврате.html\"): its fields were compared with all of them, and what it leaves out is not listed"}},
};

// Only the findings about fields; the notes of fields a file leaves out are counted apart.
TEST_P(FieldCases, AreFound) {
  const FieldCase& c = GetParam();
  const bool html = std::string_view(c.file).ends_with(".html");
  const std::string path = (html ? "C:\\ZORI\\FORMS\\WEBREP\\" : "C:\\ZORI\\FORMS\\REPORT\\") + Utf8ToCp1251(c.file);
  Write(path, Utf8ToCp1251(c.text));
  std::vector<std::string> findings;
  for (const std::string& finding : Check(path, c.code))
    if (finding.find("which the file never shows") == std::string::npos &&
        finding.find("gives no such option") == std::string::npos)
      findings.push_back(Cp1251ToUtf8(finding));
  EXPECT_EQ(findings, c.findings);
}

INSTANTIATE_TEST_SUITE_P(Editors, FieldCases, ::testing::ValuesIn(kFieldCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fields a report sets that its file leaves out are notes, by name; an alternative form
// ("a_" prefix) is its report's file too.
TEST_F(FormFieldCheckTest, WhatTheFileLeavesOutIsANote) {
  const std::string path = "C:\\ZORI\\FORMS\\REPORT\\a_history.frm";
  Write(path, "~TrkN~ ~BegTime~ ~EndTime~ ~Data~ ~Time~ ~Date~ ~Op~ ~Gsm~ ~Oper~ ~VidOpl~ ~TipOtl~ ~Liter~");
  EXPECT_EQ(Check(path, 10), (std::vector<std::string>{"0: note: report 10 sets the field \"AutoMobil\", which the "
                                                       "file never shows",
                                                       "0: note: report 10 sets the field \"Summa\", which the file "
                                                       "never shows"}));
}

// The reference for template editors lists the reports' fields as the declarations give
// them: docs/templates.md holds the text FieldReferenceMarkdown makes, between its markers
// (`dezedaza-host --field-reference` prints it to paste there).
TEST(FieldReference, TheEditorsReferenceIsUpToDate) {
  const std::string doc = ReadNative(fs::path(DZ_TEST_DATA_DIR) / ".." / "docs" / "templates.md");
  constexpr std::string_view kBegin = "<!-- fields: dezedaza-host --field-reference -->\n";
  constexpr std::string_view kEnd = "<!-- end of fields -->\n";
  const std::size_t begin = doc.find(kBegin), end = doc.find(kEnd);
  ASSERT_NE(begin, std::string::npos) << "docs/templates.md lacks its fields marker";
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(doc.substr(begin + kBegin.size(), end - begin - kBegin.size()), FieldReferenceMarkdown())
      << "docs/templates.md is stale: paste the output of dezedaza-host --field-reference between its markers";
}

}  // namespace
}  // namespace dz
