// The rows of the payment-type table as the card, coupon, contract and refund reports read
// them: by kind (the class column, code remainder 100) and by selection.
//
// A selection is a one-dimensional variant array indexed like VidOplTable: element i equal to
// 1 selects row i. The table may be unassigned (the host's list failed); then it has no rows.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/Variant.h"

namespace dz {

// The number of rows VidOplTable holds (0 when it is not built).
int VidOplRowCount();
// Column 0 (name) and column 1 (code) of row `row`, which must be below VidOplRowCount().
std::string VidOplRowName(int row);
int VidOplRowCode(int row);
// Whether row `row`'s class (column 2) is `kind`.
bool VidOplRowIsKind(int row, int kind);

// Whether a selection stands for the report's default: unassigned, Null, or an array
// without elements.
bool IsEmptySelection(const Variant& selection);

// The rows a selection reaches: from its low bound (at least 0) up to the smaller of its high
// bound and the table's last row, those for which `takes(row, element)` holds, in table
// order. Throws EVariantInvalidArgError for a selection that is not an array.
std::vector<int> SelectedRows(const Variant& selection, const std::function<bool(int, const Variant&)>& takes);

// The rows that take part: from the selection's low bound (at least 0) up to the smaller of its
// high bound and the table's last row, those of class `kind` whose element equals 1. An empty
// selection selects the rows of class `kind` whose index is `defaultRow` (the selection the
// reports put in its place: one element per row, that one set). Throws EVariantError for a
// selection that is neither empty nor an array.
std::vector<int> SelectedKindRows(const Variant& selection, int kind, int defaultRow);

}  // namespace dz
