#include "templates/HTMLParamList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Cp1251.h"
#include "templates/HTMLJet.h"

namespace dz {
namespace {

TEST(HTMLParamList, NamesAreFoundWithoutRegardToCaseAndKeepTheirPlace) {
  THTMLParamList list;
  list.SetValue("RepType", "2");
  list.Add("Flag");
  list.SetValue("Имя"_cp, "a");
  list.SetValue("reptype", "3");  // replaces the first line in place
  list.Add("flag=x");             // a named line added as it is
  list.SetValue("FLAG", "y");     // the first line named Flag holds "="
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"reptype=3", "Flag", std::string("Имя=a"_cp), "FLAG=y"}));

  const struct {
    std::string_view name;
    int index;
    std::string value;
  } lookups[] = {
      {"REPTYPE", 0, "3"}, {"ИМЯ"_cp, 2, "a"}, {"flag", 3, "y"}, {"Missing", -1, ""}, {"", -1, ""},
  };
  for (const auto& l : lookups) {
    EXPECT_EQ(list.IndexOfName(l.name), l.index) << l.name;
    EXPECT_EQ(list.Value(l.name), l.value) << l.name;
  }
  EXPECT_EQ(list.IndexOf("FLAG"), 1);
  EXPECT_EQ(list.IndexOf("flag=Y"), 3);
  EXPECT_EQ(list.IndexOf("flag=z"), -1);
  EXPECT_EQ(list.IndexOf("имя=A"_cp), 2);

  list.Clear();
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_EQ(list.IndexOfName("reptype"), -1);
  EXPECT_EQ(list.IndexOf("Flag"), -1);
}

TEST(HTMLParamList, DuplicateNamesAnswerWithTheFirstLine) {
  THTMLParamList list;
  list.Add("A=1");
  list.Add("a=2");
  list.Add("P");
  list.Add("p");
  EXPECT_EQ(list.Value("A"), "1");
  EXPECT_EQ(list.IndexOf("a=2"), 1);
  EXPECT_EQ(list.IndexOf("P"), 2);
  list.SetValue("A", "3");
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"A=3", "a=2", "P", "p"}));
}

// A template with a great many options: every one is read, in its order, later settings of a
// name replacing the earlier in place. The list looked options up one by one before: this
// many took seconds, ten times as many minutes.
TEST(HTMLParamList, TemplateWithManyOptionsReadsEveryOne) {
  constexpr int kOptions = 50000;
  std::string text = "<p>";
  for (int i = 0; i < kOptions; ++i) text += "&lt;#paramrep Opt" + std::to_string(i) + "=" + std::to_string(i) + "&gt;";
  for (int i = 0; i < kOptions; i += 1000) text += "&lt;#paramrep OPT" + std::to_string(i) + " = again&gt;";
  for (int i = 0; i < kOptions; ++i) text += "&lt;#paramrep Plain" + std::to_string(i % (kOptions / 2)) + "&gt;";
  text += "</p>";
  THTML_Jet jet("TempNotUse", "", false, 0);
  jet.SetTemplateText(std::move(text));
  jet.Prepare();
  const THTMLParamList& options = jet.ParamRep();
  ASSERT_EQ(options.Count(), static_cast<std::size_t>(kOptions + kOptions / 2));
  for (int i = 0; i < kOptions; ++i) {
    const std::string expected = i % 1000 == 0 ? "again" : std::to_string(i);
    ASSERT_EQ(options.Value("opt" + std::to_string(i)), expected) << i;
    ASSERT_EQ(options.IndexOfName("Opt" + std::to_string(i)), i);
  }
  EXPECT_EQ(options[1000], "OPT1000=again");
  EXPECT_EQ(options[kOptions], "Plain0");
  EXPECT_EQ(options.IndexOf("plain24999"), kOptions + kOptions / 2 - 1);
  jet.Finish();
  EXPECT_EQ(jet.GetResult(), "<p></p>");
}

}  // namespace
}  // namespace dz
