#include "templates/WebFormPatterns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"
#include "runtime/StrUtils.h"
#include "templates/HTMLTestSupport.h"

namespace dz {
namespace {

using testing_html::HTMLTestBase;
using testing_html::kWebRep;

// What a report builder needs from its template: the shape it drives (a table per group before
// the table, row groups inside it, a column block per grade or operation), the variables it sets
// and the options it reads.
struct TTemplateNeeds {
  std::string_view Name;
  bool GroupOutside;
  bool GroupInside;
  bool ColRepeat;
  std::vector<std::string_view> Variables;
  std::vector<std::pair<std::string_view, std::string_view>> Options;
};

const std::vector<TTemplateNeeds>& Needs() {
  static const std::vector<TTemplateNeeds> needs = {
      {"Информация о ТРК"_cp,
       true,
       false,
       false,
       {"TN",    "GSM",   "Price",    "TrkBeg",   "TrkEnd",      "TrkSm",       "TrkSmK", "TrkSmM", "RN",
        "GN",    "Den",   "TrkBegEl", "TrkEndEl", "TrkAll",      "TrkSmSum",    "PP",     "PL",     "TrkSmenaR",
        "TrkEl", "BalEl", "BalEp",    "Bal",      "TrkSmenaREL", "TrkSmenaREP", "Flow"},
       {}},
      {"Отчет по бонусам и скидкам"_cp,
       true,
       true,
       false,
       {"SmNum",   "Operator", "BegTime", "EndTime", "VidOpl", "SubOpl", "GSM",       "Por",      "Price", "Prc",
        "PriceB",  "Prodano",  "BonusL",  "AllL",    "Money",  "BMoney", "ProdAL",    "BonusAL",  "AllAL", "MoneyA",
        "BMoneyA", "Litre",    "Blitre",  "Alitre",  "Summa",  "BSumma", "Operator2", "Operator3"},
       {}},
      {"Периодический отчет о возврате"_cp,
       true,
       false,
       false,
       {"Date",     "OrgName", "INN",     "SubOrgName", "Address",   "KKMModel",    "KKMNum",
        "KKMRNum",  "BegTime", "EndTime", "SmNum",      "VidOpl",    "NN",          "NNC",
        "Smena",    "Time",    "Trk",     "GSM",        "Kolvo",     "Price",       "Summa",
        "Payment",  "NSumma",  "BSumma",  "SummaAll",   "SmResTxt",  "ManagerName", "OperatorName",
        "Operator", "NKKM",    "Data",    "Payment1",   "SummaText", "SmRes"},
       {}},
      {"Подвал сменного отчета"_cp,
       false,
       false,
       false,
       {"SmNum", "Operator", "Operator2", "Operator3", "Date", "DateT"},
       {}},
      {"Расшифровка откачки топлива"_cp,
       true,
       false,
       false,
       {"CarName", "GSM",   "S",     "NDoc",  "PrName", "Vol",    "Den",    "Mass",
        "T",       "iVol",  "iMass", "PrDT",  "VolF",   "DenF",   "MassF",  "Delta",
        "CFVol",   "CFDen", "CFTmp", "CFVKg", "iVolF",  "iMassF", "iCFVol", "iCFVKg"},
       {}},
      {"Расшифровка поступления топлива"_cp,
       true,
       false,
       false,
       {"CarName", "GSM",   "S",     "NDoc",  "PrName", "Vol",    "Den",    "Mass",
        "T",       "iVol",  "iMass", "PrDT",  "VolF",   "DenF",   "MassF",  "Delta",
        "CFVol",   "CFDen", "CFTmp", "CFVKg", "iVolF",  "iMassF", "iCFVol", "iCFVKg"},
       {}},
      {"Финансовый отчет нестандартный"_cp,
       true,
       false,
       false,
       {"SmNum",  "GSM",      "CBL",      "SPrx",     "SPrK",     "N",       "TrkEnd",  "TrkBeg", "TrkRsx",
        "SiloSm", "SmM",      "BNalL",    "NalL",     "Pri",      "Summa",   "R",       "SEndM",  "LvW",
        "Ol",     "CEL",      "REndL",    "ItogoRub", "Operator", "BegTime", "EndTime", "SPrxF",  "SPrkF",
        "BSm",    "OSm",      "Plt",      "PltB",     "PltE",     "Wt",      "CEL2",    "CEK2",   "SiloSmK",
        "Trk",    "TrkBegEl", "TrkEndEl", "TrkSmM",   "Bezn",     "NAL"},
       {}},
      {"Расширенный отчет по ведомостям"_cp,
       true,
       false,
       false,
       {"CurDate",    "Date",      "Operator", "Organization", "AllLimit", "TideDate",  "TideTime", "CarNumber",
        "DriverName", "List",      "GSM",      "Liter",        "Kg",       "Summa",     "ItogGSM",  "ItogLiter",
        "ItogKg",     "ItogSumma", "GSMItog",  "LiterItog",    "KgItog",   "SummaItog", "AllSumma"},
       {}},
      {"Отчет по талонам"_cp,
       true,
       true,
       false,
       {"BDate", "EDate", "VidOplName", "GSM", "Num", "CDate", "Litre", "Use", "AllLitre", "AllUse", "Otliv"},
       {}},
      {"Информация о резервуарах"_cp,
       true,
       false,
       false,
       {"S",     "GSM",   "BOL",    "BOK",      "BOR",    "BOKc",  "PL",   "PK",    "RNL",   "RNR",    "RBL",
        "RBR",   "IRL",   "IRR",    "Lv",       "Wt",     "Vol",   "T",    "Plt",   "EOL",   "EOK",    "EOR",
        "EOKc",  "BL",    "BLK",    "SiloName", "Volume", "Price", "SBM",  "BOL20", "BOR20", "BOKcuv", "SEM",
        "EOL20", "EOR20", "EOKcuv", "W",        "Plot",   "PltB",  "PltE", "Pl20",  "P20B",  "P20E",   "FreeV",
        "SPrx",  "SP20",  "SPrk",   "SPrxF",    "SPrkF",  "SRsx",  "SR20", "SRsk",  "SRsxF", "SRskF",  "RNK",
        "RBK",   "IRK",   "REndM",  "BL20",     "BLKuv",  "REndL", "REL",  "REndK"},
       {}},
      {"Акт возврата"_cp,
       true,
       false,
       false,
       {"Date",    "KKMNum",   "KKMRNum",  "BegTime", "EndTime", "SmNum",  "NKKM",      "VidOpl",   "NN",
        "NNC",     "Time",     "Trk",      "GSM",     "Kolvo",   "Price",  "Summa",     "SummaAll", "SmResTxt",
        "OrgName", "KKMModel", "Operator", "Data",    "NSumma",  "BSumma", "SummaText", "SmRes"},
       {{"TrkPrefix", "ТРК"_cp}, {"PrintCategory", "Trk"}, {"PrintTovar", "GSM"}, {"PrintDepName", "???"}}},
      {"История продаж по ТРК"_cp,
       true,
       false,
       false,
       {"TrkN", "BegTime", "EndTime", "Time", "Op", "GSM", "Oper", "VidOpl", "AutoMobil", "TipOtl", "Liter", "Summa",
        "Date"},
       {{"MaxVidOplLength", "16"}}},
      {"Непроизведенные возвраты на терминал"_cp,
       true,
       false,
       false,
       {"CurDate", "SmNum", "Date", "Time", "TK", "NumCard", "GSM", "Liter", "Summa", "AZS", "Operator", "BegTime",
        "EndTime", "Tran"},
       {}},
      {"Отчет по картам"_cp,
       true,
       false,
       false,
       {"SmNum",    "BegDate",   "EndDate",   "VidOpl",  "NN",    "GSM",   "Dsc",
        "Date",     "Time",      "CardNum",   "Kolvo",   "Price", "Summa", "Vol",
        "SummaAll", "VidOplVol", "VidOplSum", "CurDate", "DSum",  "BPr",   "BSum"},
       {}},
      {"Отчет по откачке топлива"_cp,
       true,
       false,
       true,
       {"GSM",     "OpNum",   "Date",      "SmNum",    "Operator", "FIO",   "Auto",   "SiloName",  "CarVolTTN",
        "BegTime", "EndTime", "LvlBefore", "LvlAfter", "Fact1",    "Ves",   "Dopusk", "DeltaPlus", "DeltaMinus",
        "UdVes",   "Temper",  "FactPlotn", "FactKg",   "CFVol",    "CFDen", "CFTmp",  "CFVKg"},
       {}},
      {"Отчет по приходу топлива"_cp,
       true,
       false,
       true,
       {"GSM",     "OpNum",   "Date",      "SmNum",    "Operator", "FIO",   "Auto",   "SiloName",  "CarVolTTN",
        "BegTime", "EndTime", "LvlBefore", "LvlAfter", "Fact1",    "Ves",   "Dopusk", "DeltaPlus", "DeltaMinus",
        "UdVes",   "Temper",  "FactPlotn", "FactKg",   "CFVol",    "CFDen", "CFTmp",  "CFVKg"},
       {}},
      {"Финансовый отчет"_cp,
       true,
       false,
       false,
       {"GSM",         "Price",       "L0",          "S0",          "L4",          "S4",           "L8",
        "S8",          "L2",          "S2",          "L10",         "S10",         "L9",           "S9",
        "L5",          "NL",          "NS",          "BL",          "BS",          "AL",           "AS",
        "NalItog",     "Prin",        "Sdano",       "Peredano",    "Tovary",      "TovaryAllSum", "AllSum",
        "Prin2",       "Sdano2",      "PeredanoEl",  "PeredanoEp",  "Peredano2",   "AllItog2",     "IGSMSVO0",
        "IGSMLVO0",    "IGSMKVO0",    "ITovSVO0",    "ITovKVO0",    "IAllSVO0",    "IGSMSVO2",     "IGSMLVO2",
        "IGSMKVO2",    "ITovSVO2",    "ITovKVO2",    "IAllSVO2",    "IGSMSVO4",    "IGSMLVO4",     "IGSMKVO4",
        "ITovSVO4",    "ITovKVO4",    "IAllSVO4",    "IGSMSVO5",    "IGSMLVO5",    "IGSMKVO5",     "ITovSVO5",
        "ITovKVO5",    "IAllSVO5",    "IGSMSVO8",    "IGSMLVO8",    "IGSMKVO8",    "ITovSVO8",     "ITovKVO8",
        "IAllSVO8",    "IGSMSVO9",    "IGSMLVO9",    "IGSMKVO9",    "ITovSVO9",    "ITovKVO9",     "IAllSVO9",
        "IGSMSVO10",   "IGSMLVO10",   "IGSMKVO10",   "ITovSVO10",   "ITovKVO10",   "IAllSVO10",    "VidOplName0",
        "VidOplName2", "VidOplName4", "VidOplName5", "VidOplName8", "VidOplName9", "VidOplName10"},
       {}},
      {"Ведомость по автомобилю"_cp,
       true,
       false,
       false,
       {"CurDate", "Date1", "Date2", "Organization", "Auto", "Num", "Date", "Time", "Driver", "List", "GSM", "Liter",
        "Summa", "VidOpl", "AZS", "CurTime", "Number"},
       {}},
      {"Ведомость по водителю"_cp,
       true,
       false,
       false,
       {"CurDate", "Date1", "Date2", "Organization", "Driver", "Num", "Date", "Time", "Driver", "List", "GSM", "Liter",
        "Summa", "VidOpl", "AZS", "CurTime", "Number", "DriverName"},
       {}},
      {"Отчет по договорам"_cp,
       false,
       true,
       true,
       {"CurDate", "Date", "Operator", "GSM", "VidOplName", "Organization", "Liter", "Summa", "AZS", "CurTime"},
       {}},
      {"Отчет по ведомостям за период"_cp,
       false,
       true,
       true,
       {"CurDate", "Date", "Operator", "GSM", "VidOplName", "Organization", "AllLimit", "Liter", "Kg", "Summa", "AZS",
        "CurTime", "DayLimit", "WeekLimit", "MonthLimit", "Price"},
       {}},
      {"Ведомость по контрагенту"_cp,
       true,
       false,
       false,
       {"CurDate", "Period", "Organization", "Num",     "Date",     "Time",    "Number",   "Driver",
        "List",    "GSM",    "Liter",        "Summa",   "VidOpl",   "GSMItog", "GSMLiter", "GSMSumma",
        "LiterA",  "Itogo",  "AZS",          "CurTime", "Operator", "Price"},
       {}},
      {"Финансовый отчет по кассам"_cp,
       false,
       true,
       false,
       {"BDate", "EDate", "KKM", "DepName", "Type0", "Type1", "Type2", "Type3", "Type4", "Type5", "Type6", "IType0",
        "IType1", "IType2", "IType3", "IType4", "IType5", "IType6", "DataTime"},
       {{"RepType", "2E"}}},
      {"Шапка сменного отчета"_cp,
       false,
       false,
       false,
       {"OrgName", "OKPO", "SubOrgName", "SmNum", "Date", "Beg", "End", "DateT", "BegT", "EndT", "AZS", "BegTime",
        "EndTime", "Operator", "Operator2", "Operator3", "KKMModel", "KKMNum", "KKMRNum"},
       {}},
      {"Отчет по дисконтным картам"_cp,
       true,
       false,
       false,
       {"CurDateTime", "CardNum", "AZSName", "GSM", "VipOplNum", "DataDate", "Volume", "Summa", "AZS"},
       {}},
      {"Финансовый суточно-сменный отчет"_cp,
       true,
       false,
       true,
       {"BegDate", "EndDate", "SDate", "Sm", "N", "NumAZSName", "AZSPhone", "Volume", "NalVolume", "BNVolume", "Summa",
        "NalSumma", "BNSumma"},
       {}},
  };
  return needs;
}

const TTemplateNeeds* FindNeeds(std::string_view name) {
  for (const auto& needs : Needs())
    if (needs.Name == name) return &needs;
  return nullptr;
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
  // The engine as the template's builder creates it; a column block is shown three times.
  static std::unique_ptr<THTML_Jet> Prepared(const CPattern& pattern) {
    const std::string file = std::string(pattern.Name) + ".html";
    WriteFileBytes(kWebRep + file, pattern.Text);
    const TTemplateNeeds* needs = FindNeeds(pattern.Name);
    const bool colRepeat = needs != nullptr && needs->ColRepeat;
    auto jet = FromFile(file, colRepeat, colRepeat ? 2 : -1);
    // A template that could not be read would show its error text as the whole report.
    EXPECT_EQ(jet->TemplateText().find("<html>"), 0u) << Cp1251ToUtf8(pattern.Name);
    return jet;
  }
};

TEST(WebFormPatternsCatalogue, NamesInCatalogueOrder) {
  std::vector<std::string_view> names;
  for (const auto& pattern : WebFormPatterns()) names.push_back(pattern.Name);
  const std::vector<std::string_view> expected = {
      "Информация о ТРК"_cp,
      "Отчет по бонусам и скидкам"_cp,
      "Периодический отчет о возврате"_cp,
      "Подвал сменного отчета"_cp,
      "Расшифровка откачки топлива"_cp,
      "Расшифровка поступления топлива"_cp,
      "Финансовый отчет нестандартный"_cp,
      "Расширенный отчет по ведомостям"_cp,
      "Отчет по талонам"_cp,
      "Информация о резервуарах"_cp,
      "Акт возврата"_cp,
      "История продаж по ТРК"_cp,
      "Непроизведенные возвраты на терминал"_cp,
      "Отчет по картам"_cp,
      "Отчет по откачке топлива"_cp,
      "Отчет по приходу топлива"_cp,
      "Финансовый отчет"_cp,
      "Ведомость по автомобилю"_cp,
      "Ведомость по водителю"_cp,
      "Отчет по договорам"_cp,
      "Отчет по ведомостям за период"_cp,
      "Ведомость по контрагенту"_cp,
      "Финансовый отчет по кассам"_cp,
      "Шапка сменного отчета"_cp,
      "Отчет по дисконтным картам"_cp,
      "Финансовый суточно-сменный отчет"_cp,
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
    if (needs.ColRepeat) {
      EXPECT_GE(jet->BlockStart(), 1);
      EXPECT_GE(jet->BlockWidth(), 1);
    }
    const std::set<std::string> present = VariableNames(pattern->Text);
    for (const auto variable : needs.Variables) EXPECT_TRUE(present.count(AnsiLowerCase(variable)) > 0) << variable;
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
    if (jet_.ColRepeat()) {
      // The builders hand the values of a column block over as lists of formatted numbers.
      std::vector<std::string> items;
      for (int copy = 0; copy <= jet_.ColCount(); ++copy) items.push_back(std::to_string(copy + 1) + ",5");
      for (const auto& name : names_) jet_.SetListParam(name, items);
    }
    for (const auto& name : names_) jet_.SetNumParam(name, "%.2n", value_);
  }
  void Rows() {
    for (int row = 0; row < 2; ++row) {
      SetAll();
      jet_.AddRow();
    }
    jet_.ApplyTotals("%.2n");
    if (jet_.ColRepeat()) jet_.SumColumns();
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
    // The detail rows reached the output: every copy of a column block, or the numbers of the rows.
    if (jet->ColRepeat()) {
      EXPECT_GE(Count(html, "3,5"), 1u);
    } else if (jet->GroupOutside() || jet->GroupInside()) {
      EXPECT_GE(Count(html, "<nobr>"), 4u);
    }
    if (const char* dump = std::getenv("DZ_WEBFORMS_DUMP"))
      std::ofstream(std::string(dump) + "/" + Cp1251ToUtf8(pattern.Name) + ".html", std::ios::binary) << html;
  }
}

TEST_F(WebFormPatterns_, SalesHistoryRendersAsItsBuilderDrivesIt) {
  auto jet = Prepared(*FindPattern("История продаж по ТРК"_cp));
  EXPECT_EQ(jet->ParamRep().Value("MaxVidOplLength"), "16");
  jet->SetParam("AZS", "АЗС №3"_cp);
  jet->SetParam("TrkN", "ТРК 2"_cp);
  jet->SetDateParam("BegTime", "dd.mm.yyyy hh:nn:ss", EncodeDate(2024, 3, 1));
  jet->SetDateParam("EndTime", "dd.mm.yyyy hh:nn:ss", EncodeDate(2024, 3, 2));
  const double liters[] = {12.5, 30};
  for (const double liter : liters) {
    jet->SetDateParam("Time", "hh:nn:ss", EncodeDate(2024, 3, 1) + 0.5);
    jet->SetDateParam("Date", "dd:mm", EncodeDate(2024, 3, 1) + 0.5);
    jet->SetParam("Op", "7");
    jet->SetParam("GSM", THTML_Jet::NoBr("АИ-95"_cp));
    jet->SetParam("Oper", "   Отлито   "_cp);
    jet->SetParam("VidOpl", "Наличные"_cp);
    jet->SetParam("TipOtl", "Литры"_cp);
    jet->SetNumParam("Liter", "%.2n", liter);
    jet->SetNumParam("Summa", "%.2n", liter * 50);
    jet->SetParam("AutoMobil", "А123ВС"_cp);
    jet->AddRow();
  }
  jet->EndTable();
  jet->Finish();
  const std::string html = jet->GetResult();
  EXPECT_NE(html.find("История продаж по ТРК ТРК 2"_cp), std::string::npos);
  EXPECT_NE(html.find("01.03.2024 00:00:00"), std::string::npos);
  EXPECT_NE(html.find("<nobr>12,50</nobr>"), std::string::npos);
  EXPECT_NE(html.find("<nobr>1 500,00</nobr>"), std::string::npos);
  EXPECT_EQ(Count(html, "   Отлито   "_cp), 2u);
  EXPECT_EQ(Count(html, "<table"), 1u);
  EXPECT_EQ(html.find("&lt;#"), std::string::npos);
}

TEST(WebFormPatternsCatalogue, FuelReceiptFollowsTheHouseLayout) {
  const std::string_view text = FindPattern("Расшифровка поступления топлива"_cp)->Text;
  EXPECT_NE(
      text.find("<div align=center><font color=\"#000000\">&lt;#Group&gt;</font></div>\r\n<table width=\"100%\" "
                "border=1 cellpadding=0 bordercolor=\"#000000\" cellspacing=-1 style=\"border-collapse: collapse;\">"),
      std::string_view::npos);
  EXPECT_GE(Count(text, "<td width=\"10%\" valign=middle style=\"border-color: #000000;\">"), 9u);
  EXPECT_NE(text.find("<td colspan=9 valign=middle style=\"border-color: #000000;\"><font size=2>&lt;#Repeat&gt;"),
            std::string_view::npos);
  EXPECT_NE(text.find("<td colspan=5 bgcolor=\"#c0c0c0\""), std::string_view::npos);
  EXPECT_LT(text.find("&lt;#iVol&gt;"), text.find("&lt;#iMass&gt;"));
  EXPECT_LT(text.find("&lt;#AllItog&gt;"), text.find("&lt;#iVol&gt;"));
  EXPECT_LT(text.find("&lt;#iMass&gt;"), text.find("&lt;#EndAllItog&gt;"));
}

}  // namespace
}  // namespace dz
