// The daily financial report of an office: for each of its chosen stations and each day of a
// period, the fuel sold for cash and for non-cash payment, read from the station's own shift
// log and tank sales; HTML only, one column block per day and one for the totals.
//
// A station whose database cannot be read (directory missing, database locked or damaged,
// tables missing) does not stop the report: the other stations are reported, and the station
// is named with the reason below the table and in the log.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "db/Database.h"
#include "db/Query.h"
#include "platform/Paths.h"
#include "reports/ReportBuilders.h"
#include "reports/ReportFrame.h"
#include "reports/period/FinDailyReportFields.h"
#include "reports/period/OfficeDatabase.h"
#include "runtime/Cp1251.h"
#include "runtime/Currency.h"
#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"
#include "runtime/StrUtils.h"
#include "templates/HTMLEscape.h"
#include "templates/RepFormatSettings.h"
#include "templates/TemplateDirectories.h"
#include "util/LibraryLog.h"

namespace dz {
namespace {

constexpr std::uint8_t kWarningLevel = 4;
// Each day is a column block of the table and two queries a station: ten years is the most a
// report is built for, so that a mistyped date cannot exhaust the memory.
constexpr int kMostDays = 3660;

// Cash and non-cash fuel sales: sums and volumes.
struct TFinSums {
  Currency NalSum, NalVolume, BNSum, BNVolume;

  void Add(const TFinSums& other) {
    NalSum += other.NalSum;
    NalVolume += other.NalVolume;
    BNSum += other.BNSum;
    BNVolume += other.BNVolume;
  }
};

struct TDayRecord {
  TDateTime Day = 0;        // midnight
  std::string SmNums;       // shift numbers of the day, "1,2,3"
  std::vector<int> Shifts;  // the same numbers, for the queries
  TDateTime BegTime = 0;    // earliest start of the day's shifts, 0 when none
  TDateTime EndTime = 0;    // latest end of the day's shifts, 0 when none
  TFinSums Sums;
};

struct TStationRecord {
  int AZSNumber = 0;
  std::string AZSPhone, AZSName, DBPath;
  std::vector<TDayRecord> Days;
  TFinSums Sums;
};

std::vector<TDayRecord> DayRecords(TDateTime dateFrom, int nDays) {
  std::vector<TDayRecord> days(static_cast<std::size_t>(nDays));
  for (int i = 0; i < nDays; ++i) days[static_cast<std::size_t>(i)].Day = dateFrom + i;
  return days;
}

// The station numbers of the host's list, one per line; blank lines are skipped. A line that
// is not a number raises EConvertError.
std::vector<int> StationNumbers(const std::string& azsNumbers) {
  std::vector<int> numbers;
  for (const std::string_view line : SplitLines(Trim(azsNumbers)))
    if (!Trim(line).empty()) numbers.push_back(StrToInt(Trim(line)));
  return numbers;
}

// ":pName0, :pName1, ..." for `count` values.
std::string ParamList(const char* name, std::size_t count) {
  std::string list;
  for (std::size_t i = 0; i < count; ++i) list.append(i ? ", :" : ":").append(name).append(std::to_string(i));
  return list;
}

// The office's stations among `numbers`, in the order of their numbers.
std::vector<TStationRecord> ReadStationList(const std::vector<int>& numbers, TDateTime dateFrom, int nDays) {
  std::vector<TStationRecord> stations;
  if (numbers.empty()) return stations;
  const TableFileRef office = SplitTableFile(kOfficeStationTable);
  TQuery query("OfficeQuery", office.directory);
  query.SQL().Add("SELECT * FROM \"" + office.table + "\" WHERE AZSNumber IN (" + ParamList("pAZS", numbers.size()) +
                  ") ORDER BY AZSNumber");
  for (std::size_t i = 0; i < numbers.size(); ++i)
    query.ParamByName("pAZS" + std::to_string(i)).SetAsInteger(numbers[i]);
  for (query.Open(); !query.Eof(); query.Next()) {
    TStationRecord station;
    station.AZSNumber = query.FieldByName("AZSNumber").AsInteger();
    station.AZSName = query.FieldByName("AZSName").AsString();
    station.AZSPhone = query.FieldByName("AZSPhone").AsString();
    station.DBPath = IncludeTrailingPathDelimiter(query.FieldByName("DBPath").AsString());
    station.Days = DayRecords(dateFrom, nDays);
    stations.push_back(std::move(station));
  }
  return stations;
}

// Each shift belongs to the day of its midpoint: a night shift from 22:00 to 06:00 is counted
// on the day it ends.
void AssignShifts(TDatabase& db, TStationRecord& station, TDateTime dateFrom, TDateTime dateTo) {
  TQuery query("SmLogQuery", db);
  query.SQL().Add("SELECT * FROM SmLog WHERE (BegTime >= :BTime) AND (EndTime <= :ETime)");
  query.ParamByName("BTime").SetAsDateTime(dateFrom - 1);
  query.ParamByName("ETime").SetAsDateTime(dateTo + 1);
  for (query.Open(); !query.Eof(); query.Next()) {
    const TDateTime begTime = query.FieldByName("BegTime").AsDateTime();
    const TDateTime endTime = query.FieldByName("EndTime").AsDateTime();
    const int smNum = query.FieldByName("SmNum").AsInteger();
    const double index = std::trunc((begTime + endTime) / 2) - dateFrom;
    if (index < 0 || index >= static_cast<double>(station.Days.size())) continue;
    TDayRecord& day = station.Days[static_cast<std::size_t>(index)];
    if (day.BegTime == 0 || day.BegTime > begTime) day.BegTime = begTime;
    if (day.EndTime == 0 || day.EndTime < endTime) day.EndTime = endTime;
    if (!day.SmNums.empty()) day.SmNums += ',';
    day.SmNums += IntToStr(smNum);
    day.Shifts.push_back(smNum);
  }
}

Currency SumField(TQuery& query, const char* name) {
  TField& field = query.FieldByName(name);
  return field.IsNull() ? Currency() : field.AsCurrency();
}

// The sums of tank sales of `checkTypes` over the day's shifts (shift 0, which no shift has,
// for a day without shifts).
void ReadDaySums(TDatabase& db, const std::vector<int>& shifts, const char* checkTypes, const char* volumeName,
                 const char* sumName, Currency& volume, Currency& sum) {
  const std::vector<int> list = shifts.empty() ? std::vector<int>{0} : shifts;
  TQuery query("SiloVOQuery", db);
  query.SQL().Add(std::string("SELECT SUM(Litre) AS ") + volumeName + ", SUM(Summa) AS " + sumName +
                  " FROM SiloVO WHERE (CheckType" + checkTypes + ") AND (SmNum IN (" + ParamList("pSm", list.size()) +
                  "))");
  for (std::size_t i = 0; i < list.size(); ++i) query.ParamByName("pSm" + std::to_string(i)).SetAsInteger(list[i]);
  query.Open();
  volume += SumField(query, volumeName);
  sum += SumField(query, sumName);
}

// Reads the station's shifts and sales into `station`. Throws what the database throws.
void ReadStation(TStationRecord& station, TDateTime dateFrom, TDateTime dateTo) {
  TDatabase db(station.DBPath);
  if (!db.HasTable("SmLog")) throw EDatabaseError(std::string("В базе данных нет таблицы SmLog"_cp));
  AssignShifts(db, station, dateFrom, dateTo);
  for (TDayRecord& day : station.Days) {
    ReadDaySums(db, day.Shifts, "=0", "NalVolume", "NalSum", day.Sums.NalVolume, day.Sums.NalSum);
    ReadDaySums(db, day.Shifts, " IN (1,2,3,4,5)", "BNVolume", "BNSum", day.Sums.BNVolume, day.Sums.BNSum);
    station.Sums.Add(day.Sums);
  }
}

std::string Amount(Currency value) {
  return THTML_Jet::NoBr(Format("%.2n", {value.ToExtended()}, RepFormatSettings()));
}

// One row of the table: the six values of every day and of the whole period.
void EmitRow(TReportFrame& frame, const std::vector<TDayRecord>& days, const TFinSums& total) {
  std::vector<std::string> volume, nalVolume, bnVolume, summa, nalSumma, bnSumma;
  const auto add = [&](const TFinSums& sums) {
    nalVolume.push_back(Amount(sums.NalVolume));
    bnVolume.push_back(Amount(sums.BNVolume));
    volume.push_back(Amount(sums.NalVolume + sums.BNVolume));
    nalSumma.push_back(Amount(sums.NalSum));
    bnSumma.push_back(Amount(sums.BNSum));
    summa.push_back(Amount(sums.NalSum + sums.BNSum));
  };
  for (const TDayRecord& day : days) add(day.Sums);
  add(total);
  frame.SetHtmlMarkupList("Volume", volume);
  frame.SetHtmlMarkupList("NalVolume", nalVolume);
  frame.SetHtmlMarkupList("BNVolume", bnVolume);
  frame.SetHtmlMarkupList("Summa", summa);
  frame.SetHtmlMarkupList("NalSumma", nalSumma);
  frame.SetHtmlMarkupList("BNSumma", bnSumma);
  frame.AddHtmlRow();
}

void EmitStation(TReportFrame& frame, int n, const TStationRecord& station) {
  frame.SetHtmlInt("N", n);
  frame.SetHtmlNoBrText("AZSName", station.AZSName);
  frame.SetHtmlNoBrText("AZSPhone", station.AZSPhone);
  frame.SetHtmlNoBrText("NumAZSName", Format("%d. %s", {station.AZSNumber, station.AZSName}));
  EmitRow(frame, station.Days, station.Sums);
}

// Day headings from the reference station: with one station, a day whose shifts run over
// midnight shows when they began and ended; otherwise the date.
void DayHeadings(TReportFrame& frame, const TStationRecord& reference, int stationCount) {
  std::vector<std::string> headings;
  for (const TDayRecord& day : reference.Days) {
    if (stationCount > 1 || day.BegTime == 0 || std::trunc(day.BegTime) == std::trunc(day.EndTime))
      headings.push_back(THTML_Jet::NoBr(FormatDateTime("dd/mm, ddd", day.Day)));
    else
      headings.push_back(THTML_Jet::NoBr(FormatDateTime("с dd/mm, ddd"_cp, day.BegTime)) +
                         THTML_Jet::NoBr(FormatDateTime(" по dd/mm"_cp, day.EndTime)));
  }
  headings.emplace_back("Итого"_cp);
  frame.SetHtmlMarkupList("SDate", headings);
}

void ShiftLists(TReportFrame& frame, const TStationRecord& reference) {
  std::vector<std::string> shifts;
  for (const TDayRecord& day : reference.Days)
    shifts.push_back(day.SmNums.empty() ? std::string() : Format("(%s)", {day.SmNums}));
  frame.SetHtmlMarkupList("Sm", shifts);
}

// The stations that could not be read, one line each, between "<br><br>" pairs before the
// end of the page's body (or at its end when it has none).
void AppendProblems(std::string& html, const std::vector<std::string>& problems) {
  if (problems.empty()) return;
  std::string lines = "<br><br>";
  for (std::size_t i = 0; i < problems.size(); ++i) lines.append(i ? "<br>" : "").append(HtmlText(problems[i]));
  lines += "<br><br>";
  const std::size_t body = AnsiLowerCase(html).rfind("</body>");
  html.insert(body == std::string::npos ? html.size() : body, lines);
}

// A line for each number asked for that the office's station list does not hold.
std::vector<std::string> UnlistedStations(const std::vector<int>& numbers,
                                          const std::vector<TStationRecord>& stations) {
  std::vector<std::string> lines;
  for (const int number : numbers) {
    bool listed = false;
    for (const TStationRecord& station : stations) listed = listed || station.AZSNumber == number;
    if (!listed) lines.push_back(Format("АЗС %d нет в списке АЗС офиса"_cp, {number}));
  }
  return lines;
}

std::string StationProblem(const TStationRecord& station, const std::exception& e) {
  return Format("Не удалось прочитать данные АЗС %d. %s (%s): %s"_cp,
                {station.AZSNumber, station.AZSName, station.DBPath, std::string(e.what())});
}

}  // namespace

void FinDailyReport(std::string& Html, const std::string& AZSNumbers, TDateTime DateFrom, TDateTime DateTo,
                    std::string& Text) {
  DateFrom = std::trunc(DateFrom);
  DateTo = std::trunc(DateTo) + 1;
  const double span = DateTo - DateFrom;
  if (!(span <= kMostDays)) throw Exception(Format("Период отчета длиннее %d дней"_cp, {kMostDays}));
  const int nDays = static_cast<int>(std::lround(span));
  if (nDays < 1) throw Exception(std::string("Конец периода раньше его начала"_cp));

  TReportLayout layout;
  layout.TemplateFile = HtmlTemplatePath(kFinDailyFields.Template);
  layout.Fields = &kFinDailyFields;
  layout.HtmlColRepeat = true;
  layout.HtmlColCount = nDays;
  layout.Renderings = TRenderings::HtmlOnly;
  TReportFrame frame(layout);
  frame.SetHtmlDate("BegDate", "dd/mm/yyyy", DateFrom);
  frame.SetHtmlDate("EndDate", "dd/mm/yyyy", DateTo - 1);

  const std::vector<int> numbers = StationNumbers(AZSNumbers);
  std::vector<TStationRecord> stations = ReadStationList(numbers, DateFrom, nDays);
  std::vector<std::string> problems = UnlistedStations(numbers, stations);

  TStationRecord totals;
  totals.Days = DayRecords(DateFrom, nDays);
  const TStationRecord* reference = nullptr;
  int n = 0;
  for (TStationRecord& station : stations) {
    try {
      ReadStation(station, DateFrom, DateTo);
    } catch (const std::exception& e) {
      problems.push_back(StationProblem(station, e));
      LogLibraryMessage(Format("Финансовый суточно-сменный отчет: %s"_cp, {problems.back()}), kWarningLevel);
      continue;
    }
    if (reference == nullptr) reference = &station;
    EmitStation(frame, ++n, station);
    for (std::size_t d = 0; d < station.Days.size(); ++d) totals.Days[d].Sums.Add(station.Days[d].Sums);
    totals.Sums.Add(station.Sums);
  }
  if (n == 0) {
    // Appended rather than initialised from the literal: clang 14 crashes on the latter.
    std::string message;
    message += "Не удалось собрать данные ни по одной АЗС!"_cp;
    for (const std::string& problem : problems) message += " " + problem + ".";
    throw Exception(message);
  }

  DayHeadings(frame, *reference, n);
  if (n == 1) ShiftLists(frame, *reference);
  frame.SetHtmlMarkup("AZSName", "<b>ИТОГО</b>"_cp);
  frame.SetHtmlMarkup("NumAZSName", "<b>ИТОГО</b>"_cp);
  EmitRow(frame, totals.Days, totals.Sums);

  frame.EndHtmlTable();
  frame.Finish(Text, Html);
  AppendProblems(Html, problems);
  Text = "Переключитесь на новую форму отчета!"_cp;
}

}  // namespace dz
