#include "runtime/ReadFormattedDateTime.h"

#include <cctype>

namespace dz {
namespace {

// Reads `count` digits (at least one, at most `count` when `exact` is false) at text[pos].
bool ReadNumber(std::string_view text, std::size_t& pos, std::size_t count, bool exact, int& value) {
  value = 0;
  std::size_t digits = 0;
  while (digits < count && pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos++] - '0');
    ++digits;
  }
  return exact ? digits == count : digits > 0;
}

}  // namespace

bool TryReadFormattedDateTime(std::string_view text, std::string_view format, const TFormatSettings& settings,
                              TDateTime& result) {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0, msec = 0;
  std::size_t pos = 0, i = 0;
  bool afterHour = false;
  while (i < format.size()) {
    const char f = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
    std::size_t run = 1;
    while (i + run < format.size() && std::tolower(static_cast<unsigned char>(format[i + run])) == f) ++run;
    const bool two = run >= 2;
    bool ok = true;
    switch (f) {
      case 'd':
        ok = run <= 2 && ReadNumber(text, pos, 2, two, day);
        break;
      case 'm':
        ok = run <= 2 && ReadNumber(text, pos, 2, two, afterHour ? minute : month);
        afterHour = false;
        break;
      case 'y':
        ok = ReadNumber(text, pos, run >= 3 ? 4 : 2, true, year);
        if (run < 3) year += 2000;
        break;
      case 'h':
        ok = run <= 2 && ReadNumber(text, pos, 2, two, hour);
        break;
      case 'n':
        ok = run <= 2 && ReadNumber(text, pos, 2, two, minute);
        break;
      case 's':
        ok = run <= 2 && ReadNumber(text, pos, 2, two, second);
        break;
      case 'z':
        ok = ReadNumber(text, pos, 3, run >= 3, msec);
        break;
      case '"':
      case '\'': {
        const std::size_t close = format.find(format[i], i + 1);
        const std::string_view literal =
            format.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
        ok = text.substr(pos, literal.size()) == literal;
        pos += literal.size();
        run = (close == std::string_view::npos ? format.size() : close + 1) - i;
        break;
      }
      default:
        for (std::size_t k = 0; k < run && ok; ++k) {
          const char expected = f == '/' ? settings.DateSeparator : f == ':' ? settings.TimeSeparator : format[i + k];
          ok = pos < text.size() && text[pos] == expected;
          ++pos;
        }
        break;
    }
    if (!ok) return false;
    if (f == 'h')
      afterHour = true;
    else if (f != 'm' && std::isalpha(static_cast<unsigned char>(f)))
      afterHour = false;
    i += run;
  }
  TDateTime date = 0, time = 0;
  if (!TryEncodeDate(year, month, day, date) || !TryEncodeTime(hour, minute, second, msec, time)) return false;
  result = date + time;
  return true;
}

}  // namespace dz
