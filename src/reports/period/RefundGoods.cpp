/*
 * Provides the goods-refund data the refund act draws on. A cnf.ini switch decides whether refunds
 * are included at all, and the trade departments come from the host's department list. One SQL
 * query then runs against each department's own database for a period and payment code. Database
 * failures are rethrown with the department's name and directory in front.
 */
#include "reports/period/RefundGoods.h"

#include <exception>

#include "db/Query.h"
#include "host/LibraryState.h"
#include "host/ReportSettings.h"
#include "host/TovarDepList.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"
#include "util/SafeIniFiles.h"

namespace dz {
namespace {

// Both conditions test joined columns, so rows without a payment or a goods motion fail the WHERE.
// Payment and GoodsMotion therefore act as inner joins here.
constexpr const char* kGoodsRefundsSql =
    "SELECT d.Data, c.Name AS CatName, g.Name AS TovarName, p.GsmVO, \r\n"
    "  gm.ZPrice, gm.RPrice, gm.PPrice, gm.\"Count\", sd.LNR_CardNum AS CardNumber\r\n"
    "FROM Documents d\r\n"
    "  LEFT JOIN SaleDoc sd ON sd.ID_Doc=d.ID_Doc\r\n"
    "  LEFT JOIN Payment p ON p.ID = sd.Payment\r\n"
    "  LEFT JOIN GoodsMotion gm ON gm.ID_Doc=d.ID_Doc\r\n"
    "  LEFT JOIN Batches b ON b.ID_P = gm.ID_P\r\n"
    "  LEFT JOIN Goods g ON g.ID_Goods = b.ID_Goods\r\n"
    "  LEFT JOIN Category c ON c.ID_Category = g.ID_Category\r\n"
    "WHERE (d.Data BETWEEN :DATE1 AND :DATE2) \r\n"
    "  AND (p.GsmVO = :OplNum) AND (gm.\"Type\" = 3)\r\n"
    "ORDER BY d.Data";

}  // namespace

// Anything other than "1" is false, including a missing key, which reads as "0".
bool PutTovarBackSalesToAkt() {
  TSafeIniFile ini(GetCnfIniPath());
  return ini.ReadString("REPORTS", "PutTovarBackSalesToAkt", "0") == "1";
}

// Each line is split at its first '=', so "Bar=data" gives name Bar and directory data.
std::vector<TGoodsDepartment> GoodsDepartments() {
  std::vector<std::string> lines;
  FillTovarDepList(lines, TradeOfficeMode);
  std::vector<TGoodsDepartment> departments;
  for (const std::string& line : lines) {
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;  // FillTovarDepList keeps only lines with a directory
    departments.push_back({line.substr(0, equals), line.substr(equals + 1)});
  }
  return departments;
}

// A fresh query is opened on the department's database for each call. Rows come back in the order
// of d.Data.
std::vector<TGoodsRefund> ReadGoodsRefunds(const TGoodsDepartment& department, TDateTime begin, TDateTime end,
                                           int code) {
  std::vector<TGoodsRefund> refunds;
  try {
    TQuery query("GoodsRefunds", department.Directory);
    query.SQL().SetText(kGoodsRefundsSql);
    query.ParamByName("DATE1").SetAsDateTime(begin);
    query.ParamByName("DATE2").SetAsDateTime(end);
    query.ParamByName("OplNum").SetAsInteger(code);
    query.Open();
    for (; !query.Eof(); query.Next())
      refunds.push_back({query.FieldByName("Data").AsDateTime(), query.FieldByName("CatName").AsString(),
                         query.FieldByName("TovarName").AsString(), query.FieldByName("Count").AsFloat(),
                         query.FieldByName("RPrice").AsFloat()});
  } catch (const std::exception& e) {
    // The message names the department and its directory, so a failing department can be told
    // apart from the others.
    WrapException(Format("Возвраты товаров отдела \"%s\" (%s)"_cp, {department.Name, department.Directory}), e, true);
  }
  return refunds;
}

}  // namespace dz
