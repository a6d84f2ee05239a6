/*
 * Collects per-section goods sums across trade departments. ReadGoodsSectionSums splits each
 * "name=directory" entry and skips entries whose directory is empty or missing. It hands each
 * remaining directory to ReadDepartment. ReadDepartment first probes the Payment table for a GsmVO
 * column and returns silently without it. Otherwise one joined query over sale and return
 * documents (types 2 and 3) in the range yields a row per goods movement. Each row adds signed
 * money and quantity under four keys into the one shared TGoodsSectionSums, so several departments
 * accumulate under the same keys.
 */
#include "reports/shift/GoodsSectionSums.h"

#include "db/Query.h"
#include "platform/Files.h"
#include "reports/shift/ModelRows.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"

namespace dz {
namespace {

// Rows of this document type are negated, so returns subtract from the section totals.
constexpr int kReturnDocument = 3;
// A document whose Payment equals this goes to the non-cash keys; any other value, including a
// null read as 0, counts as cash.
constexpr int kNonCashDocument = 1;

// Whether the department's payments carry the fuel payment code of each goods payment.
bool HasFuelPaymentCodes(TQuery& query) {
  // ID = 0 only probes the table: the opened result is needed for its field list, not for its
  // rows.
  query.SQL().SetText("SELECT * FROM Payment WHERE ID = 0");
  query.Open();
  const bool has = query.FindField("GsmVO") != nullptr;
  query.Close();
  return has;
}

void ReadDepartment(const std::string& directory, TDateTime begin, TDateTime end, TGoodsSectionSums& sums) {
  TQuery query("GoodsSums", directory);
  // Without the GsmVO column the select below could not be run, so such a department adds nothing.
  if (!HasFuelPaymentCodes(query)) return;
  query.SQL().Clear();
  for (std::string_view line :
       {"SELECT gm.\"Type\", gm.\"Count\" AS Kolvo, (gm.\"Count\" * gm.\"RPrice\") AS RSumma,",
        " c.KKMSection, p.GsmVO AS Payment, d.Payment AS VOType", "FROM Documents d",
        "LEFT JOIN GoodsMotion gm ON gm.ID_Doc=d.ID_Doc", "LEFT JOIN SaleDoc sd ON sd.ID_Doc=d.ID_Doc",
        "LEFT JOIN Payment p ON p.ID = sd.Payment", "LEFT JOIN Batches b ON b.ID_P=gm.ID_P",
        "LEFT JOIN Goods g ON g.ID_Goods=b.ID_Goods", "LEFT JOIN Category c ON c.ID_Category=g.ID_Category",
        "WHERE (d.Data BETWEEN :BDate AND :EDate) AND (d.Type IN (2,3))"})
    query.SQL().Add(line);
  query.ParamByName("BDate").SetAsDateTime(begin);
  query.ParamByName("EDate").SetAsDateTime(end);
  query.Open();
  const TColumn type(query, "Type"), section(query, "KKMSection"), code(query, "Payment"), count(query, "Kolvo"),
      money(query, "RSumma"), voType(query, "VOType");
  ForEachRow(query, [&] {
    // E.g. a return row with Kolvo 2 and RSumma 150 adds -150 to the money keys and -2 to the
    // quantity keys.
    const long double sign = type.Int() == kReturnDocument ? -1 : 1;
    const Currency summa = Currency::FromExtended(sign * money.Float());
    const Currency quantity = Currency::FromExtended(sign * count.Float());
    // A null KKMSection reads as 0, so such rows land under the "0_" keys.
    const std::string prefix = IntToStr(section.Int()) + "_";
    const bool nonCash = voType.Int() == kNonCashDocument;
    sums.Add(prefix + IntToStr(code.Int()), summa);
    sums.Add(std::string(prefix).append(IntToStr(code.Int())).append("К"_cp), quantity);
    sums.Add(std::string(prefix).append(nonCash ? "Б"_cp : "Н"_cp), summa);
    sums.Add(std::string(prefix).append(nonCash ? "БК"_cp : "НК"_cp), quantity);
  });
  query.Close();
}

}  // namespace

Currency TGoodsSectionSums::Get(std::string_view key) const {
  const auto found = sums_.find(key);
  return found == sums_.end() ? Currency() : found->second;
}

// When no department qualifies, the result is empty and Get gives 0 for every key.
TGoodsSectionSums ReadGoodsSectionSums(const std::vector<std::string>& departments, TDateTime begin, TDateTime end) {
  TGoodsSectionSums sums;
  // A failure in any department is raised again with this context in front, and no sums are
  // returned.
  InContext("ПрочитатьСуммыДляТоваровПоСекциямККМ"_cp, [&] {
    for (const std::string& entry : departments) {
      const std::size_t eq = entry.find('=');
      // An entry without '=' yields an empty directory and is skipped.
      const std::string directory = eq == std::string::npos ? std::string() : entry.substr(eq + 1);
      if (!directory.empty() && DirectoryExists(directory)) ReadDepartment(directory, begin, end, sums);
    }
  });
  return sums;
}

}  // namespace dz
