// Selections of payment types and their names, as the reports over statement payment types
// read them.
//
// A selection is a one-dimensional variant array indexed like VidOplTable: element i equal to
// 1 selects row i. The reports bind the selected codes to their queries; the condition text
// holds only parameter names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/Variant.h"

namespace dz {

class TQuery;

// The codes of the rows that take part, in table order: rows 0 up to the smaller of the
// selection's upper bound and the table's last row whose class is the statement kind and
// whose element equals 1. An unassigned or Null selection selects row 4 alone; a table that is
// not built (the host's payment list failed) has no rows. Throws EVariantError
// for a selection that is neither unassigned nor an array, EConvertError for a code that is
// not a number.
std::vector<int> SelectedStatementCodes(const Variant& Selection);

// The condition line of a query over the codes: "and <column> in (:pVidOpl0, ...)", or
// "and <column> = 999", which matches nothing, when there are none.
std::string PaymentCondition(std::string_view column, const std::vector<int>& codes);

// Binds the codes to the parameters of PaymentCondition.
void BindPaymentCodes(TQuery& query, const std::vector<int>& codes);

// The name of payment type `code` (first column of its VidOplTable row); "Вид оплаты: <code>"
// when the table has no such code.
std::string PaymentTypeName(int code);

}  // namespace dz
