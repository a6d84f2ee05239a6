#include "templates/FormPatterns.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "runtime/Cp1251.h"
#include "runtime/StrUtils.h"
#include "templates/RepGen.h"

namespace dz {
namespace {

const CPattern* FindPattern(std::string_view name) {
  for (const CPattern& pattern : FormPatterns())
    if (pattern.Name == name) return &pattern;
  return nullptr;
}

// The field names of a text, as written between tildes.
std::set<std::string> FieldNames(std::string_view text) {
  std::set<std::string> names;
  for (std::size_t open = text.find('~'); open != std::string_view::npos;) {
    const std::size_t close = text.find('~', open + 1);
    if (close == std::string_view::npos) break;
    const std::string_view name = text.substr(open + 1, close - open - 1);
    if (!name.empty() && name.find_first_of(" \r\n") == std::string_view::npos) {
      names.emplace(name);
      open = text.find('~', close + 1);
    } else {
      open = close;
    }
  }
  return names;
}

bool HasField(std::string_view text, std::string_view name) {
  const std::string upperText = AnsiUpperCase(text);
  const std::string upperField = "~" + AnsiUpperCase(name) + "~";
  return upperText.find(upperField) != std::string::npos;
}

// Each test gets its own drive C: under a temporary directory.
class FormPatternsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device random;
    root_ = std::filesystem::temp_directory_path() /
            ("dz-formpatterns-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(root_ / "drives" / "c" / "FORMS");
    if (const char* previous = std::getenv("DEZEDAZA_DRIVES")) previousDrives_ = previous;
    setenv("DEZEDAZA_DRIVES", (root_ / "drives").c_str(), 1);
  }

  void TearDown() override {
    if (previousDrives_)
      setenv("DEZEDAZA_DRIVES", previousDrives_->c_str(), 1);
    else
      unsetenv("DEZEDAZA_DRIVES");
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  // Renders a pattern as a builder would: every field of the text set (column-block fields
  // also under their numbered names), two groups of two detail blocks each, then the end.
  std::string Render(const CPattern& pattern, std::uint8_t pageLength, std::uint8_t colCount) {
    const std::string path = "C:\\FORMS\\" + std::string(pattern.Name) + ".frm";
    WriteFileBytes(path, pattern.Text);
    std::ostringstream out;
    TRepGen gen(path, out, pageLength, colCount);
    for (const std::string& name : FieldNames(pattern.Text)) {
      gen.SetParam(name, "<" + name + ">");
      for (int column = 1; column <= colCount; ++column)
        gen.SetParam(name + std::to_string(column), "<" + name + std::to_string(column) + ">");
    }
    for (int group = 0; group < 2; ++group) {
      gen.PrintRepeat();
      gen.PrintRepeat();
      gen.EndGroup();
    }
    gen.EndReport();
    return out.str();
  }

  std::filesystem::path root_;

 private:
  std::optional<std::string> previousDrives_;
};

TEST(FormPatterns, LinesEndWithCrLf) {
  for (const CPattern& pattern : FormPatterns()) {
    SCOPED_TRACE(std::string(pattern.Name));
    ASSERT_GE(pattern.Text.size(), 2u);
    EXPECT_EQ(pattern.Text.substr(pattern.Text.size() - 2), "\r\n");
    for (std::size_t i = 0; i < pattern.Text.size(); ++i)
      if (pattern.Text[i] == '\n') EXPECT_TRUE(i > 0 && pattern.Text[i - 1] == '\r') << "bare LF at " << i;
  }
}

TEST_F(FormPatternsFixture, EveryFormRendersWithAllFieldsFilled) {
  for (const CPattern& pattern : FormPatterns()) {
    SCOPED_TRACE(std::string(pattern.Name));
    const std::string output = Render(pattern, 0, 1);
    EXPECT_EQ(output.find('~'), std::string::npos);
    for (const std::string& name : FieldNames(pattern.Text)) {
      if (SameText(name, "R") || SameText(name, "N")) continue;
      const bool shown = output.find("<" + name + ">") != std::string::npos ||
                         output.find("<" + name + "1>") != std::string::npos;
      EXPECT_TRUE(shown) << name;
    }
  }
}

// (form, fields that the builders of the report set and the form must show)
const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> kRequiredFields = {
    {"history",
     {"TrkN", "BegTime", "EndTime", "Data", "Time", "Date", "Op", "GSM", "Oper", "VidOpl", "TipOtl", "Liter",
      "Summa", "AutoMobil"}},
};

TEST(FormPatterns, FormsShowTheFieldsTheirBuildersSet) {
  for (const auto& [form, fields] : kRequiredFields) {
    SCOPED_TRACE(std::string(form));
    const CPattern* pattern = FindPattern(form);
    ASSERT_NE(pattern, nullptr);
    for (const std::string_view field : fields) EXPECT_TRUE(HasField(pattern->Text, field)) << field;
  }
}

TEST_F(FormPatternsFixture, HistoryRowSitsUnderItsHeader) {
  const CPattern* history = FindPattern("history");
  ASSERT_NE(history, nullptr);
  const std::string path = "C:\\FORMS\\history.frm";
  WriteFileBytes(path, history->Text);
  std::ostringstream out;
  TRepGen gen(path, out, 0, 1);
  gen.SetParam("TrkN", "3");
  gen.SetParam("Date", "01:03");
  gen.SetParam("Time", "14:25:07");
  gen.SetParam("Op", "2");
  gen.SetParam("Gsm", "АИ-95"_cp);
  gen.SetParam("Oper", "   Отлито   "_cp);
  gen.SetParam("VidOpl", "Наличные"_cp);
  gen.SetParam("TipOtl", "Литры"_cp);
  gen.SetParam("Liter", "  40,00");
  gen.SetParam("Summa", " 2180,40");
  gen.SetParam("AutoMobil", "А123ВС 77"_cp);
  gen.PrintRepeat();
  gen.EndReport();
  const std::string output = out.str();
  const std::vector<std::string_view> lines = SplitLines(output);
  std::size_t rule = 0;
  std::size_t row = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].empty() && lines[i][0] == '+' && rule == 0) rule = i;
    if (lines[i].find("14:25:07") != std::string_view::npos) row = i;
  }
  ASSERT_GT(rule, 0u);
  ASSERT_GT(row, rule);
  ASSERT_EQ(lines[row].size(), lines[rule].size());
  // Every column border of the row stands under a "+" of the rule.
  for (std::size_t i = 0; i < lines[row].size(); ++i)
    if (lines[row][i] == '|') EXPECT_EQ(lines[rule][i], '+') << i;
}

}  // namespace
}  // namespace dz
