// The header (section 0) and the footer (section 1) of the shift report.
#include "host/HostParams.h"
#include "host/ReportSettings.h"
#include "reports/ReportFrame.h"
#include "reports/shift/CloseSmenaRep.h"
#include "reports/shift/ShiftFields.h"
#include "reports/shift/ShiftSections.h"

namespace dz {
namespace {

void RangeSection(TCloseSmenaRep& report, const std::string& formName, std::string_view defaultForm,
                  const std::string& htmlName, bool header, std::string& sectionText) {
  TReportFrame frame(SectionLayout(formName, defaultForm, htmlName), report.TempFile());
  SetShiftFields(report, &frame.Text(), &frame.Html());
  if (header) {
    frame.SetText("AZS", ReadHostParam(hpAZSName).AsString());
    frame.SetText("OrgName", ReadHostParam(hpOrgName).AsString());
  }
  if (report.KKMNum > 0) SetCommonFields(&frame.Text(), &frame.Html(), report.KKMNum);
  frame.Html().EndTable();
  FinishSection(frame, report, sectionText);
}

}  // namespace

void HeaderSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                   std::string& sectionText) {
  RangeSection(report, formName, "SmenaBeg.FRM", htmlName, true, sectionText);
}

void FooterSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                   std::string& sectionText) {
  RangeSection(report, formName, "SmenaEnd.FRM", htmlName, false, sectionText);
}

}  // namespace dz
