// What the statements of one car and of one driver set.
#pragma once

#include "reports/ReportFields.h"
#include "runtime/Cp1251.h"

namespace dz {

// One list serves both statements. A car statement fills AutoMobil and Auto, and a driver
// statement fills DriverName instead. Itogo and LiterA are text form only, and Auto is HTML only.
inline constexpr TFieldDecl kMobilFieldList[] = {
    {"Auto", TFieldIn::Template},
    {"AutoMobil", TFieldIn::Form},
    {"Date"},
    {"Date1"},
    {"Date2"},
    {"Driver"},
    {"DriverName"},
    {"GSM"},
    {"Itogo", TFieldIn::Form},
    {"List"},
    {"Liter"},
    {"LiterA", TFieldIn::Form},
    {"Num"},
    {"Number"},
    {"Organization"},
    {"Summa"},
    {"VidOpl"},
    {"Time"},
};

// The car statement and the driver statement share vdMobil.frm, this field list and kPeriodHeader.
// Only the title and the HTML template tell them apart.
inline constexpr TReportFields kVdCarFields{.Title = "Statement of one car",
                                            .Form = "vdMobil.frm",
                                            .Template = "Ведомость по автомобилю.html"_cp,
                                            .Fields = kMobilFieldList,
                                            .Header = kPeriodHeader};
inline constexpr TReportFields kVdDriverFields{.Title = "Statement of one driver",
                                               .Form = "vdMobil.frm",
                                               .Template = "Ведомость по водителю.html"_cp,
                                               .Fields = kMobilFieldList,
                                               .Header = kPeriodHeader};

}  // namespace dz
