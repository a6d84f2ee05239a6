// The open shift's datasets: in-memory tables that the host fills through HostFillDataSetFunc.
#pragma once

#include "db/MemTable.h"
#include "dezedaza/dezedaza.h"

// The handle the host receives: a memory table and the row it is appending. Valid only
// during the callback.
struct DzDataSet {
  dz::TMemTable* table;
  bool appending = false;
};

namespace dz {

// Dataset kinds of HostFillDataSetFunc.
enum THostDataSetKind : int {
  hdsSmLog = 1,
  hdsSmTrk = 2,
  hdsSmSilo = 3,
  hdsBonus = 5,
  hdsSiloVO = 6,
};

// Lets the host append the open shift's rows of `kind` to `table` (open, with its columns).
// Does nothing when no fill callback is stored. A row the host started but did not post is
// dropped.
void FillFromHost(int kind, TMemTable& table);

// The value of a host variant for a field of type `type`. Throws EVariantError or
// EDatabaseError when it does not convert.
DbValue FieldValueFromHost(const DzVariant& value, TFieldType type);

}  // namespace dz
