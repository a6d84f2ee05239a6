// Fuel coupons used in a period: per coupon kind (payment kind 9), the coupons grouped by
// grade with their face volume and the volume issued on them.
#include <exception>
#include <string>
#include <vector>

#include "db/XMDataModule.h"
#include "host/HostParams.h"
#include "host/LibraryState.h"
#include "reports/DataSetScope.h"
#include "reports/ReportBuilders.h"
#include "reports/ReportFrame.h"
#include "reports/period/CouponReportFields.h"
#include "reports/period/PaymentKindRows.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"
#include "templates/TemplateDirectories.h"

namespace dz {
namespace {

constexpr int kCouponKind = 9;

TReportLayout CouponLayout() {
  return {.FormFile = TextFormPath(kCouponFields.Form),
          .TemplateFile = HtmlTemplatePath(kCouponFields.Template),
          .Fields = &kCouponFields};
}

struct TVolumes {
  double litre = 0;  // face volume
  double use = 0;    // volume issued
};

// The coupons of the query from its first row, one group per run of equal grades (compared
// case-sensitively), with the table's grand totals.
void ListCoupons(TReportFrame& frame, TQuery& query) {
  TVolumes all;
  query.First();
  while (!query.Eof()) {
    const std::string grade = query.FieldByName("GSM").AsString();
    frame.SetText("GSM", grade);
    TVolumes group;
    for (; !query.Eof() && query.FieldByName("GSM").AsString() == grade; query.Next()) {
      const double litre = query.FieldByName("Litre").AsFloat();
      const double use = query.FieldByName("UseLitre").AsFloat();
      frame.SetText("Num", query.FieldByName("ID").AsString());
      const TDateTime used = query.FieldByName("CDate").AsDateTime();
      frame.SetDate("CDate", "dd.mm.yyyy hh:nn:ss", "dd.mm.yyyy hh:nn:ss", used);
      frame.SetNum("Litre", "%8.2n", "%.2n", litre);
      frame.SetNum("Use", "%8.2n", "%.2n", use);
      group.use += use;
      group.litre += litre;
      frame.AddRowAndClearForm();
    }
    frame.SetFormText("aUse", Format("%8.2n", {group.use}));
    frame.SetFormText("aLit", Format("%8.2n", {group.litre}));
    frame.EndFormGroup();
    all.use += group.use;
    all.litre += group.litre;
    frame.SetHtmlItog("GSM", HtmlText(grade));
    frame.FillHtmlTotals();
    frame.EndHtmlGroup();
  }
  frame.SetHtmlAllItogNum("AllLitre", "%.2n", all.litre);
  frame.SetHtmlAllItogNum("AllUse", "%.2n", all.use);
}

void BuildCouponReport(const Variant& selection, std::string& text, TDateTime bDate, TDateTime eDate) {
  TReportFrame frame(CouponLayout());
  frame.SetHeaderFields(false);
  frame.SetDate("BDate", "dd.mm.yy hh.nn", "dd.mm.yy hh.nn", bDate);
  frame.SetDate("EDate", "dd.mm.yy hh.nn", "dd.mm.yy hh.nn", eDate);

  TQuery& query = XMData->CouponQuery;
  TFilterScope filter(query);
  TDataSetScope scope{};
  query.ParamByName("bDate").SetAsDateTime(bDate);
  query.ParamByName("eDate").SetAsDateTime(eDate);
  scope.Open(query);
  if (query.IsEmpty()) {
    frame.SetText("Otliv", "Отпуска по талонам не производилось"_cp);
  } else if (query.FindField("VidOplat") != nullptr) {
    for (const int row : SelectedKindRows(selection, kCouponKind, kCouponKind)) {
      filter.Apply("VidOplat = " + IntToStr(VidOplRowCode(row)));
      if (query.IsEmpty()) continue;
      frame.SetText("VidOplName", VidOplRowName(row));
      ListCoupons(frame, query);
      frame.EndHtmlTable();
    }
  } else {  // an older station: one list of every coupon
    ListCoupons(frame, query);
    frame.EndHtmlTable();
  }
  frame.Finish(text);
}

}  // namespace

// A failure reaches the dispatcher, which gives the host the error report and logs it: a bare
// message as the report text could not be told from a report.
void CouponReport(const Variant& Selection, std::string& Text, TDateTime BDate, TDateTime EDate) {
  if (BDate == 0) {  // the open shift
    BDate = ReadHostParam(hpCurSmBegTime).AsDateTime();
    EDate = Now();
  }
  BuildCouponReport(Selection, Text, BDate, EDate);
}

}  // namespace dz
