// The header (section 0) and the footer (section 1) of the shift report.
#include "host/ReportSettings.h"
#include "reports/ReportFrame.h"
#include "reports/shift/CloseSmenaRep.h"
#include "reports/shift/HeaderSectionsFields.h"
#include "reports/shift/ShiftFields.h"
#include "reports/shift/ShiftSections.h"

namespace dz {
namespace {

// The station's requisites (AZS and OrgName among them) stand in both sections; the cash register
// fields only when the report is about one register.
void RangeSection(TCloseSmenaRep& report, const std::string& formName, const TReportFields& fields,
                  const std::string& htmlName, std::string& sectionText) {
  TReportFrame frame(SectionLayout(formName, fields, htmlName), report.TempFile());
  SetShiftFields(report, frame);
  frame.SetCommonFields(report.Request.KKMNum > 0 ? report.Request.KKMNum : -1);
  frame.EndHtmlTable();
  FinishSection(frame, report, sectionText);
}

}  // namespace

void HeaderSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                   std::string& sectionText) {
  RangeSection(report, formName, kShiftHeadFields, htmlName, sectionText);
}

void FooterSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                   std::string& sectionText) {
  RangeSection(report, formName, kShiftFootFields, htmlName, sectionText);
}

}  // namespace dz
