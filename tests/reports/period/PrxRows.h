// Rows of the station table Prx for the receipt and pump-out report tests, written as SQL for
// stations with or without the optional truck columns.
#pragma once

#include <string>

namespace dz::test {

struct PrxRow {
  int OpNum = 0;
  int SmNum = 0;
  const char* BegTime = "";  // "YYYY-MM-DD HH:MM"; the operation lasts 40 minutes
  const char* EndTime = "";
  const char* Tank = "";
  const char* Grade = "";
  bool Prihod = true;
  double CarVolTtn = 0;
  double UdVes = 0;
  double Fact1 = 0;
  double FactPlotn = 0;
  double Delta = 0;
  double Temper = 15;
  const char* CarName = "А001АА";
  const char* Prim = "Водитель";
};

// The INSERT of `row`; `truckColumns` adds CarName and the truck measurements.
inline std::string PrxInsert(const PrxRow& row, bool truckColumns) {
  const auto number = [](double v) { return std::to_string(v); };
  const auto text = [](const char* v) { return "'" + std::string(v) + "'"; };
  std::string columns =
      "OpNum, SmNum, BegTime, EndTime, Operator, SiloName, GSMName, Prim, Prihod, CarVolTtn, Fact1, FactPlotn, "
      "UdVes, Temper, Delta, Dopusk, SiloLevelBefore, SiloLevelAfter";
  std::string values = std::to_string(row.OpNum) + ", " + std::to_string(row.SmNum) + ", " + text(row.BegTime) + ", " +
                       text(row.EndTime) + ", 'Иванова', " + text(row.Tank) + ", " + text(row.Grade) + ", " +
                       text(row.Prim) + ", " + (row.Prihod ? "1" : "0") + ", " + number(row.CarVolTtn) + ", " +
                       number(row.Fact1) + ", " + number(row.FactPlotn) + ", " + number(row.UdVes) + ", " +
                       number(row.Temper) + ", " + number(row.Delta) + ", " + number(row.CarVolTtn * 0.0065) + ", " +
                       number(800 + row.OpNum * 10) + ", " + number(1500 + row.OpNum * 10);
  if (truckColumns) {
    columns += ", CarName, CarVolFact, CarUdVesFact, CarTemperFact";
    values += ", " + text(row.CarName) + ", " + number(row.CarVolTtn + 5) + ", " + number(row.UdVes + 0.001) + ", " +
              number(row.Temper + 1);
  }
  return "INSERT INTO Prx (" + columns + ") VALUES (" + values + ");\n";
}

}  // namespace dz::test
