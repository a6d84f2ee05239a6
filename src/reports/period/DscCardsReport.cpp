// The discount card report of an office: the discount card sales of its stations, listed one
// by one, summed per card and station, or summed per card; HTML only.
#include <string>
#include <vector>

#include "db/Query.h"
#include "host/LibraryState.h"
#include "host/ReportSettings.h"
#include "reports/LikePatterns.h"
#include "reports/ReportBuilders.h"
#include "reports/ReportFrame.h"
#include "reports/period/DscCardsReportFields.h"
#include "reports/period/OfficeDatabase.h"
#include "runtime/Cp1251.h"
#include "templates/TemplateDirectories.h"

namespace dz {
namespace {

// Because kPerCard is the highest value, `mode < kPerCard` in Row covers both modes that still
// keep the station column.
enum TDscMode { kEverySale = 0, kPerCardAndStation = 1, kPerCard = 2 };

// The query lines of a mode around the card and the station condition; none for another mode,
// whose query then fails to open.
std::vector<std::string> DscQueryLines(int mode, const std::string& cards, const std::string& stations) {
  // Both pattern conditions must hold. Their parameters are bound only after the SQL is set,
  // through BindPatternCondition.
  const std::string where = "WHERE (" + cards + " AND " + stations + ")";
  switch (mode) {
    case kEverySale:
      return {"SELECT * FROM DscCards " + where + " ORDER BY CardNum"};
    case kPerCardAndStation:
      // Max(dat) gives the latest sale date of each card at each station. Rows are ordered by
      // station first.
      return {"SELECT CardNum, AZSName, Max(dat) AS dat, Sum(SumLiter) AS SumLiter, Sum(sumRubl) AS sumRubl",
              "FROM DscCards", where, "GROUP BY CardNum, AZSName", "ORDER BY AZSName, CardNum"};
    case kPerCard:
      return {"SELECT CardNum, Sum(SumLiter) AS SumLiter, Sum(sumRubl) AS sumRubl", "FROM DscCards", where,
              "GROUP BY CardNum", "ORDER BY CardNum"};
    default:
      return {};
  }
}

// Fills only the columns the mode's query selects. Mode 2 sets CardNum, Volume and Summa. Mode 1
// adds AZSName and DataDate, and mode 0 adds GSM and the payment kind as well.
void Row(TReportFrame& frame, TQuery& query, int mode) {
  frame.SetHtmlText("CardNum", query.FieldByName("CardNum").AsString());
  if (mode < kPerCard) frame.SetHtmlText("AZSName", query.FieldByName("AZSName").AsString());
  if (mode == kEverySale) frame.SetHtmlText("GSM", query.FieldByName("GSM").AsString());
  if (mode < kPerCard) frame.SetHtmlDate("DataDate", "dd.mm.yyyy hh:nn:ss", query.FieldByName("dat").AsDateTime());
  // The sale's VidOpl column fills the template field declared as VipOplNum.
  if (mode == kEverySale) frame.SetHtmlInt("VipOplNum", query.FieldByName("VidOpl").AsInteger());
  frame.SetHtmlNum("Volume", "%.2n", query.FieldByName("SumLiter").AsFloat());
  frame.SetHtmlNum("Summa", "%.2n", query.FieldByName("sumRubl").AsFloat());
  frame.AddHtmlRow();
}

}  // namespace

// CardNums and AZSNames become parameterised pattern conditions for the office's DscCards table.
// The query is opened before the frame is built, so a failing query or an unknown Mode throws
// before any report output exists.
void DscCardsReport(int Mode, const std::string& CardNums, const std::string& AZSNames, std::string& Text) {
  const TPatternCondition cards = PatternCondition("CardNum", "pCard", CardNums);
  const TPatternCondition stations = PatternCondition("AZSName", "pAZS", AZSNames);
  TQuery query("DscCardsQuery", kOfficeDirectory);
  // Each returned line is added to the SQL as a line of its own.
  for (const std::string& line : DscQueryLines(Mode, cards.Text, stations.Text)) query.SQL().Add(line);
  BindPatternCondition(query, cards);
  BindPatternCondition(query, stations);
  query.Open();

  TReportLayout layout;
  layout.TemplateFile = HtmlTemplatePath(kDscCardsFields.Template);
  layout.Fields = &kDscCardsFields;
  // The layout sets no form file, only the template.
  layout.Renderings = TRenderings::HtmlOnly;
  TReportFrame frame(layout);
  frame.SetCommonFields();
  for (; !query.Eof(); query.Next()) Row(frame, query, Mode);
  // Totals are filled only after every query row has been added.
  frame.FillHtmlTotals();
  frame.EndHtmlTable();
  frame.Finish(Text);
  // Text is overwritten after Finish, so the caller always receives this fixed message in place of
  // the rendered text.
  Text = "Данные по дисконтным картам находятся в новой форме отчета"_cp;
}

}  // namespace dz
