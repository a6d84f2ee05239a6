#include "api/InitReports.h"

#include <string>

#include "host/HostParams.h"
#include "host/LibraryState.h"
#include "host/PaymentTypes.h"
#include "platform/Files.h"
#include "runtime/Clock.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "templates/TemplateDirectories.h"
#include "templates/TemplateInstallation.h"
#include "util/LibraryLog.h"

namespace dz {
namespace {

void StoreCallbacks(HostFillDataSetFunc fillFunc, HostParamFunc paramFunc, HostReportFunc reportFunc) {
  HostCallbacks& stored = StoredCallbacks();
  if (fillFunc != nullptr) stored.fill = fillFunc;
  if (paramFunc != nullptr) stored.param = paramFunc;
  if (reportFunc != nullptr) stored.report = reportFunc;
}

// Reads host parameter 46; a failure leaves the mode as it was.
void ReadTradeOfficeMode() {
  if (StoredCallbacks().param == nullptr) return;
  try {
    TradeOfficeMode = ReadHostParam(hpGoodsAccountKind) == 3;
  } catch (const std::exception&) {
  }
}

// A fixed present moment that names no moment fails every report that reads the clock; the
// log says so from the start.
void LogFixedClockProblem() {
  const std::string problem = FixedClockProblem();
  if (!problem.empty()) LogLibraryMessage(problem, 2);
}

void CreateDirectory(const char* directory) {
  if (!ForceDirectories(directory)) throw Exception(std::string("Ошибка создания каталога "_cp) + directory);
}

}  // namespace

void InitReportsImpl(HostFillDataSetFunc fillFunc, HostParamFunc paramFunc, HostReportFunc reportFunc) {
  StoreCallbacks(fillFunc, paramFunc, reportFunc);
  LogFixedClockProblem();
  ReadTradeOfficeMode();
  UpdateVidOpl();
  CreateDirectory(kTextFormsDirectory);
  CreateDirectory(kHtmlTemplatesDirectory);
  InstallDefaultTemplates([] { return ReadHostParam(hpFormsSourceDir).AsString(); });
}

}  // namespace dz
