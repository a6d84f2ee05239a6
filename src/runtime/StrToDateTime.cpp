// StrToDateTime and its relatives: Delphi's date and time scanners. A date is two or three
// numbers in the order of ShortDateFormat separated by DateSeparator; a time is
// h[:n[:s[.z]]] with TimeSeparator and an optional AM/PM before or after it.
#include "runtime/DateTime.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/Exceptions.h"
#include "runtime/StrUtils.h"

namespace dz {
namespace {

enum class DateOrder { MDY, DMY, YMD };

// The first of d, m, y (or e) in the short date format decides the order; quoted text is
// skipped. Month-day-year when there is none.
DateOrder GetDateOrder(std::string_view format) {
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '\'' || c == '"') {
      const std::size_t close = format.find(c, i + 1);
      if (close == std::string_view::npos) break;
      i = close;
      continue;
    }
    switch (c) {
      case 'd':
      case 'D':
        return DateOrder::DMY;
      case 'm':
      case 'M':
        return DateOrder::MDY;
      case 'y':
      case 'Y':
      case 'e':
      case 'E':
        return DateOrder::YMD;
      default:
        break;
    }
  }
  return DateOrder::MDY;
}

// Larger numbers are never valid in a date or a time.
constexpr int kNumberCeiling = 100000;

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }

  void SkipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }

  // An unsigned decimal number after optional blanks; `digits` counts leading zeros too. The
  // whole run of digits is read (a long one saturates and then fails validation), so that
  // "05.03.10000" is not taken for the year 1000 followed by a time "0".
  bool ScanNumber(int& number, int& digits) {
    SkipBlanks();
    std::size_t i = pos_;
    int value = 0;
    while (i < text_.size() && text_[i] >= '0' && text_[i] <= '9') {
      if (value < kNumberCeiling) value = value * 10 + (text_[i] - '0');
      ++i;
    }
    if (i == pos_) return false;
    digits = static_cast<int>(i - pos_);
    number = value;
    pos_ = i;
    return true;
  }

  bool ScanNumber(int& number) {
    int digits = 0;
    return ScanNumber(number, digits);
  }

  // `c` after optional blanks (a blank separator is any run of blanks).
  bool ScanChar(char c) {
    const std::size_t before = pos_;
    SkipBlanks();
    if (c == ' ') return pos_ > before;
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  // `symbol` (not empty) after optional blanks, without regard to case.
  bool ScanString(std::string_view symbol) {
    if (symbol.empty()) return false;
    SkipBlanks();
    if (text_.size() - pos_ < symbol.size() || !AnsiSameText(text_.substr(pos_, symbol.size()), symbol)) return false;
    pos_ += symbol.size();
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

int CurrentYear() { return DecodeDate(Now()).year; }

// A year written with one or two digits lies in the window of TwoDigitYearCenturyWindow years
// ending with the current year; a zero window means the current century.
int ExpandTwoDigitYear(int year, int window) {
  const int centuryBase = CurrentYear() - window;
  year += centuryBase / 100 * 100;
  if (window > 0 && year < centuryBase) year += 100;
  return year;
}

bool ScanDate(Scanner& scanner, const TFormatSettings& settings, TDateTime& date) {
  const DateOrder order = GetDateOrder(settings.ShortDateFormat);
  const char separator = settings.DateSeparator;
  int n1 = 0, n2 = 0, n3 = 0, l1 = 0, l2 = 0, l3 = 0;
  if (!scanner.ScanNumber(n1, l1) || !scanner.ScanChar(separator) || !scanner.ScanNumber(n2, l2)) return false;
  int year = 0, month = 0, day = 0;
  if (scanner.ScanChar(separator)) {
    if (!scanner.ScanNumber(n3, l3)) return false;
    int yearDigits = 0;
    switch (order) {
      case DateOrder::MDY:
        year = n3, yearDigits = l3, month = n1, day = n2;
        break;
      case DateOrder::DMY:
        year = n3, yearDigits = l3, month = n2, day = n1;
        break;
      case DateOrder::YMD:
        year = n1, yearDigits = l1, month = n2, day = n3;
        break;
    }
    if (yearDigits <= 2) year = ExpandTwoDigitYear(year, settings.TwoDigitYearCenturyWindow);
  } else {
    // Without a year the two numbers keep the order they have in the format.
    year = CurrentYear();
    if (order == DateOrder::DMY)
      day = n1, month = n2;
    else
      month = n1, day = n2;
  }
  scanner.ScanChar(separator);  // a trailing separator is allowed
  scanner.SkipBlanks();
  return TryEncodeDate(year, month, day, date);
}

// Base hour of an AM (0) or PM (12) marker at the scanner, or -1 when there is none.
int ScanAmPm(Scanner& scanner, const TFormatSettings& settings) {
  if (scanner.ScanString(settings.TimeAMString) || scanner.ScanString("AM")) return 0;
  if (scanner.ScanString(settings.TimePMString) || scanner.ScanString("PM")) return 12;
  return -1;
}

bool ScanTime(Scanner& scanner, const TFormatSettings& settings, TDateTime& time) {
  int baseHour = ScanAmPm(scanner, settings);
  if (baseHour >= 0) scanner.SkipBlanks();
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  if (!scanner.ScanNumber(hour)) return false;
  if (scanner.ScanChar(settings.TimeSeparator)) {
    if (!scanner.ScanNumber(minute)) return false;
    if (scanner.ScanChar(settings.TimeSeparator)) {
      if (!scanner.ScanNumber(second)) return false;
      if (scanner.ScanChar(settings.DecimalSeparator) || scanner.ScanChar('.'))
        if (!scanner.ScanNumber(millisecond)) return false;
    }
  }
  if (baseHour < 0) baseHour = ScanAmPm(scanner, settings);
  if (baseHour >= 0) {
    if (hour == 0 || hour > 12) return false;
    if (hour == 12) hour = 0;
    hour += baseHour;
  }
  scanner.SkipBlanks();
  return TryEncodeTime(hour, minute, second, millisecond, time);
}

[[noreturn]] void RaiseNotValid(std::string_view text, std::string_view what) {
  std::string message;
  message.reserve(text.size() + what.size() + 20);
  message.append("'").append(text).append("' is not a valid ").append(what);
  throw EConvertError(std::move(message));
}

}  // namespace

bool TryStrToDate(std::string_view text, TDateTime& result, const TFormatSettings& settings) {
  Scanner scanner(text);
  TDateTime date = 0;
  if (!ScanDate(scanner, settings, date) || !scanner.AtEnd()) return false;
  result = date;
  return true;
}

bool TryStrToTime(std::string_view text, TDateTime& result, const TFormatSettings& settings) {
  Scanner scanner(text);
  TDateTime time = 0;
  if (!ScanTime(scanner, settings, time) || !scanner.AtEnd()) return false;
  result = time;
  return true;
}

bool TryStrToDateTime(std::string_view text, TDateTime& result, const TFormatSettings& settings) {
  Scanner scanner(text);
  TDateTime date = 0;
  TDateTime time = 0;
  if (ScanDate(scanner, settings, date) &&
      (scanner.AtEnd() || (ScanTime(scanner, settings, time) && scanner.AtEnd()))) {
    result = date < 0 ? date - time : date + time;
    return true;
  }
  return TryStrToTime(text, result, settings);
}

TDateTime StrToDateTime(std::string_view text, const TFormatSettings& settings) {
  TDateTime result = 0;
  if (!TryStrToDateTime(text, result, settings)) RaiseNotValid(text, "date and time");
  return result;
}

TDateTime StrToDateTime(std::string_view text) { return StrToDateTime(text, SystemFormatSettings()); }

TDateTime StrToDate(std::string_view text, const TFormatSettings& settings) {
  TDateTime result = 0;
  if (!TryStrToDate(text, result, settings)) RaiseNotValid(text, "date");
  return result;
}

TDateTime StrToDate(std::string_view text) { return StrToDate(text, SystemFormatSettings()); }

TDateTime StrToTime(std::string_view text, const TFormatSettings& settings) {
  TDateTime result = 0;
  if (!TryStrToTime(text, result, settings)) RaiseNotValid(text, "time");
  return result;
}

TDateTime StrToTime(std::string_view text) { return StrToTime(text, SystemFormatSettings()); }

}  // namespace dz
