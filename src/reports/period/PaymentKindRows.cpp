/*
 * Reads the payment-type table VidOplTable row by row. Column 0 holds the name, column 1 the code
 * as text, and column 2 the class as text. A selection variant is turned into the indices of the
 * rows it takes. SelectedKindRows returns the default row when the selection is empty. Otherwise
 * it passes a class-and-equals-1 test to SelectedRows, which walks the range the selection and the
 * table share.
 */
#include "reports/period/PaymentKindRows.h"

#include <algorithm>

#include "host/PaymentTypes.h"
#include "runtime/Format.h"

namespace dz {

// The count comes from the array bounds: with LowBound 0 and HighBound 4 it is 5. A table that is
// not an array counts as 0 rows.
int VidOplRowCount() { return VidOplTable.IsArray() ? VidOplTable.HighBound() - VidOplTable.LowBound() + 1 : 0; }

std::string VidOplRowName(int row) { return VidOplTable[row][0].AsString(); }

int VidOplRowCode(int row) { return StrToInt(VidOplTable[row][1].AsString()); }

// The class is compared as text: a cell "9" matches kind 9, while any other spelling of the number
// does not.
bool VidOplRowIsKind(int row, int kind) { return VidOplTable[row][2].AsString() == IntToStr(kind); }

bool IsEmptySelection(const Variant& selection) {
  if (selection.IsEmpty() || selection.IsNull()) return true;
  return selection.IsArray() && selection.HighBound() < selection.LowBound();
}

std::vector<int> SelectedRows(const Variant& selection, const std::function<bool(int, const Variant&)>& takes) {
  std::vector<int> rows;
  // The loop is clamped to the table. For example, a selection with bounds 0..10 over a 5-row
  // table stops at row 4.
  const int last = std::min(VarArrayHighBound(selection, 1), VidOplRowCount() - 1);
  // The start is raised to 0, so a negative low bound never indexes VidOplTable.
  for (int row = std::max(VarArrayLowBound(selection, 1), 0); row <= last; ++row)
    if (takes(row, selection[row])) rows.push_back(row);
  return rows;
}

std::vector<int> SelectedKindRows(const Variant& selection, int kind, int defaultRow) {
  if (IsEmptySelection(selection)) {
    // The default row is used only if it exists and has the wanted class. The coupon report passes
    // 9 for both, so row 9 is taken only when its class is 9.
    if (defaultRow < VidOplRowCount() && VidOplRowIsKind(defaultRow, kind)) return {defaultRow};
    return {};
  }
  return SelectedRows(selection,
                      [kind](int row, const Variant& element) { return VidOplRowIsKind(row, kind) && element == 1; });
}

}  // namespace dz
