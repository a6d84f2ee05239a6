// The shift receipt and pump-out journals: every operation of a shift range is one column of a
// text table, grouped under its tank, printed in blocks of four columns. Text only: the HTML
// rendering of the request stays as the dispatcher left it.
#include <array>
#include <string>
#include <string_view>

#include "db/StoredValues.h"
#include "db/XMDataModule.h"
#include "host/HostParams.h"
#include "host/LibraryState.h"
#include "host/ReportSettings.h"
#include "platform/UserFeedback.h"
#include "reports/DataSetScope.h"
#include "reports/ReportBuilders.h"
#include "reports/ReportFrame.h"
#include "reports/ShiftLog.h"
#include "reports/period/SmenaPrxReportFields.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"
#include "templates/TemplateDirectories.h"

namespace dz {
namespace {

constexpr std::uint8_t kPageLength = 60;
constexpr std::size_t kLineCount = 26;
// Line 0 grows by 9 characters per operation: longer than this, the block holds four.
constexpr std::size_t kFullBlockWidth = 28;
// Equals no tank name, so the first operation always starts a tank.
constexpr std::string_view kNoTank = "djnsck";
constexpr std::string_view kEmptyCell = "        |";
constexpr std::string_view kDateTimeFormat = "dd.mm.yyyy hh:nn";

// The form field printed from each line of a block.
constexpr std::array<std::string_view, kLineCount> kLineFields = {
    "Line", "GSMNam", "Number", "CarMsT", "BegTim", "EndTim", "LvlBef", "LvlAft", "Fact1",
    "Ves",  "Dopusk", "DeltaP", "DeltaM", "UdVes",  "Temper", "Itogo",  "Empthy", "Delta",
    "FIO",  "CarMsL", "CFVKg",  "CFDen",  "CFTmp",  "CFVol",  "",       "",
};

struct TShiftRange {
  TDateTime Begin = 0;
  TDateTime End = 0;
};

// The optional truck measurements of the station's Prx.
struct TTruckColumns {
  TField* Volume = nullptr;
  TField* Density = nullptr;
  TField* Temperature = nullptr;
};

// The lines of the table being assembled and the state of the tank whose columns it holds.
class TPrxTable {
 public:
  explicit TPrxTable(TReportFrame& frame) : frame_(frame) {}

  void AddOperation(TQuery& query, const TTruckColumns& truck) {
    StartColumn(query.FieldByName("SiloName").AsString());
    const double udVes = query.FieldByName("UdVes").AsFloat();
    const double carVolTtn = query.FieldByName("CarVolTtn").AsFloat();
    const double fact1 = query.FieldByName("Fact1").AsFloat();
    const double factMass = fact1 * query.FieldByName("FactPlotn").AsFloat();
    const double delta = query.FieldByName("Delta").AsFloat();

    lines_[0] += "--------+";
    lines_[1] = headerPrefix_ + pad1_ +
                Format("%8s", {query.FieldByName("SiloName").AsString() + "(" +
                               query.FieldByName("GSMName").AsString() + ")"}) +
                pad2_ + "|";
    // Right-aligned like every other cell, so that a tenth operation keeps the table's columns.
    lines_[2] += Format("%8d|", {number_});
    Number(3, ".1f|", carVolTtn * udVes);
    Number(19, ".1f|", carVolTtn);
    lines_[4] += FormatDateTime("   hh:nn", query.FieldByName("BegTime").AsDateTime()) + "|";
    lines_[5] += FormatDateTime("   hh:nn", query.FieldByName("EndTime").AsDateTime()) + "|";
    Number(6, ".1f|", query.FieldByName("SiloLevelBefore").AsFloat());
    Number(7, ".1f|", query.FieldByName("SiloLevelAfter").AsFloat());
    Number(8, ".1f|", fact1);
    Number(9, ".1f|", factMass);
    Number(10, ".2f|", query.FieldByName("Dopusk").AsFloat());
    Number(17, ".0f|", delta * udVes);
    if (delta > 0)
      Number(11, ".0f|", delta * udVes);
    else
      lines_[11] += kEmptyCell;
    if (delta < 0)
      Number(12, ".0f|", -delta * udVes);
    else
      lines_[12] += kEmptyCell;
    Number(13, ".4f|", udVes);
    Number(14, ".0f|", query.FieldByName("Temper").AsFloat());
    tankMass_ += factMass;
    lines_[15] = totalPrefix_ + pad1_ + pad2_ + Format("%8.0f|", {tankMass_});
    lines_[16] += kEmptyCell;
    lines_[18] += Format("%8s|", {query.FieldByName("Prim").AsString()});
    if (truck.Volume) Number(23, ".1f|", truck.Volume->AsFloat());
    if (truck.Volume && truck.Density) Number(20, ".1f|", truck.Volume->AsFloat() * truck.Density->AsFloat());
    if (truck.Density) Number(21, ".1f|", truck.Density->AsFloat());
    if (truck.Temperature) Number(22, ".1f|", truck.Temperature->AsFloat());
  }

  bool BlockFull() const { return lines_[0].size() > kFullBlockWidth; }

  // Prints the lines as one detail block and starts the next block empty.
  void PrintBlock() {
    for (std::size_t i = 0; i < kLineCount; ++i)
      if (!kLineFields[i].empty()) frame_.SetFormText(kLineFields[i], lines_[i]);
    frame_.AddFormRow();
    for (std::string& line : lines_) line.clear();
    pad1_.clear();
    pad2_.clear();
    // A tank that goes on in the next block is headed and totalled over its cells there only.
    headerPrefix_.clear();
    totalPrefix_.clear();
  }

 private:
  // Continues the current tank (the header pads grow so that it stays centred over the tank's
  // cells) or starts a new one after the cells already on the lines.
  void StartColumn(const std::string& tank) {
    if (tank == tank_) {
      if (!lines_[0].empty()) {
        pad1_ += "    ";
        pad2_ += "     ";
      }
      ++number_;
      return;
    }
    tank_ = tank;
    pad1_.clear();
    pad2_.clear();
    number_ = 1;
    tankMass_ = 0;
    headerPrefix_ = lines_[1];
    totalPrefix_ = lines_[15];
  }

  void Number(std::size_t line, std::string_view suffix, double value) {
    lines_[line] += Format(std::string("%8") + std::string(suffix), {value});
  }

  TReportFrame& frame_;
  std::array<std::string, kLineCount> lines_;
  std::string tank_{kNoTank};
  std::string pad1_;
  std::string pad2_;
  std::string headerPrefix_;
  std::string totalPrefix_;
  int number_ = 0;
  double tankMass_ = 0;
};

// The open shift as the host describes it; its operations run up to the present moment.
TShiftRange OpenShiftHeader(TReportFrame& frame) {
  frame.SetFormText("SmNum", Format("%3.0d", {ReadHostParam(hpCurSmNum).AsInteger()}));
  frame.SetFormText("Operator", ReadHostParam(hpOperator).AsString());
  const TDateTime begin = ReadHostParam(hpCurSmBegTime).AsDateTime();
  frame.SetFormText("BegTime", FormatDateTime(kDateTimeFormat, begin));
  frame.SetFormText("Operator2", ReadHostParam(hpOperator2).AsString());
  frame.SetFormText("Operator3", ReadHostParam(hpOperator3).AsString());
  return {begin, Now()};
}

// The closed shifts first..last from SmLog; a shift of the two that the log lacks fails.
void ClosedShiftsHeader(TReportFrame& frame, int first, int last, TShiftRange& range) {
  TTable& smLog = XMData->SmLogTable;
  smLog.Open();
  RequireRangeInLog(smLog, first, last);
  const TShiftRangeHeading heading = ReadShiftRangeHeading(smLog, first, last);

  frame.SetFormText("SmNum", first != last ? IntToStr(first) + " - " + IntToStr(last) : IntToStr(first));
  frame.SetFormText("Operator", heading.Operators[0]);
  frame.SetFormText("Operator2", heading.Operators[1]);
  frame.SetFormText("Operator3", heading.Operators[2]);
  range.Begin = *heading.Begin;
  range.End = *heading.End;
  frame.SetFormText("BegTime", FormatDateTime(kDateTimeFormat, range.Begin));
  frame.SetFormText("EndTime", FormatDateTime(kDateTimeFormat, range.End));
}

TTruckColumns TruckColumns(TQuery& query) {
  return {query.FindField("CarVolFact"), query.FindField("CarUdVesFact"), query.FindField("CarTemperFact")};
}

}  // namespace

void SmenaPrxReport(int FirstShift, int LastShift, bool Prihod, std::string& Text) {
  TDataSetScope scope{&XMData->SmLogTable, &XMData->SmenaPrxQuery};
  const WaitCursor waitCursor;
  TReportLayout layout;
  const TReportFields& fields = Prihod ? kSmenaPrxFields : kSmenaRsxFields;
  layout.FormFile = TextFormPath(fields.Form);
  layout.Fields = &fields;
  layout.PageLength = kPageLength;
  layout.Renderings = TRenderings::TextOnly;
  TReportFrame frame(layout);
  frame.SetCommonFields();

  TShiftRange range;
  if (FirstShift == -1 || LastShift == -1) {
    range = OpenShiftHeader(frame);
  } else {
    ClosedShiftsHeader(frame, FirstShift, LastShift, range);
  }

  TQuery& query = XMData->SmenaPrxQuery;
  query.ParamByName("Time1").SetAsDateTime(range.Begin);
  query.ParamByName("Time2").SetAsDateTime(range.End);
  query.ParamByName("Prihod").SetAsBoolean(Prihod);
  scope.Open(query);
  RequireSchemaColumns(query, "Prx");
  const TTruckColumns truck = TruckColumns(query);

  TPrxTable table(frame);
  bool any = false;
  for (query.First(); !query.Eof();) {
    table.AddOperation(query, truck);
    any = true;
    query.Next();
    if (table.BlockFull() || query.Eof()) table.PrintBlock();
  }
  if (!any) frame.SetFormText("Postuplen", Prihod ? "Поступлений топлива не было."_cp : "Откачек топлива не было."_cp);
  frame.Finish(Text);
}

}  // namespace dz
