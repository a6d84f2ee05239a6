#include "reports/period/PaymentKindRows.h"

#include <algorithm>

#include "host/PaymentTypes.h"
#include "runtime/Format.h"

namespace dz {

int VidOplRowCount() { return VidOplTable.IsArray() ? VidOplTable.HighBound() - VidOplTable.LowBound() + 1 : 0; }

std::string VidOplRowName(int row) { return VidOplTable[row][0].AsString(); }

int VidOplRowCode(int row) { return StrToInt(VidOplTable[row][1].AsString()); }

bool VidOplRowIsKind(int row, int kind) { return VidOplTable[row][2].AsString() == IntToStr(kind); }

bool IsEmptySelection(const Variant& selection) {
  if (selection.IsEmpty() || selection.IsNull()) return true;
  return selection.IsArray() && selection.HighBound() < selection.LowBound();
}

std::vector<int> SelectedKindRows(const Variant& selection, int kind, int defaultRow) {
  std::vector<int> rows;
  const int count = VidOplRowCount();
  if (IsEmptySelection(selection)) {
    if (defaultRow < count && VidOplRowIsKind(defaultRow, kind)) rows.push_back(defaultRow);
    return rows;
  }
  const int last = std::min(selection.HighBound(), count - 1);
  for (int row = std::max(selection.LowBound(), 0); row <= last; ++row)
    if (VidOplRowIsKind(row, kind) && selection[row] == 1) rows.push_back(row);
  return rows;
}

}  // namespace dz
