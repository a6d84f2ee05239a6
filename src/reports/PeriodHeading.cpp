#include "reports/PeriodHeading.h"

#include "reports/ReportFrame.h"
#include "runtime/Cp1251.h"

namespace dz {

TPeriodHeading PeriodHeading(int mode, std::string_view begin, std::string_view end, std::string_view shift,
                             std::string_view lastShift) {
  if (mode < 0) mode = shift == lastShift ? 1 : 0;
  TPeriodHeading heading{mode, {}};
  std::string& text = heading.Text;
  switch (mode) {
    case 0:
      text.append("Период с "_cp).append(begin).append(" по "_cp).append(end);
      break;
    case 1:
      text.append("Смена №"_cp).append(shift).append(" c ").append(begin).append(" по "_cp).append(end);
      break;
    case 2:
      text.append("Смена №"_cp).append(shift).append(" c ").append(begin).append(" - текущая"_cp);
      break;
    default:
      break;
  }
  return heading;
}

void SetPeriodHeading(TReportFrame& frame, const TPeriodHeading& heading, std::string_view textName,
                      std::string_view htmlName, std::string_view operatorName) {
  if (heading.Mode <= 2) {
    frame.SetFormText(textName, heading.Text);
    frame.SetHtmlDate(htmlName, HtmlText(heading.Text), -1);
  }
  if (heading.Mode > 0) frame.SetText("Operator", operatorName);
}

}  // namespace dz
