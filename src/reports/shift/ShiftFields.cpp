#include "reports/shift/ShiftFields.h"

#include <string_view>

#include "reports/ReportFrame.h"
#include "reports/ShiftLog.h"
#include "reports/shift/CloseSmenaRep.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"

namespace dz {
namespace {

constexpr std::string_view kDate = "dd.mm.yy";
constexpr std::string_view kTime = "hh:nn";
constexpr std::string_view kDateTime = "dd.mm.yyyy hh:nn";
constexpr std::string_view kNotClosed = "не закрыта"_cp;

// The fields into the frame's renderings, or into its form only.
class TShiftFieldWriter {
 public:
  TShiftFieldWriter(TReportFrame& frame, bool intoTemplate) : frame_(frame), intoTemplate_(intoTemplate) {}

  void Text(std::string_view name, std::string_view value) {
    frame_.SetFormText(name, value);
    if (intoTemplate_) frame_.SetHtmlText(name, value);
  }
  void Date(std::string_view name, std::string_view format, TDateTime value) {
    if (intoTemplate_)
      frame_.SetDate(name, format, format, value);
    else
      frame_.SetFormDate(name, format, value);
  }
  // Begin or end of the range: date, time and both.
  void Moment(std::string_view prefix, TDateTime value) {
    Date(prefix, kDate, value);
    Date(std::string(prefix) + "T", kTime, value);
    Date(std::string(prefix) + "Time", kDateTime, value);
  }
  void NotClosed(std::string_view prefix) {
    for (const std::string& name : {std::string(prefix), std::string(prefix) + "T", std::string(prefix) + "Time"}) {
      if (intoTemplate_)
        frame_.SetLiteral(name, kNotClosed);
      else
        frame_.SetFormText(name, kNotClosed);
    }
  }

 private:
  TReportFrame& frame_;
  bool intoTemplate_;
};

void WriteShiftFields(TCloseSmenaRep& report, TShiftFieldWriter fields) {
  fields.Text("SmNum", report.Data.SmBeg == report.Data.SmEnd
                           ? IntToStr(report.Data.SmBeg)
                           : IntToStr(report.Data.SmBeg) + " - " + IntToStr(report.Data.SmEnd));
  const TDateTime now = Now();
  fields.Date("Date", kDate, now);
  fields.Date("DateT", kTime, now);
  const TShiftRangeHeading heading = ReadShiftRangeHeading(report.Data.SmLogMem, report.Data.SmBeg, report.Data.SmEnd);
  if (heading.Begin) {
    fields.Moment("Beg", *heading.Begin);
    if (report.Data.SmBeg == report.Data.SmEnd) {
      fields.Text("Operator", heading.Operators[0]);
      fields.Text("Operator2", heading.Operators[1]);
      fields.Text("Operator3", heading.Operators[2]);
    }
  }
  if (report.Data.IsCurrentShift)
    fields.NotClosed("End");
  else if (heading.End)
    fields.Moment("End", *heading.End);
}

}  // namespace

void SetShiftFields(TCloseSmenaRep& report, TReportFrame& frame) { WriteShiftFields(report, {frame, true}); }

void SetShiftFormFields(TCloseSmenaRep& report, TReportFrame& frame) { WriteShiftFields(report, {frame, false}); }

}  // namespace dz
