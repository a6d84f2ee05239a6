// The fields that name the range of a shift report: the shift numbers, the moment of
// printing, the begin and end of the range and the operators.
#pragma once

#include "reports/ReportFields.h"

namespace dz {

// The fields below, for the declarations of the sections that set them.
inline constexpr TFieldDecl kShiftHeader[] = {
    {"SmNum"}, {"Date"}, {"DateT"},   {"Beg"},      {"BegT"},      {"BegTime"},
    {"End"},   {"EndT"}, {"EndTime"}, {"Operator"}, {"Operator2"}, {"Operator3"},
};

class TCloseSmenaRep;
class TReportFrame;

// Sets SmNum, Date, DateT, Beg, BegT, BegTime, Operator, Operator2, Operator3 (one shift only),
// End, EndT and EndTime ("не закрыта" for the open shift) into the frame's renderings: dates
// with the same format in both.
void SetShiftFields(TCloseSmenaRep& report, TReportFrame& frame);
// The same into the form only.
void SetShiftFormFields(TCloseSmenaRep& report, TReportFrame& frame);

}  // namespace dz
