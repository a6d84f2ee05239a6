// FormatDateTime and the DateTimeToStr family: Delphi's date-time formatting, one pass over the
// format with the fields decoded once, on demand.
#include "runtime/DateTime.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace dz {
namespace {

// The settings' own formats (ShortDateFormat inside "c", ...) nest one level below the format
// given; deeper references produce nothing, which also stops a format that names itself.
constexpr int kMaxFormatLevel = 2;

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Only `text` is upper-cased here, so `prefix` must already be upper case, as every caller passes
// it.
bool StartsWithNoCase(std::string_view text, std::size_t pos, std::string_view prefix) {
  if (text.size() - pos < prefix.size()) return false;
  for (std::size_t k = 0; k < prefix.size(); ++k)
    if (AsciiUpper(text[pos + k]) != prefix[k]) return false;
  return true;
}

// Length of the am/pm marker ("AM/PM", "A/P" or "AMPM") that starts at `pos`, or 0.
std::size_t AmPmMarkerLength(std::string_view format, std::size_t pos) {
  // The three lengths also tell the marker kinds apart: case 'A' in Append picks its output by 5,
  // 3 or 4.
  if (StartsWithNoCase(format, pos, "AM/PM")) return 5;
  if (StartsWithNoCase(format, pos, "A/P")) return 3;
  if (StartsWithNoCase(format, pos, "AMPM")) return 4;
  return 0;
}

// One writer serves one FormatDateTime call and every nested Append it makes, so a "c" that
// expands ShortDateFormat and LongTimeFormat still decodes the date and the time at most once
// each.
class DateTimeWriter {
 public:
  DateTimeWriter(TDateTime value, const TFormatSettings& settings, std::string& out)
      : value_(value), settings_(settings), out_(out) {}

  void Append(std::string_view format, int level);

 private:
  // The date and the time are decoded apart, each once and only when the format shows it:
  // most formats show one of them.
  const DecodedDate& DateFields() {
    if (!dateDecoded_) {
      date_ = DecodeDate(value_);
      dateDecoded_ = true;
    }
    return date_;
  }
  const DecodedTime& TimeFields() {
    if (!timeDecoded_) {
      time_ = DecodeTime(value_);
      timeDecoded_ = true;
    }
    return time_;
  }

  void AppendNumber(int number, int minDigits);
  // `index1` is 1-based (month 12 reads names[11]); an index outside 1..count appends nothing.
  void AppendName(const std::string* names, int count, int index1) {
    if (index1 >= 1 && index1 <= count) out_.append(names[index1 - 1]);
  }
  // Whether the hour just read should use the 12-hour clock: the first unquoted "a" after it
  // starts an am/pm marker (an "h" met first ends the search).
  static bool AmPmFollows(std::string_view format, std::size_t pos);

  TDateTime value_;
  const TFormatSettings& settings_;
  std::string& out_;
  bool dateDecoded_ = false;
  bool timeDecoded_ = false;
  DecodedDate date_{};
  DecodedTime time_{};
};

// Digits are produced lowest first and written back in reverse; a negative number prints as 0, and
// `minDigits` only pads, never truncates (7 with 2 gives "07", 2024 with 2 gives "2024").
void DateTimeWriter::AppendNumber(int number, int minDigits) {
  char digits[16];
  int length = 0;
  unsigned rest = number < 0 ? 0u : static_cast<unsigned>(number);
  do {
    digits[length++] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  } while (rest != 0 && length < 16);
  for (int pad = length; pad < minDigits; ++pad) out_.push_back('0');
  while (length > 0) out_.push_back(digits[--length]);
}

bool DateTimeWriter::AmPmFollows(std::string_view format, std::size_t pos) {
  bool quoted = false;
  for (; pos < format.size(); ++pos) {
    const char c = format[pos];
    // Only an unquoted 'a' counts: for "hh 'at' AM/PM" the quoted "at" is skipped, while for "hh
    // at" the 'a' is no marker, so the result is false.
    if ((c == 'a' || c == 'A') && !quoted) return AmPmMarkerLength(format, pos) != 0;
    // An 'h' ends the search whether or not it is quoted.
    if (c == 'h' || c == 'H') return false;
    if (c == '\'' || c == '"') quoted = !quoted;
  }
  return false;
}

void DateTimeWriter::Append(std::string_view format, int level) {
  // The given format runs at level 0 and the settings' formats it names at level 1; anything those
  // name in turn produces nothing.
  if (level >= kMaxFormatLevel) return;
  // The last letter token read, so that an 'm' right after an hour token means minutes;
  // non-letters such as ':' leave it unchanged, which makes "hh:mm" read as hours and minutes.
  char lastToken = ' ';
  // Once set, it stays set for every later hour at this level.
  bool twelveHour = false;
  std::size_t i = 0;
  while (i < format.size()) {
    const char start = format[i++];
    // A run of the same character (exactly, case included) is one specifier.
    const auto runLength = [&]() {
      int count = 1;
      while (i < format.size() && format[i] == start) {
        ++i;
        ++count;
      }
      return count;
    };
    char token = AsciiUpper(start);
    if (token >= 'A' && token <= 'Z') {
      if (token == 'M' && lastToken == 'H') token = 'N';
      lastToken = token;
    }
    switch (token) {
      case 'Y': {
        const int count = runLength();
        const int year = DateFields().year;
        // One or two 'y' give the last two digits (2024 gives "24"); three or more give at least
        // four digits.
        if (count <= 2)
          AppendNumber(year % 100, 2);
        else
          AppendNumber(year, 4);
        break;
      }
      case 'M': {
        const int count = runLength();
        const int month = DateFields().month;
        // "m" is unpadded, "mm" two digits, "mmm" the short name and four or more the long name.
        if (count <= 2)
          AppendNumber(month, count);
        else if (count == 3)
          AppendName(settings_.ShortMonthNames.data(), 12, month);
        else
          AppendName(settings_.LongMonthNames.data(), 12, month);
        break;
      }
      case 'D': {
        const int count = runLength();
        // Five 'd' expand ShortDateFormat and six or more LongDateFormat, one level down.
        if (count <= 2)
          AppendNumber(DateFields().day, count);
        else if (count == 3)
          AppendName(settings_.ShortDayNames.data(), 7, DayOfWeek(value_));
        else if (count == 4)
          AppendName(settings_.LongDayNames.data(), 7, DayOfWeek(value_));
        else if (count == 5)
          Append(settings_.ShortDateFormat, level + 1);
        else
          Append(settings_.LongDateFormat, level + 1);
        break;
      }
      case 'H': {
        const int count = runLength();
        // Looks ahead only while the 12-hour clock is still off.
        if (!twelveHour && AmPmFollows(format, i)) twelveHour = true;
        int hour = TimeFields().hour;
        if (twelveHour) {
          // Hour 0 shows as 12 and 13..23 drop by 12 (15 becomes 3); 12 stays 12.
          if (hour == 0)
            hour = 12;
          else if (hour > 12)
            hour -= 12;
        }
        // Any run longer than two still pads to only two digits.
        AppendNumber(hour, count > 2 ? 2 : count);
        break;
      }
      case 'N': {
        const int count = runLength();
        AppendNumber(TimeFields().minute, count > 2 ? 2 : count);
        break;
      }
      case 'S': {
        const int count = runLength();
        AppendNumber(TimeFields().second, count > 2 ? 2 : count);
        break;
      }
      case 'Z': {
        const int count = runLength();
        // "z" is unpadded and "zzz" pads to three: 5 ms gives "5" or "005".
        AppendNumber(TimeFields().millisecond, count > 3 ? 3 : count);
        break;
      }
      case 'T': {
        const int count = runLength();
        // "t" expands ShortTimeFormat; "tt" or longer expands LongTimeFormat.
        Append(count == 1 ? settings_.ShortTimeFormat : settings_.LongTimeFormat, level + 1);
        break;
      }
      case 'C': {
        // A run of 'c' counts once. The time follows the date only when the time of day is not
        // exactly midnight.
        runLength();
        Append(settings_.ShortDateFormat, level + 1);
        const DecodedTime& time = TimeFields();
        if (time.hour != 0 || time.minute != 0 || time.second != 0 || time.millisecond != 0) {
          out_.push_back(' ');
          Append(settings_.LongTimeFormat, level + 1);
        }
        break;
      }
      case 'A': {
        // `i` is already past the 'a'. Without a run, "aa" is looked at one character at a time.
        const std::size_t at = i - 1;
        const std::size_t marker = AmPmMarkerLength(format, at);
        if (marker == 0) {
          out_.push_back(start);
          break;
        }
        const bool pm = TimeFields().hour >= 12;
        // "AM/PM" copies whichever half the hour selects, in the case written ("am/pm" gives
        // "pm"); "A/P" copies one letter; "AMPM" uses the settings' strings.
        if (marker == 5)
          out_.append(format.substr(pm ? at + 3 : at, 2));  // "am"/"pm" in the case written
        else if (marker == 3)
          out_.push_back(format[pm ? at + 2 : at]);
        else
          out_.append(pm ? settings_.TimePMString : settings_.TimeAMString);
        i = at + marker;
        // Hours read after the marker at this level also use the 12-hour clock.
        twelveHour = true;
        break;
      }
      case '/':
        // A '\0' separator produces nothing in place of the '/'.
        if (settings_.DateSeparator != '\0') out_.push_back(settings_.DateSeparator);
        break;
      case ':':
        if (settings_.TimeSeparator != '\0') out_.push_back(settings_.TimeSeparator);
        break;
      case '\'':
      case '"': {
        // Text up to the matching quote of the same kind is copied without its quotes; an unclosed
        // quote copies the rest of the format.
        const std::size_t close = format.find(start, i);
        const std::size_t end = close == std::string_view::npos ? format.size() : close;
        out_.append(format.substr(i, end - i));
        i = close == std::string_view::npos ? format.size() : close + 1;
        break;
      }
      default:
        out_.push_back(start);
        break;
    }
  }
}

}  // namespace

std::string FormatDateTime(std::string_view format, TDateTime value, const TFormatSettings& settings) {
  std::string result;
  // Most results are short and stay in the string's own buffer; only a format that does not
  // fit there is worth reserving for.
  if (format.size() > result.capacity()) result.reserve(format.size() + 16);
  DateTimeWriter writer(value, settings, result);
  // An empty format acts as "c".
  writer.Append(format.empty() ? std::string_view("c") : format, 0);
  return result;
}

std::string FormatDateTime(std::string_view format, TDateTime value) {
  return FormatDateTime(format, value, SystemFormatSettings());
}

std::string DateTimeToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime("c", value, settings);
}

std::string DateTimeToStr(TDateTime value) { return DateTimeToStr(value, SystemFormatSettings()); }

std::string DateToStr(TDateTime value, const TFormatSettings& settings) {
  // The short date format runs at level 0 here, so formats it names expand one level, where inside
  // "c" they would produce nothing.
  return FormatDateTime(settings.ShortDateFormat, value, settings);
}

std::string DateToStr(TDateTime value) { return DateToStr(value, SystemFormatSettings()); }

std::string TimeToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime(settings.LongTimeFormat, value, settings);
}

std::string TimeToStr(TDateTime value) { return TimeToStr(value, SystemFormatSettings()); }

}  // namespace dz
