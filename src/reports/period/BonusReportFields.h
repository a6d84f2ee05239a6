// What the bonus and discount report sets.
#pragma once

#include "reports/ReportFields.h"
#include "runtime/Cp1251.h"

namespace dz {

// Each entry without a placement goes to both renderings. The Form-only names are the sub-kind and
// payment-type footer cells that BonusReport.cpp fills with SetFormText. VidOpl is Template-only
// because it is written only through SetHtmlText.
inline constexpr TFieldDecl kBonusFieldList[] = {
    {"ALitre"},
    {"AllAL"},
    {"AllAL2", TFieldIn::Form},
    {"AllL"},
    {"BegTime"},
    {"BLitre"},
    {"BMonA2", TFieldIn::Form},
    {"BMoney"},
    {"BMoneyA"},
    {"BonAL2", TFieldIn::Form},
    {"BonusAL"},
    {"BonusL"},
    {"BSumma"},
    {"EndTime"},
    {"GSM"},
    {"Litre"},
    {"Money"},
    {"MoneyA"},
    {"MoneyA2", TFieldIn::Form},
    {"Operator"},
    {"Operator2"},
    {"Operator3"},
    {"Opl", TFieldIn::Form},
    {"Opl2", TFieldIn::Form},
    {"por"},
    {"prc"},
    {"Price"},
    {"PriceB"},
    {"ProdAL"},
    {"ProdAL2", TFieldIn::Form},
    {"Prodano"},
    {"SmNum"},
    {"SubOpl"},
    {"Summa"},
    {"VidOpl", TFieldIn::Template},
};

// No Header is set here, unlike the contract sales report.
inline constexpr TReportFields kBonusFields{.Title = "Bonuses and discounts by payment type and grade",
                                            .Form = "Bonus.frm",
                                            .Template = "Отчет по бонусам и скидкам.html"_cp,
                                            .Fields = kBonusFieldList};

}  // namespace dz
