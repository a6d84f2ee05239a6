#include "reports/ReportBuilders.h"

namespace dz {

TReportBuilders& ReportBuilders() {
  static TReportBuilders builders;
  return builders;
}

}  // namespace dz
