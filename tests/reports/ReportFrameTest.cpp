// The shared report frame on a tiny report of its own: both renderings, the header, and the
// temporary file gone on every path.
#include "reports/ReportFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/LibraryState.h"
#include "platform/Files.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "support/FakeHost.h"
#include "support/TempDirectory.h"
#include "templates/RepFormatSettings.h"

namespace dz {
namespace {

constexpr const char* kForm = "C:\\ZORI\\FORMS\\REPORT\\tiny.frm";
constexpr const char* kTemplate = "C:\\ZORI\\FORMS\\WEBREP\\tiny.html";

// What the tiny reports set.
constexpr TFieldDecl kTinyFieldList[] = {
    {"Name"},
    {"Num"},
    {"When"},
    {"Head"},
    {"V"},
    {"A", TFieldIn::Template},
    {"B", TFieldIn::Template},
    {.Name = "Goods", .In = TFieldIn::Template, .ByOption = true},
};
constexpr TReportFields kTinyFields{.Title = "tiny", .Fields = kTinyFieldList, .Header = kPeriodHeader};

// The layout of a tiny report on `form` and `htmlTemplate`.
TReportLayout Tiny(const char* form, const char* htmlTemplate) {
  return {.FormFile = form, .TemplateFile = htmlTemplate, .Fields = &kTinyFields};
}

class ReportFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteFile(kForm,
              "~AZS~@ ~Data~@ ~Time~@\r\n"
              "@Page\r\n"
              "@Group\r\n"
              "@Repeat\r\n"
              "|~Name~     |~Num~    |~When~     |~Head~@\r\n"
              "@EndRepeat\r\n");
    WriteFile(kTemplate,
              "<p>&lt;#AZS&gt; &lt;#CurDate&gt; &lt;#CurTime&gt; &lt;#OrgName&gt;</p><p>&lt;#Group&gt;</p><table>"
              "<tr><td>&lt;#Repeat&gt;</td></tr>"
              "<tr><td>&lt;#Name&gt;</td><td>&lt;#Num&gt;</td><td>&lt;#When&gt;</td><td>&lt;#Head&gt;</td></tr>"
              "<tr><td>&lt;#EndRepeat&gt;</td></tr></table><p>&lt;#EndGroup&gt;</p>");
    host_.Answer(hpAZSName, Variant("АЗС №1"_cp));
    host_.Answer(hpOrgName, Variant("ООО"_cp));
    SetFixedNow(EncodeDate(2024, 3, 2) + EncodeTime(21, 30, 5, 0));
    RepFormatSettings().ThousandSeparator = ' ';  // the HTML's own, unlike the text's
  }
  void TearDown() override {
    SetClock({});
    RepFormatSettings() = SystemFormatSettings();
  }

  static void WriteFile(const std::string& path, const std::string& text) {
    ForceDirectories(path.substr(0, path.rfind('\\')));
    WriteFileBytes(path, text);
  }
  // The report files left in the temporary directory.
  int TemporaryFiles() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(tmp_.path())) count += entry.is_regular_file();
    return count;
  }

  test::TempDirectory drives_;
  test::ScopedEnv drivesEnv_{"DEZEDAZA_DRIVES", drives_.path()};
  test::TempDirectory tmp_;
  test::ScopedEnv tmpEnv_{"TMPDIR", tmp_.path()};
  test::FakeHost host_;
};

TEST_F(ReportFrameTest, BothRenderingsGetEachValueInTheirOwnFormat) {
  std::string text = "old";
  {
    TReportFrame frame(Tiny(kForm, kTemplate));
    frame.SetHeaderFields(true);
    frame.SetNoBrText("Name", "АИ-95"_cp);
    frame.SetNum("Num", "%9.2n", "%.2n", 12345.678);
    frame.SetDate("When", "dd.mm.yy", "dd.mm.yyyy", EncodeDate(2024, 3, 1));
    frame.SetLiteral("Head", "Период"_cp);
    frame.AddRow();
    frame.SetText("Name", "ДТ"_cp);
    frame.SetLiteral("Head", "");
    frame.AddRow();
    frame.Html().EndTable();
    frame.Finish(text);
    EXPECT_EQ(TemporaryFiles(), 1);  // the frame's own, until it is destroyed
  }
  EXPECT_EQ(Cp1251ToUtf8(text),
            "АЗС №1 02.03.2024 21:30:05\r\n"
            "|АИ-95      |12\u00a0345,68|01.03.24   |Период\r\n"  // the system's thousand separator
            "|ДТ         |12\u00a0345,68|01.03.24   |\r\n");
  EXPECT_EQ(Cp1251ToUtf8(LastHTMLReport),
            "<p>АЗС №1 02.03.2024 21:30:05 ООО</p><table>"
            "<tr><td><nobr>АИ-95</nobr></td><td><nobr>12 345,68</nobr></td><td>01.03.2024</td><td>Период</td></tr>"
            "<tr><td>ДТ</td><td>&nbsp;</td><td>&nbsp;</td><td></td></tr></table>");
  EXPECT_EQ(TemporaryFiles(), 0);
}

TEST_F(ReportFrameTest, AReportFailingHalfWayLeavesNoTemporaryFile) {
  std::string text = "before";
  EXPECT_THROW(
      {
        TReportFrame frame(Tiny(kForm, kTemplate));
        frame.SetText("Name", "x");
        frame.AddRow();
        ASSERT_EQ(TemporaryFiles(), 1);
        throw EConvertError("mid-report");
      },
      EConvertError);
  EXPECT_EQ(TemporaryFiles(), 0);
  EXPECT_EQ(text, "before");
}

TEST_F(ReportFrameTest, ABrokenFormLeavesNoTemporaryFile) {
  WriteFile(kForm, "@Bogus\r\n");
  EXPECT_THROW(TReportFrame({kForm, kTemplate}), Exception);
  EXPECT_EQ(TemporaryFiles(), 0);
}

// Text from outside (a customer's name, a host parameter) is escaped for HTML by every setter
// that takes outside text, so it shows as written and is never read as markup or as a template
// directive; markup the builder made itself passes as it is. The text form gets it unchanged.
TEST_F(ReportFrameTest, OutsideTextShowsAsTextAndBuilderMarkupStaysMarkup) {
  constexpr const char* kValueForm = "C:\\ZORI\\FORMS\\REPORT\\value.frm";
  constexpr const char* kValueTemplate = "C:\\ZORI\\FORMS\\WEBREP\\value.html";
  WriteFile(kValueForm, "~V~@\r\n");
  WriteFile(kValueTemplate, "<p>[&lt;#V&gt;]</p>");
  using Setter = void (*)(TReportFrame&, std::string_view);
  const Setter text = [](TReportFrame& f, std::string_view v) { f.SetText("V", v); };
  const Setter noBr = [](TReportFrame& f, std::string_view v) { f.SetNoBrText("V", v); };
  const Setter literal = [](TReportFrame& f, std::string_view v) { f.SetLiteral("V", v); };
  const Setter htmlText = [](TReportFrame& f, std::string_view v) { f.SetHtmlText("V", v); };
  const Setter htmlNoBr = [](TReportFrame& f, std::string_view v) { f.SetHtmlNoBrText("V", v); };
  const Setter markup = [](TReportFrame& f, std::string_view v) { f.SetHtmlMarkup("V", v); };
  const struct {
    const char* what;
    Setter set;
    std::string value;
    std::string html;
  } cases[] = {
      {"script", text, "<script>alert(1)</script>", "<p>[&lt;script&gt;alert(1)&lt;/script&gt;]</p>"},
      {"directive", text, "&lt;#CurDateTime&gt;", "<p>[&amp;lt;#CurDateTime&amp;gt;]</p>"},
      {"quotes", text, std::string("ООО \"Нефть\" & Co"_cp), std::string("<p>[ООО &quot;Нефть&quot; &amp; Co]</p>"_cp)},
      {"plain", text, std::string("АИ-95"_cp), std::string("<p>[АИ-95]</p>"_cp)},
      {"nobr", noBr, "<b>x</b>", "<p>[<nobr>&lt;b&gt;x&lt;/b&gt;</nobr>]</p>"},
      {"literal", literal, "&lt;#CurDate&gt; <i>", "<p>[&amp;lt;#CurDate&amp;gt; &lt;i&gt;]</p>"},
      {"html text", htmlText, "a<br>b", "<p>[a&lt;br&gt;b]</p>"},
      {"html nobr", htmlNoBr, "\"&\"", "<p>[<nobr>&quot;&amp;&quot;</nobr>]</p>"},
      {"markup", markup, "<nobr>1</nobr><br>2", "<p>[<nobr>1</nobr><br>2]</p>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string out;
    std::string html;
    {
      TReportFrame frame(Tiny(kValueForm, kValueTemplate));
      c.set(frame, c.value);
      frame.Html().EndTable();
      frame.Finish(out, html);
    }
    EXPECT_EQ(html, c.html);
    // The text rendering shows the value as it is (the HTML-only setters leave the field empty).
    if (c.set == text || c.set == noBr || c.set == literal) {
      EXPECT_EQ(out, c.value + "\r\n");
    }
  }
}

// Lists of outside texts are escaped item by item; lists of builder markup pass.
TEST_F(ReportFrameTest, ListsOfOutsideTextAreEscapedAndMarkupListsPass) {
  constexpr const char* kListTemplate = "C:\\ZORI\\FORMS\\WEBREP\\list.html";
  WriteFile(kListTemplate,
            "<p>&lt;#Group&gt;</p><table><tr><td>&lt;#Repeat&gt;</td></tr>"
            "<tr><td>&lt;#A&gt;</td><td>&lt;#A&gt;</td><td>&lt;#B&gt;</td></tr>"
            "<tr><td>&lt;#EndRepeat&gt;</td></tr></table><p>&lt;#EndGroup&gt;</p>");
  std::string text;
  std::string html;
  {
    TReportFrame frame(Tiny(kForm, kListTemplate));
    frame.SetHtmlTextList("A", {"<td>", "&lt;#CurDate&gt;"});
    frame.SetHtmlMarkupList("B", {"<nobr>1</nobr>"});
    frame.AddRow();
    frame.Html().EndTable();
    frame.Finish(text, html);
  }
  EXPECT_EQ(html,
            "<table><tr><td>&lt;td&gt;</td><td>&amp;lt;#CurDate&amp;gt;</td><td><nobr>1</nobr></td></tr></table>");
}

// The header fields from the host go through the same rule.
TEST_F(ReportFrameTest, HeaderFieldsFromTheHostAreEscaped) {
  host_.Answer(hpAZSName, Variant("<b>АЗС</b> & \"1\""_cp));
  host_.Answer(hpOrgName, Variant("&lt;#CurTime&gt;"));
  std::string text;
  std::string html;
  {
    TReportFrame frame(Tiny(kForm, kTemplate));
    frame.SetHeaderFields(false);
    frame.Html().EndTable();
    frame.Finish(text, html);
  }
  EXPECT_EQ(html.substr(0, html.find("</p>") + 4),
            "<p>&lt;b&gt;АЗС&lt;/b&gt; &amp; &quot;1&quot; 02.03.2024 21:30:05 &amp;lt;#CurTime&amp;gt;</p>"_cp);
  const std::string azs("<b>АЗС</b> & \"1\""_cp);
  EXPECT_EQ(text.substr(0, azs.size()), azs);
}

// A field named once reaches both renderings exactly as its name does: every setter, row after
// row, for plain values, values that look like directives and numbers shared by both.
TEST_F(ReportFrameTest, AFieldNamedOnceSetsWhatItsNameSets) {
  using ByName = void (*)(TReportFrame&, std::string_view);
  using ByField = void (*)(TReportFrame&, const TReportField&, std::string_view);
  const struct {
    const char* what;
    ByName byName;
    ByField byField;
  } setters[] = {
      {"text", [](TReportFrame& f, std::string_view v) { f.SetText("Name", v); },
       [](TReportFrame& f, const TReportField& n, std::string_view v) { f.SetText(n, v); }},
      {"nobr", [](TReportFrame& f, std::string_view v) { f.SetNoBrText("Name", v); },
       [](TReportFrame& f, const TReportField& n, std::string_view v) { f.SetNoBrText(n, v); }},
      {"form", [](TReportFrame& f, std::string_view v) { f.SetFormText("Name", v); },
       [](TReportFrame& f, const TReportField& n, std::string_view v) { f.SetFormText(n, v); }},
      {"html", [](TReportFrame& f, std::string_view v) { f.SetHtmlText("Name", v); },
       [](TReportFrame& f, const TReportField& n, std::string_view v) { f.SetHtmlText(n, v); }},
      {"markup", [](TReportFrame& f, std::string_view v) { f.SetHtmlMarkup("Name", v); },
       [](TReportFrame& f, const TReportField& n, std::string_view v) { f.SetHtmlMarkup(n, v); }},
      {"number, one format",
       [](TReportFrame& f, std::string_view v) { f.SetNum("Name", "%.2n", "%.2n", v.size() * 1e3); },
       [](TReportFrame& f, const TReportField& n, std::string_view v) { f.SetNum(n, "%.2n", "%.2n", v.size() * 1e3); }},
      {"number, two formats",
       [](TReportFrame& f, std::string_view v) { f.SetNum("Name", "%9.2n", "%.1n", v.size() * 1e3 + 0.25); },
       [](TReportFrame& f, const TReportField& n, std::string_view v) {
         f.SetNum(n, "%9.2n", "%.1n", v.size() * 1e3 + 0.25);
       }},
      {"form number", [](TReportFrame& f, std::string_view v) { f.SetFormNum("Name", "%7.1f", v.size() / 4.0); },
       [](TReportFrame& f, const TReportField& n, std::string_view v) { f.SetFormNum(n, "%7.1f", v.size() / 4.0); }},
      {"html number", [](TReportFrame& f, std::string_view v) { f.SetHtmlNum("Name", "%.3n", v.size() * 1e3); },
       [](TReportFrame& f, const TReportField& n, std::string_view v) { f.SetHtmlNum(n, "%.3n", v.size() * 1e3); }},
      {"date, one format",
       [](TReportFrame& f, std::string_view v) { f.SetDate("Name", "dd.mm hh:nn", "dd.mm hh:nn", 45000.5 + v.size()); },
       [](TReportFrame& f, const TReportField& n, std::string_view v) {
         f.SetDate(n, "dd.mm hh:nn", "dd.mm hh:nn", 45000.5 + v.size());
       }},
      {"date, two formats",
       [](TReportFrame& f, std::string_view v) { f.SetDate("Name", "dd.mm.yy", "yyyy", 45000.5 + v.size()); },
       [](TReportFrame& f, const TReportField& n, std::string_view v) {
         f.SetDate(n, "dd.mm.yy", "yyyy", 45000.5 + v.size());
       }},
  };
  const std::vector<std::string> values = {std::string("АИ-95"_cp), "", "&lt;#CurDate&gt;", "a#b&c", "<td>"};
  // Each value twice per row: in the detail field and in a heading that shows it too.
  WriteFile(kTemplate,
            "<p>&lt;#Name&gt;</p><p>&lt;#Group&gt;</p><table><tr><td>&lt;#Repeat&gt;</td></tr>"
            "<tr><td>&lt;#Name&gt;</td><td>&lt;#Name(dd)&gt;</td></tr>"
            "<tr><td>&lt;#EndRepeat&gt;</td></tr></table><p>&lt;#EndGroup&gt;</p>");
  for (const auto& setter : setters) {
    SCOPED_TRACE(setter.what);
    std::string textByName, htmlByName, textByField, htmlByField;
    {
      TReportFrame frame(Tiny(kForm, kTemplate));
      for (const std::string& value : values) {
        setter.byName(frame, value);
        frame.AddRow();
      }
      frame.EndHtmlTable();
      frame.Finish(textByName, htmlByName);
    }
    {
      TReportFrame frame(Tiny(kForm, kTemplate));
      const TReportField name = frame.Field("NAME");
      for (const std::string& value : values) {
        setter.byField(frame, name, value);
        frame.AddRow();
      }
      frame.EndHtmlTable();
      frame.Finish(textByField, htmlByField);
    }
    EXPECT_EQ(textByField, textByName);
    EXPECT_EQ(htmlByField, htmlByName);
  }
}

// Where the two renderings format numbers alike, a number whose form format only adds a width
// is formatted once and padded for the form: both renderings get what each format gives alone.
TEST_F(ReportFrameTest, ANumberFormattedOnceForBothRenderingsReadsAsEachFormatGivesIt) {
  RepFormatSettings() = SystemFormatSettings();
  const struct {
    const char* textFormat;
    const char* htmlFormat;
    double value;
  } cases[] = {
      {"%9.2n", "%.2n", 12345.678}, {"%9.2n", "%.2n", -0.005}, {"%7.2n", "%.2n", -1234567.891},
      {"%3.2n", "%.2n", 58.01},     {"%12.3f", "%.3f", 2.5},   {"%6.0n", "%.0n", 0},
      {"%10n", "%n", 1e6},          {"%8.2m", "%.2m", -3.5},   {"%-9.2n", "%.2n", 7},
      {"%09.2n", "%.2n", 7},        {"%9.2n", "%.2f", 7},      {"%9.2n", "%.2n", std::nan("")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.textFormat) + " " + c.htmlFormat);
    std::string textOnce, htmlOnce, textApart, htmlApart;
    {
      TReportFrame frame(Tiny(kForm, kTemplate));
      frame.SetNum(frame.Field("Num"), c.textFormat, c.htmlFormat, c.value);
      frame.AddRow();
      frame.EndHtmlTable();
      frame.Finish(textOnce, htmlOnce);
    }
    {
      TReportFrame frame(Tiny(kForm, kTemplate));
      const TReportField num = frame.Field("Num");
      frame.SetFormNum(num, c.textFormat, c.value);
      frame.SetHtmlNum(num, c.htmlFormat, c.value);
      frame.AddRow();
      frame.EndHtmlTable();
      frame.Finish(textApart, htmlApart);
    }
    EXPECT_EQ(textOnce, textApart);
    EXPECT_EQ(htmlOnce, htmlApart);
  }
}

// A report with one rendering reads and writes nothing for the other: no form (and no
// temporary file) for an HTML-only report, no template for a text-only one; the result of the
// missing rendering stays as the caller had it.
TEST_F(ReportFrameTest, AReportWithOneRenderingTouchesNothingOfTheOther) {
  constexpr const char* kMissing = "C:\\ZORI\\FORMS\\nowhere.any";
  std::string text = "text before", html = "html before";
  {
    TReportLayout layout = Tiny(kMissing, kTemplate);
    layout.Renderings = TRenderings::HtmlOnly;
    TReportFrame frame(layout);
    EXPECT_EQ(TemporaryFiles(), 0);
    frame.SetText("Name", "a");
    frame.SetNum("Num", "%9.2n", "%.2n", 1);
    frame.AddRow();
    frame.EndHtmlTable();
    frame.Finish(text, html);
  }
  EXPECT_EQ(text, "text before");
  EXPECT_NE(html.find("<td>a</td><td><nobr>1,00</nobr></td>"), std::string::npos) << html;
  const std::string htmlOnly = html;
  {
    TReportLayout layout = Tiny(kForm, kMissing);
    layout.Renderings = TRenderings::TextOnly;
    TReportFrame frame(layout);
    frame.SetText("Name", "b");
    frame.SetDate("When", "dd.mm.yy", "dd.mm.yyyy", EncodeDate(2024, 3, 1));
    frame.AddRow();
    frame.EndGroup();
    frame.FillHtmlTotals();
    frame.EndHtmlTable();
    frame.Finish(text, html);
  }
  EXPECT_EQ(html, htmlOnly);
  EXPECT_NE(text.find("|b          |         |01.03.24   |"), std::string::npos) << text;
  EXPECT_EQ(TemporaryFiles(), 0);
}

// The declaration is the report's whole list of fields: a name outside it, or set into a
// rendering it is not declared for, is the builder's fault, which a debug build refuses.
TEST_F(ReportFrameTest, AFieldOutsideTheDeclarationIsRefused) {
#ifdef NDEBUG
  GTEST_SKIP() << "a release build sets what it is given";
#endif
  TReportFrame frame(Tiny(kForm, kTemplate));
  EXPECT_THROW(frame.SetText("Nmae", "x"), std::logic_error);
  EXPECT_THROW(frame.Field("Nmae"), std::logic_error);
  EXPECT_THROW(frame.SetFormText("A", "x"), std::logic_error);
  EXPECT_THROW(frame.SetHtmlTextAtOption("Name", "x"), std::logic_error);
  EXPECT_NO_THROW(frame.SetHtmlText("A", "x"));
  EXPECT_NO_THROW(frame.SetFormText("nAME", "x"));
  EXPECT_NO_THROW(frame.SetHtmlText("CurDate", "x")) << "the header's fields are the report's too";
  EXPECT_THROW(frame.SetFormText("CurDate", "x"), std::logic_error) << "the header sets it into the template only";
  EXPECT_NO_THROW(frame.SetHtmlTextAtOption("Goods", "x"));
}

// A field whose variable the template names in an option goes there, escaped; without the
// option it goes nowhere.
TEST_F(ReportFrameTest, AFieldNamedByATemplateOptionGoesWhereTheOptionSays) {
  constexpr const char* kOptionTemplate = "C:\\ZORI\\FORMS\\WEBREP\\option.html";
  for (const bool withOption : {true, false}) {
    WriteFile(kOptionTemplate,
              std::string(withOption ? "&lt;#paramrep Goods=Tovar&gt;" : "") + "<p>&lt;#Tovar&gt;|&lt;#Name&gt;</p>");
    std::string text, html;
    {
      TReportFrame frame(Tiny(kForm, kOptionTemplate));
      frame.SetHtmlTextAtOption("Goods", "<b>Масло</b>"_cp);
      frame.SetText("Name", "n");
      frame.EndHtmlTable();
      frame.Finish(text, html);
    }
    EXPECT_EQ(html, withOption ? "<p>&lt;b&gt;Масло&lt;/b&gt;|n</p>"_cp : "<p>&nbsp;|n</p>") << withOption;
  }
}

}  // namespace
}  // namespace dz
