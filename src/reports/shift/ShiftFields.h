// The fields that name the range of a shift report: the shift numbers, the moment of
// printing, the begin and end of the range and the operators.
#pragma once

namespace dz {

class TCloseSmenaRep;
class TRepGen;
class THTML_Jet;

// Sets SmNum, Date, DateT, Beg, BegT, BegTime, Operator, Operator2, Operator3 (one shift only),
// End, EndT and EndTime ("не закрыта" for the open shift) into each engine given (either may
// be null): text as formatted text, HTML as dates with the same formats.
void SetShiftFields(TCloseSmenaRep& report, TRepGen* text, THTML_Jet* html);

}  // namespace dz
