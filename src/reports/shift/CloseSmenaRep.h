// TCloseSmenaRep: the shift report of one shift or a range of shifts, put together from the
// sections the request selects. The range's rows of SmLog, SmTrk, SmSilo and SiloVO are copied
// into memory (or, for the open shift, filled by the host), the station model is built on
// first need, and every section renders into one temporary file whose text and HTML are joined
// into the report. A failing section leaves its error line and the next section is built.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "db/MemTable.h"
#include "platform/TempFiles.h"
#include "reports/shift/ShiftModel.h"
#include "runtime/Currency.h"
#include "runtime/DateTime.h"
#include "runtime/Variant.h"

namespace dz {

// What the host asked for, as it asked it: read-only once the report is made.
struct TShiftRequest {
  int SmBeg = 0;  // -1: the open shift
  int SmEnd = 0;
  Variant SectionSelection;
  Variant ExtraArgument;
  int KKMNum = 0;
  int TankPrecisionFlags = 0;
  int TankOrderMode = 0;
  std::string GoodsPath;  // without a trailing path delimiter
  bool OfficeMode = false;
};

// The station's data of the range the report covers, read at the start of a run.
struct TShiftData {
  // The range: the open shift's number where the request named it by -1.
  int SmBeg = 0;
  int SmEnd = 0;
  TDateTime BegTime = 0;  // of shift SmBeg
  TDateTime EndTime = 0;  // of shift SmEnd; for the open shift the present moment
  bool IsCurrentShift = false;

  // Settings read from cnf.ini, and the trade departments ("name=directory").
  bool PutTovarSalesToFinReport = false;
  std::vector<std::string> KKMSectionNameList;
  std::vector<std::string> DepartmentList;

  // The range's rows.
  TMemTable SmTrkMem{"SmTrkMem"};
  TMemTable SmLogMem{"SmLogMem"};
  TMemTable SmSiloMem{"SmSiloMem"};
  TMemTable SiloVOMem{"SiloVOMem"};
};

// What the sections have made so far.
struct TShiftOutput {
  // The HTML of the sections so far; a section appends its own.
  std::string HtmlResult;
  // Running totals the financial section keeps across the sections of one run.
  Currency TotalLitres, TotalKg, TotalSumma;
};

class TCloseSmenaRep {
 public:
  explicit TCloseSmenaRep(TShiftRequest request);
  TCloseSmenaRep(const TCloseSmenaRep&) = delete;
  TCloseSmenaRep& operator=(const TCloseSmenaRep&) = delete;

  // Builds the report: its text into `text`, its HTML into LastHTMLReport. Failures outside
  // the sections' own builders end the run, raised again in the context
  // "Формирование сменного отчета".
  void Build(std::string& text);

  const TShiftRequest Request;
  TShiftData Data;
  TShiftOutput Output;

  // The file every section renders its text into.
  const std::string& TempFile() const { return tempFile_->path(); }

  // The station model, built on first call.
  TTrkList& TrkList();
  TSiloList& SiloList();
  TGsmList& GsmList();
  TGsmList& GsmList2();

  // "OfficeReportsType": [Misc] of cnf.ini in office mode, host parameter 8 otherwise; read
  // afresh on every call.
  bool OfficeReportsType() const;

  // The operator of the range: Operator of shift SmBeg when the range is that one shift.
  std::string RangeOperator();

 private:
  void LoadRange();
  bool IsOpenShift();
  void ReadConfigData();
  void CopyStationRows();
  void FillFromHostDataSets();
  void BuildSection(int number, const std::string& form, const std::string& html, std::string& text);
  TShiftRange Range();
  void ClearData() noexcept;

  std::optional<TempFileGuard> tempFile_;
  std::optional<TTrkList> trkList_;
  std::optional<TSiloList> siloList_;
  std::optional<TGsmList> gsmList_;
  std::optional<TGsmList> gsmList2_;
};

}  // namespace dz
