#include "templates/FormPatterns.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "runtime/Cp1251.h"
#include "runtime/StrUtils.h"
#include "support/TempDirectory.h"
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
  void SetUp() override { ASSERT_TRUE(ForceDirectories("C:\\FORMS\\")); }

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

  test::TempDirectory temp_;
  std::filesystem::path root_{temp_.path()};
  test::ScopedEnv drives_{"DEZEDAZA_DRIVES", temp_.path() + "/drives"};
};

TEST(FormPatterns, CatalogueNamesInOrder) {
  const std::vector<std::string_view> expected = {
      "AktVozvr",         "AktVozvr2",     "BackCard", "bneRep",   "bonus",       "CouponRep", "history",
      "ReportInventory",  "ReportTovarIn", "Smena1",   "Smena2",   "SMENA2_1",    "Smena3",    "Smena4",
      "SmenaSink",        "Smena5",        "Smena6",   "SmenaBeg", "SmenaEnd",    "SMENAPRX",  "SmenaRsx",
      "vdAgent",          "vdMobil",       "vdPeriod", "CardRep",  "AktVozvrPr2", "PrxEx",     "RsxEx",
      "SmenaKassaFinRep", "EmptyReport"};
  std::vector<std::string_view> names;
  for (const CPattern& pattern : FormPatterns()) names.push_back(pattern.Name);
  EXPECT_EQ(names, expected);
}

TEST(FormPatterns, LinesEndWithCrLf) {
  for (const CPattern& pattern : FormPatterns()) {
    SCOPED_TRACE(std::string(pattern.Name));
    ASSERT_GE(pattern.Text.size(), 2u);
    EXPECT_EQ(pattern.Text.substr(pattern.Text.size() - 2), "\r\n");
    for (std::size_t i = 0; i < pattern.Text.size(); ++i)
      if (pattern.Text[i] == '\n') {
        EXPECT_TRUE(i > 0 && pattern.Text[i - 1] == '\r') << "bare LF at " << i;
      }
  }
}

TEST_F(FormPatternsFixture, EveryFormRendersWithAllFieldsFilled) {
  for (const CPattern& pattern : FormPatterns()) {
    SCOPED_TRACE(std::string(pattern.Name));
    const std::string output = Render(pattern, 0, 1);
    EXPECT_EQ(output.find('~'), std::string::npos);
    for (const std::string& name : FieldNames(pattern.Text)) {
      if (SameText(name, "R") || SameText(name, "N")) continue;
      const bool shown =
          output.find("<" + name + ">") != std::string::npos || output.find("<" + name + "1>") != std::string::npos;
      EXPECT_TRUE(shown) << name;
    }
  }
}

// (form, fields that the builders of the report set and the form must show)
const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> kRequiredFields = {
    {"AktVozvr",
     {"BegTime", "EndTime", "SmNum", "NKKM", "NN", "NNC", "Time", "Trk", "Kolvo", "Price", "Summa", "SummaText",
      "Operator", "SummaAll"}},
    {"AktVozvr2", {"Date",  "SmNum", "BegTime", "EndTime",  "Operator",  "TypeName", "NN",       "Time", "Trk",
                   "Kolvo", "Price", "Summa",   "SummaAll", "SummaText", "SmRes",    "SmResTxt", "NKKM", "NNC",
                   "Data",  "GSM",   "Smena",   "Payment",  "Payment1",  "NSumma",   "BSumma"}},
    {"BackCard",
     {"Data", "AZS", "Time", "SmNum", "Operator", "BegTime", "EndTime", "Date", "TK", "NumCard", "GSM", "Liter",
      "Summa", "LiterA", "SummaA", "CurTime", "Tran"}},
    {"bneRep",
     {"Data", "AZS", "Time", "Date", "GSM", "Organization", "Liter", "Summa", "LitA", "Itogo", "Operator",
      "VidOplName"}},
    {"bonus", {"SmNum",  "Operator", "BegTime", "EndTime", "Opl",    "SubOpl",    "GSM",      "por",     "Price",
               "Prc",    "PriceB",   "Prodano", "BonusL",  "AllL",   "Money",     "BMoney",   "ProdAL2", "BonAL2",
               "AllAL2", "MoneyA2",  "BMonA2",  "Opl2",    "ProdAL", "BonusAL",   "AllAL",    "MoneyA",  "BMoneyA",
               "Litre",  "Blitre",   "Alitre",  "Summa",   "BSumma", "Operator2", "Operator3"}},
    {"CouponRep", {"BDate", "EDate", "GSM", "Num", "Cdate", "Litre", "Use", "aLit", "aUse", "otliv", "VidOplName"}},
    {"history",
     {"TrkN", "BegTime", "EndTime", "Time", "Op", "GSM", "Oper", "VidOpl", "TipOtl", "Liter", "Summa", "Data", "Date",
      "AutoMobil"}},
    {"ReportInventory",
     {"DataTime", "Title", "Information", "Category", "Kod", "Name", "Coste", "KolT", "SummaT", "KolF", "SummaF",
      "ResE", "ResR", "GrSmT", "GrSmF", "GrSmRes", "SmT", "SmF", "SmRes"}},
    {"ReportTovarIn",
     {"Date",    "Time",  "Title", "SmNum", "BegTime", "EndTime", "Operator", "Operator1", "Operator2", "Name", "Kod",
      "Caption", "Coste", "Doc",   "Kolvo", "Summa",   "Sum",     "OpNum",    "FIO",       "Auto",      "Fact1"}},
    {"Smena1",
     {"TN",          "GSM",       "Price",     "TrkBeg",     "TrkEnd",     "TrkSm",     "TrkSmK",     "TrkSmM",
      "SmNum",       "Date",      "DateT",     "Beg",        "BegT",       "BegTime",   "Operator",   "Operator2",
      "Operator3",   "End",       "EndT",      "EndTime",    "TrkN",       "RN",        "GN",         "Den",
      "TrkB",        "TrkE",      "TrkBegEl",  "TrkBEl",     "TrkEndEl",   "TrkEEl",    "TrkAll",     "TrkSmSum",
      "PP",          "PL",        "TrkSmenaR", "TrkEl",      "BalEl",      "BalEp",     "Bal",        "TrkSmenaREL",
      "TrkSmenaREP", "Flow",      "ItogoRub",  "ItogoRubEl", "ItogoRubEp", "ItogoRubE", "ItogoBalEl", "STrkSm",
      "STrkSmM",     "STrkSmSum", "STrkSmK"}},
    {"Smena2",
     {"S",     "GSM",   "BOL",   "BOK",    "PL",       "PK",     "Lv",      "Wt",    "Vol",     "T",     "Plt",
      "EOL",   "EOK",   "EOR",   "EOKc",   "SiloName", "Volume", "GsmName", "Price", "SBegM",   "SBM",   "SBegL",
      "SBL20", "CBegL", "CBL20", "BOKcuv", "SEndM",    "SEM",    "SEndL",   "SE20L", "CE20L",   "CEndL", "EOKcuv",
      "W",     "Plot",  "PltB",  "PltE",   "Pl20",     "P20B",   "P20E",    "FreeV", "SPrx",    "SP20",  "SPrk",
      "SPrxF", "SPrkF", "Rash",  "Ra20",   "Rask",     "RashF",  "RaskF",   "SRsx",  "SRsk",    "Summa", "SR20",
      "REndM", "BL",    "BL20",  "BLK",    "BLKuv",    "REndL",  "REL",     "REndK", "ItogoRub"}},
    {"SMENA2_1",
     {"SmNum",    "Operator", "BegTime", "EndTime", "GSM",   "CBL",   "SPrx", "SPrk",  "N",        "TrkEnd",
      "TrkBeg",   "TrkRsx",   "SiloSm",  "SmM",     "Card",  "NalL",  "Pri",  "Summa", "R",        "SEndM",
      "LvW",      "Ol",       "CEL",     "REndL",   "InL",   "TrkL",  "Mer",  "Bezn",  "ItogoRub", "OstL",
      "G",        "SPr",      "SPrxF",   "SPrkF",   "SBegM", "SBegL", "BL",   "SBegK", "BSm",      "CB0",
      "Plt",      "PltB",     "PltE",    "SEndK",   "SEndL", "OSm",   "Wt",   "CEK",   "SiloSmK",  "SSm",
      "Pog",      "Pog+",     "Pog-",    "SK",      "BNSum", "Mr",    "NL0",  "Cd",    "Trk",      "TrkBegEl",
      "TrkEndEl", "TrkSmM",   "PL",      "OstLC",   "BOsL",  "TrkLN", "AM",   "AC",    "AS",       "ABN",
      "NAL",      "iPog",     "iPog+",   "iPog-"}},
    {"Smena3", {"GsmName",     "Price",       "L0",         "S0",          "L8",           "S8",         "L2",
                "S2",          "L9",          "S9",         "L7",          "L5",           "ItogoRub0",  "ItogoRub8",
                "ItogoRub2",   "ItogoRub9",   "Tovary",     "AllSum",      "Prin",         "Sdano",      "Peredano",
                "NLiter",      "NKg",         "NSumma",     "TLiter",      "TKg",          "TSumma",     "BLiter",
                "BKg",         "BSumma",      "BNLiter",    "BNKg",        "BNSumma",      "VLiter",     "VKg",
                "VSumma",      "MLiter",      "MKg",        "LNRLiter",    "LNRKg",        "LNRSumma",   "ATLiter",
                "ATKg",        "ATSumma",     "BNExLit",    "BNExKg",      "BNExSum",      "TlL",        "TlK",
                "TlS",         "NL",          "NK",         "NS",          "BL",           "BK",         "BS",
                "AL",          "AK",          "AS",         "NItogoRub",   "N_iL",         "TItogoRub",  "T_iL",
                "BItogoRub",   "B_iL",        "BNItogoRub", "BN_iL",       "VItogoRub",    "V_iL",       "LNRItogoRub",
                "LNR_iL",      "ATItogoRub",  "AT_iL",      "BNEItogoRub", "BNE_iL",       "TlItogoRub", "TL_iL",
                "NItogoRubEl", "NItogoRubEp", "Itog_L",     "Itog_S",      "NalItog",      "NalItogEl",  "NalItogEp",
                "BNalItog",    "AllItog",     "BNalTovar",  "BNalAllSum",  "TovaryAllSum", "Prin2",      "Sdano2",
                "PeredanoEl",  "PeredanoEp",  "Peredano2",  "AllItog2"}},
    {"Smena4", {"S",        "GSM",   "PrName",  "PrKod", "NDoc",  "Vol",    "Den",    "Mass",  "T",     "iVol",
                "SiloName", "PrD",   "PrT",     "PrDT",  "VolF",  "DenF",   "MassF",  "Delta", "CFVol", "CFDen",
                "CFTmp",    "CFVKg", "CarName", "iVolF", "iMass", "iMassF", "iCFVol", "iCFVKg"}},
    {"SmenaSink", {"S",     "GSM",      "PrName", "CarName", "PrKod", "NDoc",   "Vol",    "Den",   "Mass",  "T",
                   "iVol",  "SiloName", "PrD",    "PrT",     "PrDT",  "VolF",   "DenF",   "MassF", "Delta", "CFVol",
                   "CFDen", "CFTmp",    "CFVKg",  "iVolF",   "iMass", "iMassF", "iCFVol", "iCFVKg"}},
    {"Smena5",
     {"S", "GSM", "BOL", "BOK", "PL", "PK", "RNL", "RNR", "RBL", "RBR", "Itog", "SiloName", "EOL", "EOK", "RNKg",
      "RBKg", "ItogKg", "ItogS", "ItogoRub"}},
    {"Smena6",
     {"GSM", "BNL", "BNK", "BEL", "BEK", "TL", "TK", "ATL", "ATK", "VL", "VK", "TLL", "TLK", "BL", "BK", "GsmName",
      "Price"}},
    {"SmenaBeg",
     {"SmNum", "Date", "Beg", "End", "DateT", "BegT", "EndT", "BegTime", "EndTime", "Operator", "Operator2",
      "Operator3", "AZS", "OrgName", "KKMModel", "KKMNum", "KKMRNum"}},
    {"SmenaEnd",
     {"SmNum", "Date", "DateT", "Beg", "BegT", "BegTime", "Operator", "Operator2", "Operator3", "End", "EndT",
      "EndTime"}},
    {"SMENAPRX", {"SmNum",  "BegTime", "Operator", "EndTime", "Operator2", "Operator3", "Line",     "GSMNam",
                  "Number", "CarMsT",  "CarMsL",   "BegTim",  "EndTim",    "LvlBef",    "LvlAft",   "Fact1",
                  "Ves",    "Dopusk",  "DeltaP",   "DeltaM",  "UdVes",     "Temper",    "Itogo",    "Empthy",
                  "Delta",  "FIO",     "CFVol",    "CFVKg",   "CFDen",     "CFTmp",     "Postuplen"}},
    {"SmenaRsx", {"SmNum",  "BegTime", "Operator", "EndTime", "Operator2", "Operator3", "Line",     "GSMNam",
                  "Number", "CarMsT",  "CarMsL",   "BegTim",  "EndTim",    "LvlBef",    "LvlAft",   "Fact1",
                  "Ves",    "Dopusk",  "DeltaP",   "DeltaM",  "UdVes",     "Temper",    "Itogo",    "Empthy",
                  "Delta",  "FIO",     "CFVol",    "CFVKg",   "CFDen",     "CFTmp",     "Postuplen"}},
    {"vdAgent",
     {"Data", "AZS",   "Time",   "Date",     "Organization", "Num",    "Date1",      "Time1", "Number", "List",
      "GSM",  "Liter", "LiterA", "Operator", "Price",        "Driver", "DriverName", "Summa", "VidOpl", "Itogo"}},
    {"vdMobil",
     {"Data", "AZS", "Time", "Date1", "Date2", "Organization", "AutoMobil", "Num", "Date", "List", "GSM", "Liter",
      "LiterA", "DriverName", "Number", "Driver", "VidOpl", "Summa", "Itogo"}},
    {"vdPeriod",
     {"Data", "AZS", "Time", "Date", "GSM", "Organization", "Liter", "LiterA", "Operator", "VidOplName", "DayLimit",
      "WeekLimit", "MonthLimit", "AllLimit", "Kg", "Summa", "Price", "KgA", "Itogo"}},
    {"CardRep",
     {"SmNum", "BegDate",  "EndDate",   "VidOpl",  "NN",  "CardNum", "Date", "Time", "GSM", "Price",    "Kolvo",
      "Summa", "SummaAll", "VidOplSum", "CurDate", "Dsc", "DSum",    "BPr",  "BSum", "Vol", "VidOplVol"}},
    {"AktVozvrPr2", {"OrgName",  "INN",     "SubOrgName", "Address",   "KKMModel",    "KKMNum",       "KKMRNum",
                     "Date",     "BegTime", "EndTime",    "SmNum",     "NN",          "NNC",          "Smena",
                     "Time",     "Trk",     "GSM",        "Kolvo",     "Price",       "Summa",        "Payment",
                     "NSumma",   "BSumma",  "SummaAll",   "SmResTxt",  "ManagerName", "OperatorName", "Operator",
                     "TypeName", "Data",    "Payment1",   "SummaText", "SmRes"}},
    {"PrxEx",
     {"OpNum",  "SmNum",  "CarVolTTN", "LvlBefore", "LvlAfter", "Fact1",   "FactPlotn", "FactKg",    "Ves",
      "Dopusk", "Temper", "UdVes",     "Operator",  "GSMName",  "Date",    "SiloName",  "DeltaPlus", "DeltaMinus",
      "CFVol",  "CFDen",  "CFTmp",     "CFVKg",     "BegTime",  "EndTime", "Auto",      "FIO"}},
    {"RsxEx",
     {"OpNum",  "SmNum",  "CarVolTTN", "LvlBefore", "LvlAfter", "Fact1",   "FactPlotn", "FactKg",    "Ves",
      "Dopusk", "Temper", "UdVes",     "Operator",  "GSMName",  "Date",    "SiloName",  "DeltaPlus", "DeltaMinus",
      "CFVol",  "CFDen",  "CFTmp",     "CFVKg",     "BegTime",  "EndTime", "Auto",      "FIO"}},

};

TEST(FormPatterns, FormsShowTheFieldsTheirBuildersSet) {
  for (const auto& [form, fields] : kRequiredFields) {
    SCOPED_TRACE(std::string(form));
    const CPattern* pattern = FindPattern(form);
    ASSERT_NE(pattern, nullptr);
    for (const std::string_view field : fields) EXPECT_TRUE(HasField(pattern->Text, field)) << field;
  }
}

// The refund act keeps its traditional layout, which station staff know from paper.
TEST(FormPatterns, AktVozvrKeepsItsTraditionalLayout) {
  const CPattern* akt = FindPattern("AktVozvr");
  ASSERT_NE(akt, nullptr);
  const std::vector<std::string_view> lines = PatternLines(*akt);
  ASSERT_EQ(lines.size(), 35u);
  EXPECT_EQ(lines.front(), "@Page");
  EXPECT_EQ(lines.back(), "@EndPage");
  const std::string rule = "+-----+--------+-------+---------------+--------+-------+---------+";
  const std::string head("|N п\\п| N чека | Время |Название отдела| Кол-во | Цена  |  Сумма  |"_cp);
  const std::string detail("| ~NN~|   ~NNC~| ~Time~|       ТРК~Trk~| ~Kolvo~|~Price~|~Summa~  |"_cp);
  std::size_t headAt = 0;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == head) headAt = i;
  ASSERT_GT(headAt, 0u);
  EXPECT_EQ(lines[headAt - 1], rule);
  EXPECT_EQ(lines[headAt + 1], rule);
  EXPECT_EQ(Trim(lines[headAt + 2]), "@Group");
  EXPECT_EQ(lines[headAt + 2].size(), rule.size());
  EXPECT_EQ(Trim(lines[headAt + 3]), "@Repeat");
  EXPECT_EQ(lines[headAt + 3].size(), rule.size());
  EXPECT_EQ(lines[headAt + 4], detail);
  EXPECT_EQ(lines[headAt + 5], "@EndRepeat");
  EXPECT_EQ(lines[headAt + 6], "@EndGroup");
  EXPECT_EQ(lines[headAt + 7], rule);
  bool summaTextAlone = false;
  for (const std::string_view line : lines) summaTextAlone = summaTextAlone || line == "~SummaText~";
  EXPECT_TRUE(summaTextAlone);
  EXPECT_NE(std::string(akt->Text).find("\t\t\t\t\t\t\t" + std::string("УТВЕРЖДАЮ"_cp)), std::string::npos);
}

// The printed width of a form line: "~R~" prints a one-digit value in place of its three
// characters, "~N~" a two-character one.
std::size_t PrintedWidth(std::string_view line) {
  std::size_t width = line.size();
  for (std::size_t at = line.find("~R~"); at != std::string_view::npos; at = line.find("~R~", at + 3)) width -= 2;
  for (std::size_t at = line.find("~N~"); at != std::string_view::npos; at = line.find("~N~", at + 3)) width -= 1;
  return width;
}

// Every drawn table row is as wide as the rule above it, so borders line up on paper
// whenever the values fit their cells.
TEST(FormPatterns, TableRowsAreAsWideAsTheirRules) {
  for (const CPattern& pattern : FormPatterns()) {
    SCOPED_TRACE(std::string(pattern.Name));
    std::size_t ruleWidth = 0;
    for (const std::string_view line : PatternLines(pattern)) {
      if (line.empty()) continue;
      if (line.front() == '+' && line.back() == '+') ruleWidth = line.size();
      if (line.front() == '|' && line.back() == '|' && line.find("~@") == std::string_view::npos) {
        ASSERT_GT(ruleWidth, 0u) << line;
        EXPECT_EQ(PrintedWidth(line), ruleWidth) << Cp1251ToUtf8(line);
      }
    }
  }
}

TEST_F(FormPatternsFixture, TankAndDispenserNumbersKeepTheCombinedSheetAligned) {
  const CPattern* sheet = FindPattern("SMENA2_1");
  ASSERT_NE(sheet, nullptr);
  const std::string path = "C:\\FORMS\\SMENA2_1.frm";
  WriteFileBytes(path, sheet->Text);
  std::ostringstream out;
  TRepGen gen(path, out, 0, 1);
  gen.SetParam("R", "2");
  gen.SetParam("GSM", "АИ-95"_cp);
  gen.SetParam("N", " 7");
  gen.SetParam("Trk", "120.50");
  gen.PrintRepeat();
  gen.EndReport();
  const std::string output = out.str();
  std::size_t ruleWidth = 0;
  bool rowSeen = false;
  for (const std::string_view line : SplitLines(output)) {
    if (line.empty()) continue;
    if (line.front() == '+') ruleWidth = line.size();
    if (line.find("АИ-95"_cp) != std::string_view::npos) {
      rowSeen = true;
      EXPECT_EQ(line.size(), ruleWidth) << Cp1251ToUtf8(line);
      EXPECT_EQ(line.substr(0, 7), "|2    |");
      EXPECT_NE(line.find("|  7|"), std::string_view::npos) << Cp1251ToUtf8(line);
    }
  }
  EXPECT_TRUE(rowSeen);
}

// Forms with one column block per grade or per operation, laid out three times.
TEST_F(FormPatternsFixture, ColumnBlocksRepeatTheirFields) {
  const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> blocks = {
      {"vdPeriod", {"GSM", "Liter", "Summa", "Kg", "Price", "LiterA", "KgA", "Itogo"}},
      {"bneRep", {"GSM", "Liter", "Summa", "LitA", "Itogo"}},
      {"PrxEx", {"OpNum", "Date", "CarVolTTN", "Fact1", "DeltaMinus", "FIO"}},
      {"RsxEx", {"OpNum", "Date", "Auto", "FIO", "Fact1", "CFVKg"}},
  };
  for (const auto& [form, fields] : blocks) {
    SCOPED_TRACE(std::string(form));
    const CPattern* pattern = FindPattern(form);
    ASSERT_NE(pattern, nullptr);
    const std::string output = Render(*pattern, 0, 3);
    EXPECT_EQ(output.find('~'), std::string::npos);
    for (const std::string_view field : fields)
      for (int column = 1; column <= 3; ++column)
        EXPECT_NE(output.find("<" + std::string(field) + std::to_string(column) + ">"), std::string::npos)
            << field << column;
    // The sample values fill their fields exactly, so each row keeps the width of its rule.
    std::size_t ruleWidth = 0;
    for (const std::string_view line : SplitLines(output)) {
      if (line.empty()) continue;
      if (line.front() == '+') ruleWidth = line.size();
      if (line.front() == '|' && line.back() == '|') {
        EXPECT_EQ(line.size(), ruleWidth) << Cp1251ToUtf8(line);
      }
    }
    EXPECT_GT(ruleWidth, 30u);
  }
}

// The shift journals are printed on pages of 60 lines.
TEST_F(FormPatternsFixture, JournalsFitPagesOfSixtyLines) {
  for (const std::string_view form : {"SMENAPRX", "SmenaRsx"}) {
    SCOPED_TRACE(std::string(form));
    const CPattern* pattern = FindPattern(form);
    ASSERT_NE(pattern, nullptr);
    const std::string output = Render(*pattern, 60, 1);
    EXPECT_EQ(output.find('~'), std::string::npos);
    EXPECT_NE(output.find("<GSMNam>"), std::string::npos);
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
    if (lines[row][i] == '|') {
      EXPECT_EQ(lines[rule][i], '+') << i;
    }
}

}  // namespace
}  // namespace dz
