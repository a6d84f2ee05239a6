#include "reports/shift/ShiftFields.h"

#include <string_view>

#include "reports/shift/CloseSmenaRep.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "templates/HTMLEscape.h"
#include "templates/HTMLJet.h"
#include "templates/RepGen.h"

namespace dz {
namespace {

constexpr std::string_view kDate = "dd.mm.yy";
constexpr std::string_view kTime = "hh:nn";
constexpr std::string_view kDateTime = "dd.mm.yyyy hh:nn";
constexpr std::string_view kNotClosed = "не закрыта"_cp;

class TFieldWriter {
 public:
  TFieldWriter(TRepGen* text, THTML_Jet* html) : text_(text), html_(html) {}

  void Text(std::string_view name, std::string_view value) {
    if (text_ != nullptr) text_->SetParam(name, value);
    if (html_ != nullptr) html_->SetParam(name, HtmlText(value));
  }
  void Date(std::string_view name, std::string_view format, TDateTime value) {
    if (text_ != nullptr) text_->SetParam(name, FormatDateTime(format, value));
    if (html_ != nullptr) html_->SetDateParam(name, format, value);
  }
  // Begin or end of the range: date, time and both.
  void Moment(std::string_view prefix, TDateTime value) {
    Date(prefix, kDate, value);
    Date(std::string(prefix) + "T", kTime, value);
    Date(std::string(prefix) + "Time", kDateTime, value);
  }
  void NotClosed(std::string_view prefix) {
    for (const std::string& name : {std::string(prefix), std::string(prefix) + "T", std::string(prefix) + "Time"}) {
      if (text_ != nullptr) text_->SetParam(name, kNotClosed);
      if (html_ != nullptr) html_->SetDateParam(name, kNotClosed, -1);
    }
  }

 private:
  TRepGen* text_;
  THTML_Jet* html_;
};

}  // namespace

void SetShiftFields(TCloseSmenaRep& report, TRepGen* text, THTML_Jet* html) {
  TFieldWriter fields(text, html);
  fields.Text("SmNum", report.SmBeg == report.SmEnd ? IntToStr(report.SmBeg)
                                                    : IntToStr(report.SmBeg) + " - " + IntToStr(report.SmEnd));
  const TDateTime now = Now();
  fields.Date("Date", kDate, now);
  fields.Date("DateT", kTime, now);
  TMemTable& smLog = report.SmLogMem;
  if (smLog.Locate("SmNum", Variant(report.SmBeg))) {
    fields.Moment("Beg", smLog.FieldByName("BegTime").AsDateTime());
    if (report.SmBeg == report.SmEnd)
      for (const char* name : {"Operator", "Operator2", "Operator3"})
        fields.Text(name, smLog.FieldByName(name).AsString());
  }
  if (report.IsCurrentShift)
    fields.NotClosed("End");
  else if (smLog.Locate("SmNum", Variant(report.SmEnd)))
    fields.Moment("End", smLog.FieldByName("EndTime").AsDateTime());
}

}  // namespace dz
