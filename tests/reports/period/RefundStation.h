// A small hand-built station for the refund reports: three closed shifts and an open one,
// refund cheque lines of two cash registers under five payment types (one of them cash by its
// class though not code 0), sales and a rounding remnant that are not refunds, and a host that
// knows the cash registers and the payment classes.
#pragma once

#include <string>

#include "support/TestStation.h"

namespace dz::test {

// Shifts 1 to 3 closed (2024-03-01 08:00 to 2024-03-02 20:00, twelve hours each); shift 4 open
// since 2024-03-02 20:00 (the default profile's current shift; now is 21:30).
inline constexpr const char* kRefundStationSql = R"(
INSERT INTO SmLog (SmNum, BegTime, EndTime, Operator) VALUES
  (1, '2024-03-01 08:00:00.000', '2024-03-01 20:00:00.000', 'Иванова'),
  (2, '2024-03-01 20:00:00.000', '2024-03-02 08:00:00.000', 'Петрова'),
  (3, '2024-03-02 08:00:00.000', '2024-03-02 20:00:00.000', 'Сидоров');
INSERT INTO BCheck (Data, Summa, Kolvo, Price, Client, VidOpl, TrkIndex, CheckNum, SmNum, GSM) VALUES
  ('2024-03-01 10:00:00.000', -1000000.00, -20000, 50.00, 1, 6, 0, 11, 1, 'ДТ'),
  ('2024-03-01 11:30:00.000', -1234.50, -25, 49.38, 1, 0, 1, 12, 1, 'АИ-92'),
  ('2024-03-02 09:15:00.000', -130.25, -2.5, 52.10, 1, 0, 1, 101, 3, 'АИ-92'),
  ('2024-03-02 10:40:00.000', -615.00, -10, 61.50, 1, 1, 0, 102, 3, 'АИ-95'),
  ('2024-03-02 11:00:00.000', 1000.00, 20, 50.00, 1, 0, 0, 103, 3, 'АИ-92'),
  ('2024-03-02 12:20:00.000', -50.23, -1.04, 48.30, 1, 0, 0, 104, 3, 'ДТ'),
  ('2024-03-02 13:05:00.000', -1234.56, -20.2, 61.12, 1, 6, 2, 105, 3, 'АИ-95'),
  ('2024-03-02 15:30:00.000', -77.70, -1.5, 51.80, 2, 0, 1, 201, 3, 'АИ-92'),
  ('2024-03-02 16:00:00.000', -0.0005, 0, 0, 1, 0, 1, 106, 3, 'АИ-92'),
  ('2024-03-02 17:45:00.000', -300.00, -4.88, 61.50, 1, 13, 1, 107, 3, 'АИ-95'),
  ('2024-03-02 20:45:00.000', -99.99, -1.95, 51.28, 1, 0, 3, 401, 4, 'АИ-92');
)";

// The default profile with the cash registers' numbers and the payment classes: row 6 (ЛНР)
// is cash by its class, row 13 (code 13) is not.
inline std::string RefundProfile(const char* kinds = "[0, 2, 2, 2, 4, 6, 0, 5, 8, 9, 10, 11, 12, 2]") {
  std::string profile = TestStation::DefaultProfile();
  const std::string extra = std::string(R"(
    "hpKKMModel": {"$indexed": {"1": "Штрих-М", "2": "Меркурий"}},
    "hpKKMNum": {"$indexed": {"1": "00112233", "2": "00445566"}},
    "hpKKMRegNum": {"$indexed": {"1": "0001234567", "2": "0007654321"}},
    "hpVidOplKinds": )") + kinds +
                            ",";
  const std::string anchor = "\"params\": {";
  profile.insert(profile.find(anchor) + anchor.size(), extra);
  return profile;
}

}  // namespace dz::test
