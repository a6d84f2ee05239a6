// The report builders the dispatcher calls, one function per builder, with the arguments of
// the report code table. Each returns its text rendering in `Text` and leaves its HTML
// rendering in LastHTMLReport.
#pragma once

#include <string>

#include "runtime/DateTime.h"
#include "runtime/Variant.h"

namespace dz {

// Fuel receipt (Prihod) or pump-out acts of operations FirstOp..LastOp.
void PrxExReport(int FirstOp, int LastOp, bool Prihod, std::string& Text);
// Shift receipt (Prihod) or pump-out journal of shifts FirstShift..LastShift.
void SmenaPrxReport(int FirstShift, int LastShift, bool Prihod, std::string& Text);
// The shift report of shifts SmBeg..SmEnd (-1: the open shift), through TCloseSmenaRep.
void CloseSmenaReport(int SmBeg, int SmEnd, const Variant& SectionSelection, int KKMNum, int TankPrecisionFlags,
                      const std::string& GoodsPath, bool OfficeMode, const Variant& ExtraArgument, int TankOrderMode,
                      std::string& Text);
void BonusReport(int FirstShift, const Variant& Selection, bool PrintEmptyTypes, int LastShift, bool HtmlGradeTotals,
                 bool HtmlSubTotals, std::string& Text);
void TrkHistoryReport(const std::string& TrkName, int StartRecNo, bool CurShift, TDateTime DateFrom, TDateTime DateTo,
                      std::string& Text);
void VdPeriodReport(const std::string& Begin, const std::string& End, const std::string& Shift,
                    const std::string& Operator, int Mode, const std::string& LastShift, const Variant& Selection,
                    const std::string& FormFile, const std::string& HtmlFile, std::string& Text);
void VdAgentReport(const std::string& Begin, const std::string& End, const std::string& Contractor,
                   const std::string& Shift, const std::string& Operator, const Variant& Selection, int Mode,
                   bool ByDriver, bool ByCar, bool DriverFirst, const std::string& LastShift, std::string& Text);
void VdMobilReport(const std::string& Begin, const std::string& End, const std::string& Contractor,
                   const std::string& Subject, bool ByDriver, const Variant& Selection, std::string& Text);
void BackCardReport(int FirstShift, int Closed, const std::string& Operator, TDateTime BegTime, TDateTime EndTime,
                    int LastShift, const std::string& FormFile, const std::string& HtmlFile, std::string& Text);
void AktVozvrOldReport(int Shift, const std::string& Operator, int Client, TDateTime BegTime, TDateTime EndTime,
                       int ClientMode, std::string& Text);
void AktVozvrReport(const Variant& Args, std::string& Text);
void BneReport(const std::string& Begin, const std::string& End, const std::string& Shift, const std::string& Operator,
               int Mode, const Variant& Selection, std::string& Text);
void CouponReport(const Variant& Selection, std::string& Text, TDateTime BDate, TDateTime EDate);
void CardReport(int FirstShift, int LastShift, const Variant& Selection, TDateTime BegTime, TDateTime EndTime,
                const std::string& CardMask, std::string& Text);
void DscCardsReport(int Mode, const std::string& CardNums, const std::string& AZSNames, std::string& Text);
void FinDailyReport(std::string& Html, const std::string& AZSNumbers, TDateTime DateFrom, TDateTime DateTo,
                    std::string& Text);

// The builders as the dispatcher reaches them: one entry per builder, initially the functions
// above. Tests put recorders in place to see the arguments each report code passes.
struct TReportBuilders {
  decltype(&dz::PrxExReport) PrxExReport = &dz::PrxExReport;
  decltype(&dz::SmenaPrxReport) SmenaPrxReport = &dz::SmenaPrxReport;
  decltype(&dz::CloseSmenaReport) CloseSmenaReport = &dz::CloseSmenaReport;
  decltype(&dz::BonusReport) BonusReport = &dz::BonusReport;
  decltype(&dz::TrkHistoryReport) TrkHistoryReport = &dz::TrkHistoryReport;
  decltype(&dz::VdPeriodReport) VdPeriodReport = &dz::VdPeriodReport;
  decltype(&dz::VdAgentReport) VdAgentReport = &dz::VdAgentReport;
  decltype(&dz::VdMobilReport) VdMobilReport = &dz::VdMobilReport;
  decltype(&dz::BackCardReport) BackCardReport = &dz::BackCardReport;
  decltype(&dz::AktVozvrOldReport) AktVozvrOldReport = &dz::AktVozvrOldReport;
  decltype(&dz::AktVozvrReport) AktVozvrReport = &dz::AktVozvrReport;
  decltype(&dz::BneReport) BneReport = &dz::BneReport;
  decltype(&dz::CouponReport) CouponReport = &dz::CouponReport;
  decltype(&dz::CardReport) CardReport = &dz::CardReport;
  decltype(&dz::DscCardsReport) DscCardsReport = &dz::DscCardsReport;
  decltype(&dz::FinDailyReport) FinDailyReport = &dz::FinDailyReport;
};

// The library-wide builder table (not synchronised: one request at a time).
TReportBuilders& ReportBuilders();

}  // namespace dz
