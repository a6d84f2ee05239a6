// InitReports: the host hands over its callbacks and the library prepares its directories.
#pragma once

#include "dezedaza/dezedaza.h"

namespace dz {

// Stores each callback that is not null, sets TradeOfficeMode from host parameter 46 (its
// failures swallowed), reloads the payment kinds, creates both template directories and
// installs missing default templates. Throws Exception "Ошибка создания каталога <dir>" when
// a directory cannot be created; nothing after that step is done then.
void InitReportsImpl(HostFillDataSetFunc fillFunc, HostParamFunc paramFunc, HostReportFunc reportFunc);

}  // namespace dz
