// The sections of the shift report and what each one needs.
//
// A section builder renders its text form into the report's temporary file, appends its HTML
// to the report's HtmlResult and returns its text; the form name is the section's default
// when empty. A failure leaves the builder as an exception: the report turns it into the
// section's error line.
#pragma once

#include <string>
#include <string_view>

namespace dz {

class TCloseSmenaRep;
class TReportFrame;
struct TReportLayout;
struct TReportFields;

using TShiftSectionBuilder = void (*)(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                                      std::string& sectionText);

struct TShiftSection {
  std::string_view Name;
  std::string_view ErrorPrefix{};  // none: a section the host builds
  TShiftSectionBuilder Build;      // null: not available in this version
  bool HostBuilt = false;          // its failures end the run instead of leaving an error line
  bool NeedsTrkList = false;
  bool NeedsSiloList = false;
  bool NeedsGsmList = false;
  bool NeedsGsmList2 = false;
};

// Section `number`, 0..15.
const TShiftSection& ShiftSection(int number);

// The section builders.
void HeaderSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                   std::string& sectionText);
void FooterSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                   std::string& sectionText);
void TrkSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                std::string& sectionText);
void SiloSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                 std::string& sectionText);
void FinSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                std::string& sectionText);
void ReceiptSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                    std::string& sectionText);
void PumpOutSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                    std::string& sectionText);
void MovementSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                     std::string& sectionText);
void NonCashSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                    std::string& sectionText);
void NonStdFinSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                      std::string& sectionText);
void KassaSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                  std::string& sectionText);
void StockSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                  std::string& sectionText);
void GoodsReceiptSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                         std::string& sectionText);
void GoodsFinSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                     std::string& sectionText);
void BackCardSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                     std::string& sectionText);
void StatementSection(TCloseSmenaRep& report, const std::string& formName, const std::string& htmlName,
                      std::string& sectionText);

// The form of a section: `formName`, its default form when empty, and a bare file name taken
// from the report form directory.
std::string SectionFormPath(const std::string& formName, std::string_view defaultForm);

// The layout of a section: its form (SectionFormPath, `fields.Form` by default), the template
// as given, and the fields it sets.
TReportLayout SectionLayout(const std::string& formName, const TReportFields& fields, const std::string& htmlName);

// Ends a section's renderings: its text into `sectionText`, its HTML appended to the report's.
void FinishSection(TReportFrame& frame, TCloseSmenaRep& report, std::string& sectionText);

}  // namespace dz
