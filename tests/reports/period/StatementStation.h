// A small hand-built station of statement sales for the statement report tests: two
// contractors with fuellings (one with hostile names), one without, two grades, two statement
// payment types ("Ведомость +", code 4, row 4; "Ведомость-2", code 104, row 13), one
// cash sale and two sales on the period's bounds, which the period leaves out.
//
// Over the period 01.03.2024 00:00:00 .. 03.03.2024 00:00:00:
//   АвтоТранс (1), code 4:   08:00 АИ-95 10 l 500; 09:30 ДТ 20 l 1200; 12:15 АИ-95 15.5 l 775;
//                             02.03 07:45 АИ-95 5.25 l 263.03 (price 50.10);
//                 code 104:  02.03 11:00 ДТ 12 l 720;
//   O'Brien (2),   code 4:   02.03 10:00 ДТ 30 l 1800; 02.03 18:00 АИ-95 8.333 l 416.65.
#pragma once

#include <set>
#include <string>

#include "db/Schema.h"
#include "support/TestStation.h"

namespace dz::test {

// The hostile names, as the host passes them (UTF-8 in the host's JSON).
inline constexpr const char* kHostileContractor = R"(O'Brien \"Груз\" 100%)";
inline constexpr const char* kHostileCar = R"(С%3'С \"К\")";
inline constexpr const char* kHostileDriver = R"(O'Neil \"Тёма\" 50%)";

// Selections: the element of row 4 alone, and rows 4 and 13.
inline constexpr const char* kFirstStatement = "[0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0]";
inline constexpr const char* kBothStatements = "[0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1]";

// Every optional table and column of the schema: the statement reports need none of them.
inline std::set<std::string, std::less<>> AllOptionalParts() {
  std::set<std::string, std::less<>> parts;
  for (const std::string_view part : OptionalParts()) parts.emplace(part);
  return parts;
}

inline std::string StatementProfile() {
  std::string profile = TestStation::DefaultProfile();
  const auto replace = [&profile](const std::string& from, const std::string& to) {
    profile.replace(profile.find(from), from.size(), to);
  };
  replace("\"Топливная карта\"", "\"Ведомость-2\"");
  replace("11, 12, 13]", "11, 12, 104]");
  return profile;
}

inline void FillStatementStation(TestStation& station) {
  station.SetProfile(StatementProfile());
  station.Exec(R"(
    INSERT INTO VDContractor VALUES (1, 'АвтоТранс', 500, 999999999, 10000, 0),
      (2, 'O''Brien "Груз" 100%', 100, 700, 999999999, 999999999),
      (3, 'Пустой', 999999999, 999999999, 999999999, 999999999);
    INSERT INTO VDCar VALUES (1, 1, 'А001АА'), (2, 1, 'В002ВВ'), (3, 2, 'С%3''С "К"');
    INSERT INTO VDDriver VALUES (1, 1, 'Иванов'), (2, 1, 'Петров'), (3, 2, 'O''Neil "Тёма" 50%');
    INSERT INTO LogTran (Data, GSMName, Pokupatel, PListNum, GSMPrice, Liter, Summa, Plotn, VidOpl, IDCnt, IDCar, IDDrv)
    VALUES
      ('2024-03-01 00:00:00.000', 'АИ-95', 'А001АА', 'П-0', 50, 99, 4950, 0.75, 4, 1, 1, 1),
      ('2024-03-01 08:00:00.000', 'АИ-95', 'А001АА', 'П-1', 50, 10, 500, 0.75, 4, 1, 1, 1),
      ('2024-03-01 09:30:00.000', 'ДТ', 'В002ВВ', 'П-2', 60, 20, 1200, 0.84, 4, 1, 2, 2),
      ('2024-03-01 12:15:00.000', 'АИ-95', 'А001АА', 'П-3', 50, 15.5, 775, 0.75, 4, 1, 1, 2),
      ('2024-03-02 07:45:00.000', 'АИ-95', 'В002ВВ', 'П-4', 50.1, 5.25, 263.03, 0.75, 4, 1, 2, 1),
      ('2024-03-02 10:00:00.000', 'ДТ', 'С%3''С "К"', 'П-5', 60, 30, 1800, 0.84, 4, 2, 3, 3),
      ('2024-03-02 11:00:00.000', 'ДТ', 'В002ВВ', 'П-6', 60, 12, 720, 0.84, 104, 1, 2, 1),
      ('2024-03-02 13:00:00.000', 'АИ-95', 'А001АА', 'П-7', 50, 40, 2000, 0.75, 0, 1, 1, 1),
      ('2024-03-02 18:00:00.000', 'АИ-95', 'С%3''С "К"', 'П-8', 50, 8.333, 416.65, 0.75, 4, 2, 3, 3),
      ('2024-03-03 00:00:00.000', 'ДТ', 'В002ВВ', 'П-9', 60, 77, 4620, 0.84, 4, 1, 2, 2);)");
}

// vdLimits rules (with the table present): АвтоТранс day 450 (the smaller of two), week "no
// limit" (prints 0), month only for a car (ignored); O'Brien day "no limit", all 5000.
inline void FillStatementLimits(TestStation& station) {
  station.Exec(R"(
    INSERT INTO vdLimits VALUES (0, 1, NULL, NULL, 480), (0, 1, NULL, NULL, 450), (1, 1, NULL, NULL, 999999999),
      (2, 1, 1, NULL, 100), (0, 2, NULL, NULL, 999999999), (3, 2, NULL, NULL, 5000);)");
}

}  // namespace dz::test
