// Sections 5 and 12 of the shift report, "Поступление НП" and "Откачка НП": one row per
// delivery (or pump-out) record of the range with its volume, density and mass by the waybill
// and as measured. When the station records the tank truck (a CarName column), the records are
// read ordered by truck and grade and every truck and grade closes with a subtotal row.
#include <string>

#include "db/StoredValues.h"
#include "db/XMDataModule.h"
#include "host/LibraryState.h"
#include "reports/DataSetScope.h"
#include "reports/ReportFrame.h"
#include "reports/shift/CloseSmenaRep.h"
#include "reports/shift/ModelRows.h"
#include "reports/shift/ReceiptSectionFields.h"
#include "reports/shift/ShiftSections.h"
#include "runtime/Cp1251.h"
#include "runtime/Format.h"

namespace dz {
namespace {

struct TPrxSums {
  double Vol = 0, VolF = 0, Mass = 0, MassF = 0, CFVol = 0, CFVKg = 0;

  TPrxSums& operator+=(const TPrxSums& other) {
    Vol += other.Vol;
    VolF += other.VolF;
    Mass += other.Mass;
    MassF += other.MassF;
    CFVol += other.CFVol;
    CFVKg += other.CFVKg;
    return *this;
  }
};

class TPrxSection {
 public:
  TPrxSection(TReportFrame& frame, TDataSet& records)
      : frame_(frame),
        records_(records),
        carName_(records, "CarName"),
        gsmName_(records, "GSMName"),
        carVol_(records, "CarVolFact"),
        carDen_(records, "CarUdVesFact"),
        carTemper_(records, "CarTemperFact") {}

  void Build() {
    const bool grouped = carName_.Exists();
    records_.First();
    Remember();
    while (!records_.Eof()) {
      InContext("ДобавлениеСтроки"_cp, [&] { AddRecord(); });
      records_.Next();
      if (grouped) InContext("ПодсчетИтогов"_cp, [&] { Subtotal(); });
    }
    // Without trucks there are no subtotals: the rows reach the totals directly.
    if (!grouped) totals_ += group_;
    Totals();
  }

 private:
  void AddRecord() {
    const TColumn vol(records_, "CarVolTTN"), volF(records_, "Fact1"), den(records_, "UdVes"),
        denF(records_, "FactPlotn");
    const TDateTime time = records_.FieldByName("BegTime").AsDateTime();
    const std::string silo = records_.FieldByName("SiloName").AsString();
    frame_.SetFormText("SiloName", silo);
    frame_.SetHtmlText("S", silo);
    frame_.SetNoBrText("Gsm", gsmName_.Text());
    frame_.SetDate("PrD", "dd.mm.yyyy", "dd.mm.yyyy", time);
    frame_.SetDate("PrT", "hh:nn:ss", "hh:nn:ss", time);
    frame_.SetFormText("PrDT", records_.FieldByName("BegTime").AsString());
    frame_.SetHtmlDate("PrDT", "dd.mm.yyyy hh:nn:ss", time);
    frame_.SetText("PrName", records_.FieldByName("Prim").AsString());
    const int opNum = TColumn(records_, "OpNum").Int();
    frame_.SetFormText("NDoc", Format("%5.d", {opNum}));
    frame_.SetHtmlInt("NDoc", opNum);

    TPrxSums row;
    row.Vol = vol.Float();
    row.VolF = volF.Float();
    row.Mass = vol.Float() * den.Float();
    row.MassF = volF.Float() * denF.Float();
    frame_.SetNum("Vol", "%7.2f", "%.2n", row.Vol);
    frame_.SetNum("VolF", "%7.2f", "%.2n", row.VolF);
    frame_.SetNum("Den", "%7.2f", "%.2n", den.Float());
    frame_.SetNum("DenF", "%7.2f", "%.2n", denF.Float());
    frame_.SetNum("Mass", "%7.2f", "%.2n", row.Mass);
    frame_.SetNum("MassF", "%7.2f", "%.2n", row.MassF);
    frame_.SetNum("T", "%5.2f", "%.2n", TColumn(records_, "Temper").Float());
    frame_.SetNum("Delta", "%5.2f", "%.2n", TColumn(records_, "Delta").Float());
    if (carVol_.Exists()) {
      row.CFVol = carVol_.Float();
      frame_.SetNum("CFVol", "%8.2f", "%.2n", row.CFVol);
    }
    if (carDen_.Exists()) frame_.SetNum("CFDen", "%8.2f", "%.2n", carDen_.Float());
    if (carTemper_.Exists()) frame_.SetNum("CFTmp", "%8.2f", "%.2n", carTemper_.Float());
    if (carVol_.Exists() && carDen_.Exists()) {
      row.CFVKg = carVol_.Float() * carDen_.Float();
      frame_.SetNum("CFVKg", "%8.2f", "%.2n", row.CFVKg);
    }
    if (carName_.Exists()) frame_.SetText("CarName", carName_.Text());
    frame_.AddRowAndClearForm();
    group_ += row;
  }

  // Closes the truck and grade group when the next record starts another one, or none is left.
  void Subtotal() {
    if (!records_.Eof() && carName_.Text() == car_ && gsmName_.Text() == gsm_) return;
    frame_.SetNum("Vol", "%7.2f", "%.2n", group_.Vol);
    frame_.SetNum("VolF", "%7.2f", "%.2n", group_.VolF);
    frame_.SetNum("Mass", "%7.2f", "%.2n", group_.Mass);
    frame_.SetNum("MassF", "%7.2f", "%.2n", group_.MassF);
    if (carVol_.Exists()) frame_.SetNum("CFVol", "%8.2f", "%.2n", group_.CFVol);
    if (carVol_.Exists() && carDen_.Exists()) frame_.SetNum("CFVKg", "%8.2f", "%.2n", group_.CFVKg);
    frame_.SetText("Gsm", "Итого:"_cp);
    frame_.AddRowAndClearForm();
    totals_ += group_;
    group_ = {};
    if (!records_.Eof()) Remember();
  }

  void Totals() {
    frame_.SetTotal("iVol", "%7.2f", "%.2n", totals_.Vol);
    frame_.SetTotal("iVolF", "%7.2f", "%.2n", totals_.VolF);
    frame_.SetTotal("iMass", "%7.2f", "%.2n", totals_.Mass);
    frame_.SetTotal("iMassF", "%7.2f", "%.2n", totals_.MassF);
    if (carVol_.Exists()) frame_.SetTotal("iCFVol", "%8.2f", "%.2n", totals_.CFVol);
    if (carVol_.Exists() && carDen_.Exists()) frame_.SetTotal("iCFVKg", "%8.2f", "%.2n", totals_.CFVKg);
  }

  void Remember() {
    if (records_.Eof()) return;
    car_ = carName_.Text();
    gsm_ = gsmName_.Text();
  }

  TReportFrame& frame_;
  TDataSet& records_;
  TColumn carName_, gsmName_, carVol_, carDen_, carTemper_;
  std::string car_, gsm_;
  TPrxSums group_, totals_;
};

void PrxSection(TCloseSmenaRep& report, bool prihod, const std::string& formName, const std::string& htmlName,
                std::string& sectionText) {
  TReportFrame frame(SectionLayout(formName, prihod ? kReceiptSectionFields : kPumpOutSectionFields, htmlName),
                     report.TempFile());
  TDataSetScope scope{&XMData->PrxTable, &XMData->qrPrx};
  TDataSet* records = &scope.Open(XMData->PrxTable);
  if (records->FindField("CarName") != nullptr) {
    XMData->PrxTable.Close();
    records = &scope.Open(XMData->qrPrx);
    RequireSchemaColumns(*records, "Prx");
  }
  records->SetFilter(std::string(prihod ? "Prihod = True" : "Prihod = False") +
                     " and SmNum >= " + IntToStr(report.Data.SmBeg) + " and SmNum <= " + IntToStr(report.Data.SmEnd));
  records->SetFiltered(true);
  TPrxSection(frame, *records).Build();
  records->SetFiltered(false);
  frame.EndHtmlTable();
  FinishSection(frame, report, sectionText);
}

}  // namespace

void ReceiptSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                    std::string& sectionText) {
  PrxSection(report, true, formName, htmlName, sectionText);
}

void PumpOutSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                    std::string& sectionText) {
  PrxSection(report, false, formName, htmlName, sectionText);
}

}  // namespace dz
