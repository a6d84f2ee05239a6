#include "templates/WebFormPatterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "runtime/Cp1251.h"
#include "runtime/StrUtils.h"
#include "templates/HTMLTestSupport.h"

namespace dz {
namespace {

using testing_html::HTMLTestBase;
using testing_html::kWebRep;

// What a report builder needs from its template: the shape it drives (a table per group before
// the table, row groups inside it), the variables it sets and the options it reads.
struct TTemplateNeeds {
  std::string_view Name;
  bool GroupOutside;
  bool GroupInside;
  std::vector<std::string_view> Variables;
  std::vector<std::pair<std::string_view, std::string_view>> Options;
};

const std::vector<TTemplateNeeds>& Needs() {
  static const std::vector<TTemplateNeeds> needs = {
      {"История продаж по ТРК"_cp, true, false,
       {"TrkN", "BegTime", "EndTime", "Time", "Date", "Op", "GSM", "Oper", "VidOpl", "AutoMobil", "TipOtl", "Liter",
        "Summa"},
       {{"MaxVidOplLength", "16"}}},
  };
  return needs;
}

const CPattern* FindPattern(std::string_view name) {
  for (const auto& pattern : WebFormPatterns())
    if (pattern.Name == name) return &pattern;
  return nullptr;
}

std::size_t Count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t pos = text.find(what); pos != std::string_view::npos; pos = text.find(what, pos + 1)) ++n;
  return n;
}

bool IsStructureWord(std::string_view lowerName) {
  static const std::set<std::string_view> words = {"repeat", "endrepeat", "itog", "enditog", "allitog", "endallitog"};
  return words.count(lowerName) > 0 || lowerName.starts_with("group") || lowerName.starts_with("endgroup") ||
         lowerName.starts_with("paramrep") || lowerName.starts_with("include");
}

// The names of the variables of a template ("&lt;#Name&gt;" and "&lt;#Name(Format)&gt;"), lower case.
std::set<std::string> VariableNames(std::string_view text) {
  static constexpr std::string_view kOpen = "&lt;#";
  std::set<std::string> names;
  for (std::size_t pos = text.find(kOpen); pos != std::string_view::npos; pos = text.find(kOpen, pos + 1)) {
    const std::size_t start = pos + kOpen.size();
    std::size_t end = start;
    while (end < text.size() && text[end] != '&' && text[end] != '(') ++end;
    const std::string name = AnsiLowerCase(text.substr(start, end - start));
    if (!IsStructureWord(name)) names.insert(name);
  }
  return names;
}

class WebFormPatterns_ : public HTMLTestBase {
 protected:
  static std::unique_ptr<THTML_Jet> Prepared(const CPattern& pattern) {
    const std::string file = std::string(pattern.Name) + ".html";
    WriteFileBytes(kWebRep + file, pattern.Text);
    auto jet = FromFile(file);
    // A template that could not be read would show its error text as the whole report.
    EXPECT_EQ(jet->TemplateText().find("<html>"), 0u) << Cp1251ToUtf8(pattern.Name);
    return jet;
  }
};

TEST(WebFormPatternsCatalogue, NamesInCatalogueOrder) {
  std::vector<std::string_view> names;
  for (const auto& pattern : WebFormPatterns()) names.push_back(pattern.Name);
  const std::vector<std::string_view> expected = {
      "История продаж по ТРК"_cp,
  };
  EXPECT_EQ(names, expected);
}

TEST(WebFormPatternsCatalogue, TextsAreWindows1251PagesWithCrLfLinesAndTheirOwnPathAsTitle) {
  for (const auto& pattern : WebFormPatterns()) {
    SCOPED_TRACE(Cp1251ToUtf8(pattern.Name));
    EXPECT_LE(pattern.Name.size(), 43u);
    const std::string_view text = pattern.Text;
    ASSERT_TRUE(text.ends_with("</html>\r\n"));
    EXPECT_EQ(Count(text, "\n"), Count(text, "\r\n"));
    EXPECT_EQ(Count(text, "\r"), Count(text, "\r\n"));
    EXPECT_NE(text.find("charset=windows-1251"), std::string_view::npos);
    const std::string title = "<title>C:\\ZORI\\FORMS\\WEBREP\\" + std::string(pattern.Name) + ".html</title>";
    EXPECT_NE(text.find(title), std::string_view::npos);
    EXPECT_TRUE(PatternLines(pattern).back().ends_with("</html>"));
  }
}

TEST_F(WebFormPatterns_, EveryBuilderFindsItsShapeVariablesAndOptions) {
  for (const auto& needs : Needs()) {
    SCOPED_TRACE(Cp1251ToUtf8(needs.Name));
    const CPattern* pattern = FindPattern(needs.Name);
    ASSERT_NE(pattern, nullptr);
    auto jet = Prepared(*pattern);
    EXPECT_EQ(jet->GroupOutside(), needs.GroupOutside);
    EXPECT_EQ(jet->GroupInside(), needs.GroupInside);
    const std::set<std::string> present = VariableNames(pattern->Text);
    for (const auto variable : needs.Variables)
      EXPECT_TRUE(present.count(AnsiLowerCase(variable)) > 0) << variable;
    for (const auto& [option, value] : needs.Options) EXPECT_EQ(jet->ParamRep().Value(option), value) << option;
  }
}

TEST_F(WebFormPatterns_, EveryPatternHasItsNeedsRow) {
  for (const auto& pattern : WebFormPatterns()) {
    const bool listed = std::any_of(Needs().begin(), Needs().end(),
                                    [&](const TTemplateNeeds& needs) { return needs.Name == pattern.Name; });
    EXPECT_TRUE(listed) << Cp1251ToUtf8(pattern.Name);
  }
}

// Drives a template the way its builder does, with every variable set to a sample number.
class TSampleRun {
 public:
  TSampleRun(THTML_Jet& jet, std::set<std::string> names) : jet_(jet), names_(std::move(names)) {}

  std::string Render() {
    if (jet_.GroupOutside()) {
      for (int table = 0; table < 2; ++table) {
        SetAll();
        RowGroups();
        for (const auto& name : names_) jet_.SetAllItogNumParam(name, "%.2n", 1000.5 + table);
        jet_.EndTable();
        if (!jet_.GroupInside()) jet_.EndGroup();
      }
    } else if (jet_.GroupInside()) {
      SetAll();
      RowGroups();
      for (const auto& name : names_) jet_.SetAllItogNumParam(name, "%.2n", 1000.5);
    } else {
      SetAll();
      jet_.EndTable();
    }
    jet_.Finish();
    return jet_.GetResult();
  }

 private:
  void SetAll() {
    ++value_;
    for (const auto& name : names_) jet_.SetNumParam(name, "%.2n", value_);
  }
  void Rows() {
    for (int row = 0; row < 2; ++row) {
      SetAll();
      jet_.AddRow();
    }
    jet_.ApplyTotals("%.2n");
  }
  void RowGroups() {
    if (!jet_.GroupInside()) return Rows();
    for (int group = 0; group < 2; ++group) {
      SetAll();
      Rows();
      jet_.EndGroup();
    }
  }

  THTML_Jet& jet_;
  std::set<std::string> names_;
  double value_ = 0;
};

TEST_F(WebFormPatterns_, RenderedWithSampleValuesIsCompleteSelfContainedHtml) {
  for (const auto& pattern : WebFormPatterns()) {
    SCOPED_TRACE(Cp1251ToUtf8(pattern.Name));
    auto jet = Prepared(pattern);
    const std::string html = TSampleRun(*jet, VariableNames(pattern.Text)).Render();
    EXPECT_NE(html.find("charset=windows-1251"), std::string::npos);
    EXPECT_EQ(html.find("&lt;#"), std::string::npos);
    EXPECT_EQ(html.find("paramrep"), std::string::npos);
    EXPECT_EQ(html.find("<_"), std::string::npos);
    const std::string lower = AnsiLowerCase(html);
    EXPECT_EQ(Count(lower, "<table"), Count(lower, "</table>"));
    EXPECT_EQ(Count(lower, "<tr"), Count(lower, "</tr>"));
    EXPECT_EQ(Count(lower, "<td"), Count(lower, "</td>"));
    EXPECT_EQ(Count(lower, "<html>"), 1u);
    EXPECT_EQ(Count(lower, "</html>"), 1u);
    for (const std::string_view external : {"src=", "href=", "<link", "<script", "url(", "http:", "https:"})
      EXPECT_EQ(lower.find(external), std::string::npos) << external;
    if (jet->GroupOutside() || jet->GroupInside()) {
      EXPECT_GE(Count(html, "<nobr>"), 4u);
    }
  }
}

}  // namespace
}  // namespace dz
