#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "support/TempDirectory.h"
#include "support/TestPlatform.h"
#include "templates/RepGen.h"

namespace dz {
namespace {

using Lines = std::vector<std::string>;

std::string Join(const Lines& lines) {
  std::string text;
  for (const auto& line : lines) text.append(line).append("\r\n");
  return text;
}

// Each test gets its own drive C: under a temporary directory.
class RepGenFixture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(ForceDirectories("C:\\FORMS\\")); }

  void TearDown() override { TFileRepGen::UseAlternativeForms = false; }

  // Writes "C:\FORMS\<name>" and returns its library path.
  std::string WriteForm(const Lines& lines, std::string_view name = "test.frm") {
    const std::string path = "C:\\FORMS\\" + std::string(name);
    WriteFileBytes(path, Join(lines));
    return path;
  }

  // Renders a form into a string; `drive` calls the engine between creation and EndReport.
  std::string Render(const Lines& form, const std::function<void(TRepGen&)>& drive, std::uint8_t pageLength = 0,
                     std::uint8_t colCount = 1) {
    std::ostringstream out;
    TRepGen gen(WriteForm(form), out, pageLength, colCount);
    drive(gen);
    gen.EndReport();
    return out.str();
  }

  test::TempDirectory temp_;
  std::filesystem::path root_{temp_.path()};
  test::ScopedEnv drives_{"DEZEDAZA_DRIVES", temp_.path() + "/drives"};
};

// Splits output at CR LF, requiring every line to end with it.
Lines OutputLines(std::string_view output) {
  Lines lines;
  std::size_t start = 0;
  while (start < output.size()) {
    const std::size_t end = output.find("\r\n", start);
    EXPECT_NE(end, std::string_view::npos) << "output does not end with CR LF";
    if (end == std::string_view::npos) break;
    lines.emplace_back(output.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// --- Field layout: one form line, its values, the line printed ---------------------------

struct LayoutCase {
  std::string form;
  std::vector<std::pair<std::string, std::string>> values;
  std::string expected;
};

std::ostream& operator<<(std::ostream& os, const LayoutCase& c) { return os << '"' << c.form << '"'; }

const std::string kOrg40(std::string_view("Общество с ограниченной ответственностью"_cp));

class RepGenLayout : public RepGenFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RepGenLayout, PrintsTheLineAsLaidOut) {
  const LayoutCase& c = GetParam();
  const std::string output = Render({c.form}, [&](TRepGen& gen) {
    for (const auto& [name, value] : c.values) gen.SetParam(name, value);
  });
  EXPECT_EQ(output, c.expected + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    RepGenFields, RepGenLayout,
    ::testing::Values(
        // A value within the cell keeps every column; a wider one overwrites the cell's blanks
        // and keeps the closing bar, moving it right when it must.
        LayoutCase{"|~Date~    |", {{"Date", "01.02."}}, "|01.02.    |"},
        LayoutCase{"|~Date~    |", {{"Date", "01.02.2026"}}, "|01.02.2026|"},
        LayoutCase{"|~Date~    |", {{"Date", "01.02.2026 1"}}, "|01.02.2026 1|"},
        LayoutCase{"|~Date~    |", {}, "|          |"}, LayoutCase{"|~A~|", {{"A", "abcdefgh"}}, "|abcdefgh|"},
        LayoutCase{"|~Organization~               |~Liter~ |",
                   {{"Organization", std::string(kOrg40)}, {"Liter", "5"}},
                   "|" + std::string(kOrg40) + "5       |"},
        LayoutCase{"|~Organization~               |~Liter~ |",
                   {{"Organization", std::string("ООО"_cp)}, {"Liter", "12,50"}},
                   "|" + std::string("ООО"_cp) + std::string(26, ' ') + "|12,50   |"},
        // Inline fields: the value exactly, the text after it stays.
        LayoutCase{"(~SummaText~@)", {{"SummaText", std::string("сто рублей"_cp)}}, std::string("(сто рублей)"_cp)},
        LayoutCase{"(~SummaText~@)", {}, "()"}, LayoutCase{"~A~@", {{"A", "x"}}, "x"},
        LayoutCase{"~A~@~B~@.", {{"A", "x"}, {"B", "yy"}}, "xyy."},
        // "R" and "N": padded to 1 and 2, the rest of the line follows the value.
        LayoutCase{"| ~N~|", {{"N", "7"}}, "| 7 |"}, LayoutCase{"| ~N~|", {{"N", "123"}}, "| 123|"},
        LayoutCase{"[~R~]", {}, "[ ]"}, LayoutCase{"[~R~]~R~", {{"R", "abc"}}, "[abc]abc"},
        LayoutCase{"~N~|~N~|", {}, "  |  |"},
        // Lower-case "r" is an ordinary field; names match without regard to case.
        LayoutCase{"[~r~]", {{"R", "x"}}, "[x  ]"}, LayoutCase{"~smnum~", {{"SmNum", "42"}}, "42     "},
        LayoutCase{std::string("~Сумма~"_cp), {{std::string("СУММА"_cp), "1"}}, "1      "},
        // Lone and trailing tildes are text.
        LayoutCase{"a~b", {}, "a~b"}, LayoutCase{"abc~", {}, "abc~"}, LayoutCase{"|~A~|~", {{"A", "12345"}}, "|12345~"},
        // Touching fields: a wide value never eats the next field's opening tilde, nor the
        // closing border right after the field.
        LayoutCase{"~A~~B~", {{"A", "x"}, {"B", "y"}}, "x  y  "},
        LayoutCase{"~A~~B~", {{"A", "xxxxx"}, {"B", "y"}}, "xxxxxy  "},
        LayoutCase{"~A~@~B~|", {{"A", "xxxxx"}, {"B", "yyyyy"}}, "xxxxxyyyyy|"},
        LayoutCase{"|~A~|", {{"A", "abcd"}}, "|abcd|"},
        LayoutCase{"|~A~ |~B~ |", {{"A", "abcdefg"}, {"B", "1"}}, "|abcdefg1   |"},
        LayoutCase{"~A~ ~B~", {{"A", "xxxxxxx"}, {"B", "y"}}, "xxxxxxxy  "}, LayoutCase{"a~~b", {}, "a  b"},
        // The page number cannot be overridden by a value.
        LayoutCase{"~Page~", {{"PAGE", "9"}}, "1     "},
        // Names are significant to 15 characters.
        LayoutCase{"~ABCDEFGHIJKLMNOPQ~", {{"abcdefghijklmnoXYZ", "v"}}, "v" + std::string(18, ' ')},
        // Lines beyond 255 characters are processed whole.
        LayoutCase{std::string(300, '-') + "~A~|", {{"A", "12345"}}, std::string(300, '-') + "12345|"},
        // A closing tilde more than 255 characters away does not make a field.
        LayoutCase{"~" + std::string(255, 'x') + "~", {}, "~" + std::string(255, 'x') + "~"},
        LayoutCase{"~" + std::string(254, 'x') + "~", {}, std::string(256, ' ')}));

// --- Sections and groups ------------------------------------------------------------------

const Lines kFullForm = {"T",          "@Page",      "PH ~Page~", "@Group", "GH ~Grp~", "@Repeat",  "D ~No~",
                         "@EndRepeat", "GF ~Total~", "@EndGroup", "PF",     "@EndPage", "S ~Total~"};

TEST_F(RepGenFixture, GroupsAndValuesAtTheMomentOfPrinting) {
  const std::string output = Render(kFullForm, [](TRepGen& gen) {
    gen.SetParam("Grp", "a");
    gen.SetParam("No", "1");
    gen.PrintRepeat();
    gen.SetParam("No", "2");
    gen.PrintRepeat();
    gen.SetParam("Total", "3");
    gen.EndGroup();
    gen.SetParam("Grp", "b");
    gen.EndGroup();  // an empty group still shows its header and footer
    gen.SetParam("Grp", "c");
    gen.SetParam("No", "4");
    gen.PrintRepeat();
    gen.SetParam("Total", "T");
  });
  EXPECT_EQ(OutputLines(output), (Lines{"T", "PH 1     ", "GH a    ", "D 1   ", "D 2   ", "GF 3      ", "GH b    ",
                                        "GF 3      ", "GH c    ", "D 4   ", "GF T      ", "S T      ", "PF"}));
}

TEST_F(RepGenFixture, AReportWithoutDetailHasNoGroup) {
  EXPECT_EQ(OutputLines(Render(kFullForm, [](TRepGen&) {})), (Lines{"T", "PH 1     ", "S        ", "PF"}));
}

TEST_F(RepGenFixture, ClearParamsForgetsEveryValue) {
  EXPECT_EQ(Render({"~A~@~B~@"},
                   [](TRepGen& gen) {
                     gen.SetParam("a", "1");
                     gen.SetParam("A", "2");
                     gen.SetParam("b", "3");
                     EXPECT_EQ(gen.GetValue("a"), "2");
                     gen.ClearParams();
                     gen.SetParam("B", "4");
                   }),
            "4\r\n");
}

// A derived engine sees every field through its GetValue, the page number included.
class TBracketRepGen : public TRepGen {
 public:
  using TRepGen::TRepGen;
  std::string GetValue(std::string_view Name) override {
    const std::string value = TRepGen::GetValue(Name);
    return value.empty() ? "<" + std::string(Name) + ">" : "[" + value + "]";
  }
  using TRepGen::WriteLine;
};

TEST_F(RepGenFixture, ADerivedGetValueSuppliesEveryField) {
  std::ostringstream out;
  TBracketRepGen gen(WriteForm({"~A~@ ~Missing~@ ~page~@ ~R~ ~a~"}), out, 0, 1);
  gen.SetParam("a", "1");
  gen.EndReport();
  EXPECT_EQ(out.str(), "[1] <Missing> [1] <R> [1]\r\n");
}

TEST_F(RepGenFixture, WriteLineStartsAndEndsPages) {
  std::ostringstream out;
  TBracketRepGen gen(
      WriteForm({"T", "@Page", "H", "@Group", "@Repeat", "@EndRepeat", "@EndGroup", "F ~Page~@", "@EndPage"}), out, 4,
      1);
  // The title counts on the first page; WriteLine writes its text as it is, fields included.
  for (const char* line : {"a", "b", "c", "d ~x~"}) gen.WriteLine(line);
  EXPECT_EQ(OutputLines(out.str()), (Lines{"T", "H", "a", "F [1]", "H", "b", "c", "F [2]", "H", "d ~x~"}));
}

TEST_F(RepGenFixture, EmptyAndTitleOnlyForms) {
  // A form of no bytes is a copy cut short, never a report of nothing.
  try {
    Render({}, [](TRepGen& gen) { gen.PrintRepeat(); });
    ADD_FAILURE() << "an empty form was read";
  } catch (const EFOpenError& e) {
    EXPECT_NE(e.Message().find("\" is empty"), std::string::npos) << e.Message();
  }
  EXPECT_EQ(Render({"", "x"}, [](TRepGen& gen) { gen.PrintRepeat(); }), "\r\nx\r\n");
}

// --- Paging -----------------------------------------------------------------------------

const Lines kPagedForm = {"T1",     "T2",         "@Page", "H ~Page~",  "H2",       "H3", "@Group",   "G", "@Repeat",
                          "D ~No~", "@EndRepeat", "GF",    "@EndGroup", "F ~Page~", "F2", "@EndPage", "S"};

Lines Header(int page) { return {"H " + std::to_string(page) + "     ", "H2", "H3"}; }
Lines Footer(int page) { return {"F " + std::to_string(page) + "     ", "F2"}; }
std::string Detail(int no) {
  std::string n = std::to_string(no);
  return "D " + n + std::string(n.size() < 4 ? 4 - n.size() : 0, ' ');
}

void Append(Lines& to, const Lines& from) { to.insert(to.end(), from.begin(), from.end()); }

TEST_F(RepGenFixture, SixtyLinePagesWithATwoLineFooter) {
  const std::string output = Render(
      kPagedForm,
      [](TRepGen& gen) {
        for (int no = 1; no <= 120; ++no) {
          gen.SetParam("No", std::to_string(no));
          gen.PrintRepeat();
        }
      },
      60);
  Lines expected = {"T1", "T2"};
  Append(expected, Header(1));
  expected.push_back("G");
  for (int no = 1; no <= 52; ++no) expected.push_back(Detail(no));
  Append(expected, Footer(1));
  Append(expected, Header(2));
  for (int no = 53; no <= 107; ++no) expected.push_back(Detail(no));
  Append(expected, Footer(2));
  Append(expected, Header(3));
  for (int no = 108; no <= 120; ++no) expected.push_back(Detail(no));
  Append(expected, {"GF", "S"});
  Append(expected, Footer(3));

  const Lines lines = OutputLines(output);
  EXPECT_EQ(lines, expected);
  ASSERT_EQ(lines.size(), 140u);
  EXPECT_EQ(lines[58], "F 1     ");
  EXPECT_EQ(lines[60], "H 2     ");
  EXPECT_EQ(lines[119], "F2");
}

TEST_F(RepGenFixture, APageFilledByTheLastDetailLeavesTheEndForTheNextPage) {
  const std::string output = Render(
      kPagedForm,
      [](TRepGen& gen) {
        for (int no = 1; no <= 52; ++no) {
          gen.SetParam("No", std::to_string(no));
          gen.PrintRepeat();
        }
      },
      60);
  const Lines lines = OutputLines(output);
  ASSERT_EQ(lines.size(), 60u + 3 + 2 + 2);
  EXPECT_EQ(lines[59], "F2");
  EXPECT_EQ(Lines(lines.begin() + 60, lines.end()), (Lines{"H 2     ", "H2", "H3", "GF", "S", "F 2     ", "F2"}));
}

TEST_F(RepGenFixture, TheLastFooterOnAFreshPageIsPrintedOnce) {
  // The report ends exactly at a page end; the last footer then opens a page of its own and
  // is printed whole on it, even though it is longer than the room left by the page rule.
  const Lines form = {"@Page",     "H ~Page~",  "@Group", "@Repeat", "D",       "@EndRepeat",
                      "@EndGroup", "F1 ~Page~", "F2",     "F3",      "@EndPage"};
  const std::string output = Render(
      form,
      [](TRepGen& gen) {
        gen.PrintRepeat();
        gen.PrintRepeat();
      },
      6);
  EXPECT_EQ(OutputLines(output),
            (Lines{"H 1     ", "D", "D", "F1 1     ", "F2", "F3", "H 2     ", "F1 2     ", "F2", "F3"}));
}

TEST_F(RepGenFixture, APageBreakCanFallInsideABlock) {
  const Lines form = {"@Page", "H",          "@Group",    "@Repeat", "a ~No~",  "b",
                      "c",     "@EndRepeat", "@EndGroup", "F",       "@EndPage"};
  const std::string output = Render(
      form,
      [](TRepGen& gen) {
        gen.SetParam("No", "1");
        gen.PrintRepeat();
        gen.SetParam("No", "2");
        gen.PrintRepeat();
      },
      6);
  EXPECT_EQ(OutputLines(output), (Lines{"H", "a 1   ", "b", "c", "a 2   ", "F", "H", "b", "c", "F"}));
}

TEST_F(RepGenFixture, WithoutPagingFooterComesOnceAtTheEnd) {
  const std::string output = Render(
      kPagedForm,
      [](TRepGen& gen) {
        for (int no = 1; no <= 100; ++no) gen.PrintRepeat();
      },
      0);
  const Lines lines = OutputLines(output);
  ASSERT_EQ(lines.size(), 2u + 3 + 1 + 100 + 1 + 1 + 2);
  EXPECT_EQ(lines.back(), "F2");
}

// --- Column blocks rendered -------------------------------------------------------------

TEST_F(RepGenFixture, ColumnBlocksTakeNumberedValues) {
  const Lines form = {"@RepeatColBeg 32", "|~Organization~               |~Liter~ |~Summa~   |", "@RepeatColEnd"};
  const std::string output = Render(
      form,
      [](TRepGen& gen) {
        gen.SetParam("Organization", "ООО Ромашка"_cp);
        for (int i = 1; i <= 3; ++i) {
          gen.SetParam("Liter" + std::to_string(i), std::to_string(i * 10));
          gen.SetParam("Summa" + std::to_string(i), std::to_string(i * 100) + ",00");
        }
      },
      0, 3);
  EXPECT_EQ(output, "|" + std::string("ООО Ромашка"_cp) + std::string(18, ' ') +
                        "|10      |100,00    |20      |200,00    |" + "30      |300,00    |\r\n");
}

// --- Errors -----------------------------------------------------------------------------

TEST_F(RepGenFixture, APageShorterThanItsFixedBlocksIsRejected) {
  const Lines form = {"T",       "T", "T",          "@Page", "H",         "@Group", "G",
                      "@Repeat", "D", "@EndRepeat", "GF",    "@EndGroup", "F",      "@EndPage"};
  const std::string path = WriteForm(form);
  std::ostringstream out;
  EXPECT_NO_THROW(TRepGen(path, out, 5, 1));  // title and group footer do not count
  EXPECT_NO_THROW(TRepGen(path, out, 0, 1));
  try {
    TRepGen gen(path, out, 4, 1);
    FAIL();
  } catch (const Exception& e) {
    EXPECT_STREQ(e.ClassName(), "Exception");
    EXPECT_EQ(e.Message(),
              std::string("Неверный файл с формой \"C:\\FORMS\\test.frm\" - слишком большая длина страницы"_cp));
  }
}

TEST_F(RepGenFixture, AMissingFormIsALoadError) {
  std::ostringstream out;
  try {
    TRepGen gen("C:\\FORMS\\none.frm", out, 0, 1);
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_TRUE(
        e.Message().starts_with(std::string("ЗагрузкаФайлаFRM -> Cannot open file \"C:\\FORMS\\none.frm\". "_cp)))
        << e.Message();
    EXPECT_TRUE(e.Message().ends_with(" <# EFOpenError #>")) << e.Message();
  }
  EXPECT_THROW(TRepGen("C:\\FORMS", out, 0, 1), EFOpenError);
}

TEST_F(RepGenFixture, AFailingOutputIsReported) {
  std::ostringstream broken;
  broken.setstate(std::ios::badbit);
  TRepGen gen(WriteForm({"x"}), broken, 0, 1);
  EXPECT_THROW(gen.EndReport(), EStreamError);
}

// --- Arbitrary forms ------------------------------------------------------------------

TEST_F(RepGenFixture, RandomFormsRenderWithoutFailing) {
  std::mt19937 random(1251);
  const std::vector<std::string> pool = {
      "@Page",     "@Group",          "@Repeat",       "@EndRepeat",    "@EndGroup", "@EndPage",
      "@Rem x",    "@RepeatColBeg 3", "@RepeatColBeg", "@RepeatColEnd", "",          "~A~ |~B~@|",
      "|~N~|~R~~", "~Page~~",         "\t~A~\t~",      "~~~",           "~ ~ ~ ",    "|~Organization~ |~Liter~ |"};
  int rendered = 0;
  for (int i = 0; i < 400; ++i) {
    Lines form;
    const std::size_t count = random() % 14;
    for (std::size_t k = 0; k < count; ++k) form.push_back(pool[random() % pool.size()]);
    const auto pageLength = static_cast<std::uint8_t>(random() % 3 == 0 ? 0 : random() % 12);
    const auto colCount = static_cast<std::uint8_t>(random() % 13);
    std::ostringstream out;
    try {
      TRepGen gen(WriteForm(form), out, pageLength, colCount);
      for (int step = 0; step < 40; ++step) {
        switch (random() % 4) {
          case 0:
            gen.SetParam(random() % 2 ? "a" : "Organization", std::string(random() % 30, 'v'));
            break;
          case 1:
            gen.SetParam(random() % 2 ? "liter1" : "N", std::string(random() % 4, 'w'));
            break;
          case 2:
            gen.PrintRepeat();
            break;
          default:
            gen.EndGroup();
            break;
        }
      }
      gen.EndReport();
      ++rendered;
    } catch (const Exception&) {
      continue;  // a page too short for its blocks
    }
    const std::string text = out.str();
    EXPECT_TRUE(text.empty() || text.ends_with("\r\n"));
    for (const std::string& line : OutputLines(text)) EXPECT_EQ(line.find_first_of("\r\n\t"), std::string::npos);
  }
  EXPECT_GT(rendered, 200);
}

// --- The file engine --------------------------------------------------------------------

std::string ReadNative(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(RepGenFixture, TheFileEngineCreatesTruncatesOrAppends) {
  DZ_SKIP_ON_WINDOWS("drive letters are the system's own on Windows: nothing maps them to a test directory");
  const std::string form = WriteForm({"@Page", "@Group", "@Repeat", "~V~@"});
  const auto out = root_ / "drives" / "c" / "out.txt";
  auto run = [&](bool rewrite, const char* value) {
    TFileRepGen gen(form, "C:\\out.txt", rewrite, 0, 1);
    gen.SetParam("V", value);
    gen.PrintRepeat();
    gen.EndReport();
  };
  run(false, "a");  // absent: created
  EXPECT_EQ(ReadNative(out), "a\r\n");
  run(false, "b");  // present: appended
  EXPECT_EQ(ReadNative(out), "a\r\nb\r\n");
  run(true, "c");  // rewritten
  EXPECT_EQ(ReadNative(out), "c\r\n");
}

// A full disk under the report file (/dev/full stands for it) is named as such, with the file.
TEST_F(RepGenFixture, AFullDiskNamesTheFileAndItsDirectory) {
  DZ_SKIP_ON_WINDOWS("drive letters are the system's own on Windows: nothing maps them to /dev");
  const std::string form = WriteForm({"title"});
  test::ScopedEnv dev{"DEZEDAZA_DRIVE_X", "/dev"};
  TFileRepGen gen(form, "X:\\full", true, 0, 1);
  try {
    gen.EndReport();
    ADD_FAILURE() << "the write succeeded";
  } catch (const EStreamError& e) {
    EXPECT_EQ(e.Message(), "Cannot write the report file \"X:\\full\" in directory \"X:\\\": the disk is full");
  }
}

TEST_F(RepGenFixture, TheOutputFileIsOpenedBeforeTheFormIsRead) {
  DZ_SKIP_ON_WINDOWS("drive letters are the system's own on Windows: nothing maps them to a test directory");
  const auto out = root_ / "drives" / "c" / "out.txt";
  std::ofstream(out, std::ios::binary) << "old";
  EXPECT_THROW(TFileRepGen("C:\\FORMS\\none.frm", "C:\\out.txt", true, 0, 1), EFOpenError);
  EXPECT_EQ(ReadNative(out), "");
  const std::string bad = WriteForm({"@Bad"});
  EXPECT_THROW(TFileRepGen(bad, "C:\\new.txt", false, 0, 1), Exception);
  EXPECT_TRUE(std::filesystem::exists(root_ / "drives" / "c" / "new.txt"));
}

TEST_F(RepGenFixture, AnOutputFileThatCannotBeCreatedFailsCreation) {
  const std::string form = WriteForm({"x"});
  try {
    TFileRepGen gen(form, "C:\\missing\\dir\\out.txt", true, 0, 1);
    FAIL();
  } catch (const EFCreateError& e) {
    EXPECT_TRUE(e.Message().starts_with("Cannot create file \"C:\\missing\\dir\\out.txt\". ")) << e.Message();
  }
}

TEST_F(RepGenFixture, AlternativeFormsPreferLatinThenCyrillic) {
  DZ_SKIP_ON_WINDOWS("drive letters are the system's own on Windows: nothing maps them to a test directory");
  const std::string plain = WriteForm({"plain"}, "rep.frm");
  auto render = [&] {
    { TFileRepGen(plain, "C:\\out.txt", true, 0, 1).EndReport(); }
    return ReadNative(root_ / "drives" / "c" / "out.txt");
  };
  WriteForm({"cyrillic"}, std::string("а_rep.frm"_cp));
  EXPECT_EQ(render(), "plain\r\n");  // switch off
  TFileRepGen::UseAlternativeForms = true;
  EXPECT_EQ(render(), "cyrillic\r\n");
  WriteForm({"latin"}, "a_rep.frm");
  EXPECT_EQ(render(), "latin\r\n");
  TFileRepGen gen(plain, "C:\\out.txt", true, 0, 1);
  EXPECT_EQ(gen.FormFileName(), "C:\\FORMS\\a_rep.frm");
  EXPECT_EQ(gen.OutFileName(), "C:\\out.txt");
}

// --- A whole report against its golden text -------------------------------------------

TEST_F(RepGenFixture, CouponReportMatchesItsGoldenText) {
  const std::string golden = std::string(DZ_TEST_DATA_DIR) + "/golden/repgen/";
  const std::string outPath = (root_ / "coupons.txt").string();
  {
    WriteFileBytes("C:\\FORMS\\coupons.frm", ReadNative(golden + "coupons.frm"));
    TFileRepGen gen("C:\\FORMS\\coupons.frm", outPath, true, 12, 3);
    gen.SetParam("AZS", "АЗС №5"_cp);
    gen.SetParam("BegDate", "01.05.2026");
    gen.SetParam("EndDate", "31.05.2026");
    gen.SetParam("Operator", "Иванова"_cp);
    const char* fuels[] = {"АИ-92", "АИ-95", "ДТ"};
    for (int i = 0; i < 3; ++i) gen.SetParam("Fuel" + std::to_string(i + 1), Utf8ToCp1251(fuels[i]));
    struct Row {
      const char* group;
      const char* organization;
      const char* liters[3];
    };
    const Row rows[] = {
        {"Опт", "ООО Ромашка", {"120,00", "", "40,50"}},
        {"Опт", "ЗАО Северная транспортная компания", {"1200,00", "80,00", ""}},
        {"Опт", "ИП Петров", {"", "", "1234567,890"}},
        {"Розница", "Касса 1", {"10,00", "20,00", "30,00"}},
        {"Розница", "Касса 2", {"11,00", "21,00", "31,00"}},
        {"Розница", "Касса 3", {"12,00", "22,00", "32,00"}},
        {"Розница", "Касса 4", {"13,00", "23,00", "33,00"}},
        {"Розница", "Касса 5", {"14,00", "24,00", "34,00"}},
    };
    std::string group = rows[0].group;
    gen.SetParam("Group", Utf8ToCp1251(group));
    for (const Row& row : rows) {
      if (row.group != group) {
        gen.SetParam("GrpTotal", group == "Опт" ? "2675,39" : "330,00");
        gen.EndGroup();
        group = row.group;
        gen.SetParam("Group", Utf8ToCp1251(group));
      }
      gen.SetParam("Organization", Utf8ToCp1251(row.organization));
      for (int i = 0; i < 3; ++i) gen.SetParam("Liter" + std::to_string(i + 1), row.liters[i]);
      gen.PrintRepeat();
    }
    gen.SetParam("GrpTotal", "330,00");
    gen.SetParam("Total", "3005,39");
    gen.SetParam("TotalText", "три тысячи пять литров"_cp);
    gen.EndReport();
  }
  EXPECT_EQ(ReadNative(outPath), ReadNative(golden + "coupons.txt"));
}

}  // namespace
}  // namespace dz
