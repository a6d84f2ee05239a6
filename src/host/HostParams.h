// The host's callbacks and the parameters it answers.
//
// Everything the library knows about the station that is not in its database comes from the
// host through the callbacks handed over in InitReports. They are stored here for the life of
// the loaded library; host parameters are read at the moment they are needed.
#pragma once

#include "dezedaza/dezedaza.h"
#include "runtime/Variant.h"

namespace dz {

class HostVariantHolder;

// Host parameter ids.
enum THostParam : int {
  hpCurSmNum = 0,
  hpCurSmBegTime = 1,
  hpOperator = 2,
  hpOperator2 = 3,
  hpOperator3 = 4,
  hpFormsSourceDir = 5,
  hpOfficeReports = 8,
  hpDecimals2 = 9,
  hpAZSName = 13,
  hpKKMRegNum = 18,
  hpVidOplNames = 23,
  hpVidOplKinds = 27,
  hpOrgName = 35,
  hpSubOrgName = 36,
  hpAddress = 37,
  hpINN = 38,
  hpHeadName = 39,
  hpAccountantName = 40,
  hpManagerName = 41,
  hpOperatorName = 42,
  hpKKMModel = 43,
  hpKKMNum = 44,
  hpGoodsViaKKM = 45,
  hpGoodsAccountKind = 46,
  hpReportsType = 56,
  hpVidOplList = 57,
  hpKPP = 60,
  hpRSchet = 61,
  hpKSchet = 62,
  hpBankName = 63,
  hpBIK = 64,
  hpOKPO = 65,
};

// The callbacks stored by InitReports; each may be null.
struct HostCallbacks {
  HostFillDataSetFunc fill = nullptr;
  HostParamFunc param = nullptr;
  HostReportFunc report = nullptr;
};

// The library-wide callback slots (unsynchronised: one host call at a time).
HostCallbacks& StoredCallbacks();

// Asks the host for parameter `id` (with the cash register `index` for ids 18, 43 and 44).
// Throws Exception when no parameter callback is stored, or with the host's message when
// the host answers with an error.
Variant ReadHostParam(int id, int index = 0);

// Asks the host for parameter `id` and leaves its answer as the host gave it in `answer`:
// for the one answer that is no variant of the runtime, the payment kind list of parameter
// 57. Throws Exception when no parameter callback is stored; an error answer is left as it is.
void AskHostParam(int id, int index, HostVariantHolder& answer);

}  // namespace dz
