/*
 * Builds the shift report that the host asks for through CloseSmenaReport. That function packs the
 * arguments into a TShiftRequest and calls Build. Build loads the range, creates the temporary
 * file and runs each selected section through BuildSection. LoadRange reads the cnf.ini settings
 * and fills four memory tables: for the open shift the host fills them, otherwise the station's
 * rows are copied by an SmNum filter. The track, silo and grade lists are built lazily from
 * Range() and cached. ClearData runs when Build exits in any way, so no table, list or temporary
 * file carries over into the next run.
 */
#include "reports/shift/CloseSmenaRep.h"

#include <set>

#include "db/StoredValues.h"
#include "db/XMDataModule.h"
#include "host/HostDataSet.h"
#include "host/HostParams.h"
#include "host/LibraryState.h"
#include "host/ReportSettings.h"
#include "host/TovarDepList.h"
#include "platform/UserFeedback.h"
#include "reports/DataSetScope.h"
#include "reports/ReportBuilders.h"
#include "reports/ShiftLog.h"
#include "reports/shift/ModelRows.h"
#include "reports/shift/SectionSelection.h"
#include "reports/shift/ShiftSections.h"
#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"
#include "runtime/StrUtils.h"
#include "templates/HTMLEscape.h"
#include "util/LibraryLog.h"
#include "util/SafeIniFiles.h"

namespace dz {
namespace {

// Passed as the message level to LogLibraryMessage.
constexpr std::uint8_t kError = 2;

// Only one trailing delimiter is removed, so "C:\Goods\" becomes "C:\Goods". An empty path comes
// back empty.
std::string WithoutTrailingDelimiter(std::string path) {
  if (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  return path;
}

// Copies the rows of shifts first..last of station table `name` into `memory`.
void CopyRange(TDataSet& table, std::string_view name, TMemTable& memory, int first, int last) {
  // The structure is copied before loading, so the memory table has the station table's columns.
  // The bounds are inclusive: first 5 and last 7 give "SmNum >= 5 and SmNum <= 7". The filter is
  // switched off before closing, so the shared table is not left filtered.
  table.Open();
  RequireSchemaColumns(table, name);
  memory.CopyStructure(table);
  table.SetFilter("SmNum >= " + IntToStr(first) + " and SmNum <= " + IntToStr(last));
  table.SetFiltered(true);
  memory.LoadFromDataSet(table);
  table.SetFiltered(false);
  table.Close();
}

}  // namespace

TCloseSmenaRep::TCloseSmenaRep(TShiftRequest request) : Request(std::move(request)) {}

void TCloseSmenaRep::Build(std::string& text) {
  // The guard's destructor calls ClearData both on a normal return and when WrapException raises
  // the failure again. Each run therefore starts from released data.
  struct DataRelease {
    TCloseSmenaRep& report;
    ~DataRelease() { report.ClearData(); }
  } release{*this};
  // The text collects in a local string and reaches `text` only after every section has been
  // built. A failure that ends the run leaves the caller's string as it was.
  std::string textResult;
  try {
    LoadRange();
    // Must be created before any section runs: TempFile() dereferences tempFile_ without checking
    // it.
    tempFile_.emplace(CreateTempFile("XM"));
    // Clears the HTML left by any earlier Build on this object. The running totals in Output are
    // not cleared here; the financial section resets them only on its ClearCounters option.
    Output.HtmlResult.clear();
    const WaitCursor waitCursor;
    for (const TSectionRequest& request : ReadSectionSelection(Request.SectionSelection)) {
      std::string sectionText;
      // Section texts are joined in the order of the selection.
      BuildSection(request.Number, request.Form, request.Html, sectionText);
      textResult += sectionText;
    }
  } catch (const std::exception& e) {
    WrapException("Формирование сменного отчета"_cp, e, true);
  }
  LastHTMLReport = std::move(Output.HtmlResult);
  text = std::move(textResult);
}

void TCloseSmenaRep::LoadRange() {
  // A request of -1 stays -1 here, so that IsOpenShift can recognise it.
  Data.SmBeg = Request.SmBeg;
  Data.SmEnd = Request.SmEnd;
  Data.IsCurrentShift = false;
  // Reading the settings never throws: a failure is logged and the settings keep whatever was
  // already read.
  ReadConfigData();
  // Closing the tables first drops the rows of any earlier run before they are refilled.
  for (TMemTable* table : {&Data.SmTrkMem, &Data.SmSiloMem, &Data.SmLogMem, &Data.SiloVOMem}) table->Close();
  FillTovarDepList(Data.DepartmentList, Request.OfficeMode);

  if (IsOpenShift())
    FillFromHostDataSets();
  else
    CopyStationRows();

  // For a range such as 5..7, BegTime is the BegTime of shift 5 and EndTime is the EndTime of
  // shift 7. Either is 0 when the log has no row for that shift.
  Data.BegTime =
      Data.SmLogMem.Locate("SmNum", Variant(Data.SmBeg)) ? Data.SmLogMem.FieldByName("BegTime").AsDateTime() : 0;
  Data.EndTime =
      Data.SmLogMem.Locate("SmNum", Variant(Data.SmEnd)) ? Data.SmLogMem.FieldByName("EndTime").AsDateTime() : 0;
  // The open shift's log row has no end yet: its period runs to the present moment, and without
  // the host's row it begins when the host says it began.
  if (Data.IsCurrentShift) {
    if (Data.BegTime == 0) Data.BegTime = ReadHostParam(hpCurSmBegTime).AsDateTime();
    Data.EndTime = Now();
  }
}

// The open shift is asked for by -1, or by its number while the shift log has no row of it.
bool TCloseSmenaRep::IsOpenShift() {
  if (Data.SmBeg == -1) return true;
  // Any number other than the host's current shift number is a closed shift.
  if (Data.SmBeg != ReadHostParam(hpCurSmNum).AsInteger()) return false;
  TTable& smLog = XMData->SmLogTable;
  const TDataSetScope scope{&smLog};
  smLog.Open();
  // The current number with a log row already present is treated as closed, and its rows are
  // copied from the station tables.
  return !smLog.Locate("SmNum", Variant(Data.SmBeg));
}

void TCloseSmenaRep::ReadConfigData() {
  try {
    TSafeIniFile ini(GetCnfIniPath());
    Data.PutTovarSalesToFinReport = ini.ReadBool("REPORTS", "PutTovarSalesToFinReport", false);
    Data.KKMSectionNameList = SplitCommaText(ini.ReadString("REPORTS", "KKMSectionNames", ""));
  } catch (const std::exception& e) {
    LogLibraryMessage("ReadConfigData -> " + ExceptionMessage(e), kError);
  }
}

// The tables take the station tables' columns; the host appends the open shift's rows.
void TCloseSmenaRep::FillFromHostDataSets() {
  // Set here so that LoadRange's end-of-range handling treats the period as running to the
  // present.
  Data.IsCurrentShift = true;
  const struct {
    TDataSet& station;
    std::string_view name;
    TMemTable& memory;
    int kind;
  } tables[] = {{XMData->SmLogTable, "SmLog", Data.SmLogMem, hdsSmLog},
                {XMData->SmTrkTable, "SmTrk", Data.SmTrkMem, hdsSmTrk},
                {XMData->SmSiloTable, "SmSilo", Data.SmSiloMem, hdsSmSilo},
                {XMData->SiloVOTable, "SiloVO", Data.SiloVOMem, hdsSiloVO}};
  // The station table is opened only to take its columns. The memory tables are opened without
  // rows for the host to fill.
  for (const auto& table : tables) {
    table.station.Open();
    RequireSchemaColumns(table.station, table.name);
    table.memory.CopyStructure(table.station);
    table.station.Close();
    table.memory.Open();
  }
  // Without the host's fill callback the tables keep no rows and the range is not replaced. A
  // request of -1 therefore stays -1, and BegTime falls back to the host's begin time.
  if (StoredCallbacks().fill == nullptr) return;
  for (const auto& table : tables) FillFromHost(table.kind, table.memory);
  // Replaces -1 with the real shift number, so that later lookups by SmNum in SmLogMem find the
  // host's row.
  Data.SmBeg = Data.SmEnd = ReadHostParam(hpCurSmNum).AsInteger();
}

void TCloseSmenaRep::CopyStationRows() {
  CopyRange(XMData->SmTrkTable, "SmTrk", Data.SmTrkMem, Data.SmBeg, Data.SmEnd);
  CopyRange(XMData->SmSiloTable, "SmSilo", Data.SmSiloMem, Data.SmBeg, Data.SmEnd);
  CopyRange(XMData->SmLogTable, "SmLog", Data.SmLogMem, Data.SmBeg, Data.SmEnd);
  CopyRange(XMData->SiloVOTable, "SiloVO", Data.SiloVOMem, Data.SmBeg, Data.SmEnd);
  // Figures of a shift the log does not hold would be shown without its period and cash.
  RequireRangeInLog(Data.SmLogMem, Data.SmBeg, Data.SmEnd);
  // Collects each distinct shift number found in the track, silo and SiloVO rows, so each one is
  // checked against the log only once.
  std::set<int> shifts;
  for (TMemTable* table : {&Data.SmTrkMem, &Data.SmSiloMem, &Data.SiloVOMem}) {
    TField& smNum = table->FieldByName("SmNum");
    for (table->First(); !table->Eof(); table->Next()) shifts.insert(smNum.AsInteger());
  }
  for (const int shift : shifts) RequireShiftInLog(Data.SmLogMem, shift);
}

void TCloseSmenaRep::BuildSection(int number, const std::string& form, const std::string& html, std::string& text) {
  // Numbers outside 0..kShiftSectionCount-1 are ignored without an error line.
  if (number < 0 || number >= kShiftSectionCount) return;
  const TShiftSection& section = ShiftSection(number);
  // The model lists a section needs are built before it runs. Each list is built at most once per
  // run, whatever the number of sections.
  if (section.NeedsTrkList) TrkList();
  if (section.NeedsSiloList) SiloList();
  if (section.NeedsGsmList) GsmList();
  if (section.NeedsGsmList2) GsmList2();
  // Host-built sections run outside the try. Their failure ends the whole run through Build's
  // handler instead of leaving an error line.
  if (section.HostBuilt) return section.Build(*this, form, html, text);
  try {
    // A missing builder is raised as an error so that it ends up as the same error line as a
    // failing one.
    if (section.Build == nullptr)
      throw Exception(std::string("Раздел \""_cp)
                          .append(section.Name)
                          .append("\" сменного отчета пока недоступен в этой версии библиотеки"_cp));
    section.Build(*this, form, html, text);
  } catch (const std::exception& e) {
    const std::string line = std::string(section.ErrorPrefix) + ExceptionMessage(e);
    // Any partial text the failed builder left in `text` is replaced by the error line alone.
    Output.HtmlResult += "<br><br>" + HtmlText(line) + "<br><br>";
    // The line ends like every section's last line, so the next section starts a line of its own.
    text = line + "\r\n";
  }
}

TShiftRange TCloseSmenaRep::Range() {
  // The lists read all three tables, so any table left closed is opened first.
  for (TMemTable* table : {&Data.SmTrkMem, &Data.SmSiloMem, &Data.SiloVOMem})
    if (!table->Active()) table->Open();
  return {Data.SmTrkMem, Data.SmSiloMem, &Data.SiloVOMem, Data.SmBeg, Data.SmEnd, OfficeReportsType(), RepSmType};
}

TTrkList& TCloseSmenaRep::TrkList() {
  // Cached until ClearData resets it at the end of the run.
  if (!trkList_) FillTrkList(Range(), trkList_.emplace());
  return *trkList_;
}

TSiloList& TCloseSmenaRep::SiloList() {
  if (!siloList_) FillSiloList(Range(), siloList_.emplace());
  return *siloList_;
}

TGsmList& TCloseSmenaRep::GsmList() {
  if (!gsmList_) FillGsmList(Range(), gsmList_.emplace());
  return *gsmList_;
}

TGsmList& TCloseSmenaRep::GsmList2() {
  // Derived from GsmList, which is built first if it is not already cached.
  if (!gsmList2_) FillGsmList2(GsmList(), {1, 2, 3, 4, 5}, gsmList2_.emplace());
  return *gsmList2_;
}

bool TCloseSmenaRep::OfficeReportsType() const {
  if (!Request.OfficeMode) return ReadHostParam(hpOfficeReports).AsBoolean();
  TSafeIniFile ini(GetCnfIniPath());
  return ini.ReadBool("Misc", "OfficeReportsType", false);
}

std::string TCloseSmenaRep::RangeOperator() {
  // Empty when the range covers more than one shift or the log has no row for SmBeg.
  if (Data.SmBeg != Data.SmEnd || !Data.SmLogMem.Locate("SmNum", Variant(Data.SmBeg))) return {};
  return Data.SmLogMem.FieldByName("Operator").AsString();
}

// Must not throw, because it runs from the guard's destructor during unwinding.
void TCloseSmenaRep::ClearData() noexcept {
  Data.KKMSectionNameList.clear();
  Data.DepartmentList.clear();
  for (TMemTable* table : {&Data.SmTrkMem, &Data.SmSiloMem, &Data.SmLogMem, &Data.SiloVOMem}) table->Close();
  trkList_.reset();
  siloList_.reset();
  gsmList_.reset();
  gsmList2_.reset();
  tempFile_.reset();
}

void CloseSmenaReport(int SmBeg, int SmEnd, const Variant& SectionSelection, int KKMNum, int TankPrecisionFlags,
                      const std::string& GoodsPath, bool OfficeMode, const Variant& ExtraArgument, int TankOrderMode,
                      std::string& Text) {
  // A failure that Build has already wrapped is caught here and wrapped again in this outer
  // context.
  try {
    TCloseSmenaRep report({.SmBeg = SmBeg,
                           .SmEnd = SmEnd,
                           .SectionSelection = SectionSelection,
                           .ExtraArgument = ExtraArgument,
                           .KKMNum = KKMNum,
                           .TankPrecisionFlags = TankPrecisionFlags,
                           .TankOrderMode = TankOrderMode,
                           .GoodsPath = WithoutTrailingDelimiter(GoodsPath),
                           .OfficeMode = OfficeMode});
    report.Build(Text);
  } catch (const std::exception& e) {
    WrapException("СменныйОтчет"_cp, e, true);
  }
}

}  // namespace dz
