// The discount card report of an office: the discount card sales of its stations, listed one
// by one, summed per card and station, or summed per card; HTML only.
#include <string>
#include <vector>

#include "db/Query.h"
#include "host/LibraryState.h"
#include "host/ReportSettings.h"
#include "reports/LikePatterns.h"
#include "reports/ReportBuilders.h"
#include "reports/period/OfficeDatabase.h"
#include "runtime/Cp1251.h"
#include "templates/HTMLEscape.h"
#include "templates/HTMLJet.h"
#include "templates/TemplateDirectories.h"

namespace dz {
namespace {

enum TDscMode { kEverySale = 0, kPerCardAndStation = 1, kPerCard = 2 };

// The query lines of a mode around the card and the station condition; none for another mode,
// whose query then fails to open.
std::vector<std::string> DscQueryLines(int mode, const std::string& cards, const std::string& stations) {
  const std::string where = "WHERE (" + cards + " AND " + stations + ")";
  switch (mode) {
    case kEverySale:
      return {"SELECT * FROM DscCards " + where + " ORDER BY CardNum"};
    case kPerCardAndStation:
      return {"SELECT CardNum, AZSName, Max(dat) AS dat, Sum(SumLiter) AS SumLiter, Sum(sumRubl) AS sumRubl",
              "FROM DscCards", where, "GROUP BY CardNum, AZSName", "ORDER BY AZSName, CardNum"};
    case kPerCard:
      return {"SELECT CardNum, Sum(SumLiter) AS SumLiter, Sum(sumRubl) AS sumRubl", "FROM DscCards", where,
              "GROUP BY CardNum", "ORDER BY CardNum"};
    default:
      return {};
  }
}

void Row(THTML_Jet& html, TQuery& query, int mode) {
  html.SetParam("CardNum", HtmlText(query.FieldByName("CardNum").AsString()));
  if (mode < kPerCard) html.SetParam("AZSName", HtmlText(query.FieldByName("AZSName").AsString()));
  if (mode == kEverySale) html.SetParam("GSM", HtmlText(query.FieldByName("GSM").AsString()));
  if (mode < kPerCard) html.SetDateParam("DataDate", "dd.mm.yyyy hh:nn:ss", query.FieldByName("dat").AsDateTime());
  if (mode == kEverySale) html.SetIntParam("VipOplNum", query.FieldByName("VidOpl").AsInteger());
  html.SetNumParam("Volume", "%.2n", query.FieldByName("SumLiter").AsFloat());
  html.SetNumParam("Summa", "%.2n", query.FieldByName("sumRubl").AsFloat());
  html.AddRow();
}

}  // namespace

void DscCardsReport(int Mode, const std::string& CardNums, const std::string& AZSNames, std::string& Text) {
  const TPatternCondition cards = PatternCondition("CardNum", "pCard", CardNums);
  const TPatternCondition stations = PatternCondition("AZSName", "pAZS", AZSNames);
  TQuery query("DscCardsQuery", kOfficeDirectory);
  for (const std::string& line : DscQueryLines(Mode, cards.Text, stations.Text)) query.SQL().Add(line);
  BindPatternCondition(query, cards);
  BindPatternCondition(query, stations);
  query.Open();

  THTML_Jet html(HtmlTemplatePath("Отчет по дисконтным картам.html"_cp), "", false, 0);
  html.Prepare();
  SetCommonFields(nullptr, &html, -1);
  for (; !query.Eof(); query.Next()) Row(html, query, Mode);
  html.ApplyTotals("%.2n");
  html.SumColumns();
  html.EndTable();
  html.Finish();
  Text = "Данные по дисконтным картам находятся в новой форме отчета"_cp;
  html.GetResult(LastHTMLReport);
}

}  // namespace dz
