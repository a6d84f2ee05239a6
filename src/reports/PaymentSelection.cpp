#include "reports/PaymentSelection.h"

#include <algorithm>

#include "db/Query.h"
#include "host/PaymentTypes.h"
#include "reports/period/PaymentKindRows.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"

namespace dz {
namespace {

constexpr int kDefaultSelectedRow = 4;
constexpr int kStatementKind = 4;

std::string CodeParamName(std::size_t index) { return "pVidOpl" + std::to_string(index); }

// The selection an unassigned one stands for: one element per table row, row 4 alone set.
Variant DefaultSelection(int rows) {
  Variant selection = Variant::Array(0, rows - 1);
  for (int i = 0; i < rows; ++i) selection[i] = Variant(i == kDefaultSelectedRow ? 1 : 0);
  return selection;
}

}  // namespace

std::vector<int> SelectedStatementCodes(const Variant& Selection) {
  // The table's rows only: a name to which the host's payment list gave no code has no row.
  const int rows = VidOplRowCount();
  const Variant selection = Selection.IsEmpty() || Selection.IsNull() ? DefaultSelection(rows) : Selection;
  std::vector<int> codes;
  if (rows == 0) return codes;
  const auto takes = [](int row, const Variant& element) {
    return VidOplRowIsKind(row, kStatementKind) && element == 1;
  };
  for (const int row : SelectedRows(selection, takes)) codes.push_back(VidOplRowCode(row));
  return codes;
}

std::string PaymentCondition(std::string_view column, const std::vector<int>& codes) {
  std::string condition = "and ";
  condition.append(column);
  if (codes.empty()) return condition.append(" = 999");
  condition.append(" in (");
  for (std::size_t i = 0; i < codes.size(); ++i) condition.append(i ? ", :" : ":").append(CodeParamName(i));
  return condition.append(")");
}

void BindPaymentCodes(TQuery& query, const std::vector<int>& codes) {
  for (std::size_t i = 0; i < codes.size(); ++i) query.ParamByName(CodeParamName(i)).SetAsInteger(codes[i]);
}

std::string PaymentTypeName(int code) {
  const int row = FindVidOplRow(code, VidOplTable, -1);
  if (row >= 0) return VidOplTable[row][0].AsString();
  return std::string("Вид оплаты: "_cp) + IntToStr(code);
}

}  // namespace dz
