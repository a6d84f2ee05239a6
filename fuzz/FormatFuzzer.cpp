// Formatting: the input is a format string for Format, FormatDateTime and FormatFloat. The
// settings after a NUL byte give the value (eight bytes of a double), the kinds of Format's
// arguments, the separators and the settings' own date and time formats, which
// FormatDateTime's "c", "ddddd" and "t" specifiers expand.
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "runtime/Currency.h"
#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"
#include "runtime/Format.h"
#include "runtime/FormatSettings.h"

namespace {

using dz::fuzz::SettingsReader;

double ReadDouble(SettingsReader& settings, double fallback) {
  if (settings.AtEnd()) return fallback;
  unsigned char bytes[sizeof(double)];
  for (unsigned char& byte : bytes) byte = settings.Byte();
  double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

dz::FormatArg ArgumentOfKind(int kind, double value, const std::string& text) {
  switch (kind % 8) {
    case 0:
      return value > -2147483649.0 && value < 2147483648.0 ? dz::FormatArg(static_cast<int>(value))
                                                           : dz::FormatArg(-17);
    case 1:
      return dz::FormatArg(static_cast<long long>(text.size()) * -1234567890123LL);
    case 2:
      return dz::FormatArg(value);
    case 3:
      return dz::FormatArg(dz::Currency::FromScaled(static_cast<std::int64_t>(text.size()) * 98765432101LL));
    case 4:
      return dz::FormatArg(text);
    case 5:
      return dz::FormatArg(text.empty() ? 'x' : text.front());
    case 6:
      return dz::FormatArg(18446744073709551615ULL);
    default:
      return dz::FormatArg(static_cast<const void*>(text.data()));
  }
}

void FormatWithArguments(std::string_view format, SettingsReader& settings, double value,
                         const dz::TFormatSettings& formatSettings) {
  const std::uint8_t kinds = settings.Byte();
  const std::string text(settings.Piece());
  try {
    (void)dz::Format(format,
                     {ArgumentOfKind(kinds, value, text), ArgumentOfKind(kinds >> 2, value, text),
                      ArgumentOfKind(kinds >> 4, value, text), ArgumentOfKind(kinds >> 5, -value, text)},
                     formatSettings);
  } catch (const dz::EConvertError&) {
  }
}

dz::TFormatSettings SettingsFrom(SettingsReader& settings) {
  dz::TFormatSettings formatSettings = dz::SystemFormatSettings();
  if (settings.AtEnd()) return formatSettings;
  formatSettings.DecimalSeparator = static_cast<char>(settings.Byte());
  formatSettings.ThousandSeparator = static_cast<char>(settings.Byte());
  formatSettings.DateSeparator = static_cast<char>(settings.Byte());
  formatSettings.TimeSeparator = static_cast<char>(settings.Byte());
  formatSettings.CurrencyFormat = settings.Byte() % 4;
  formatSettings.NegCurrFormat = settings.Byte() % 16;
  formatSettings.CurrencyDecimals = settings.Byte() % 20;
  formatSettings.ShortDateFormat = settings.Piece();
  formatSettings.LongTimeFormat = settings.Piece();
  formatSettings.ShortTimeFormat = settings.Piece();
  formatSettings.LongDateFormat = settings.Piece();
  return formatSettings;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const dz::fuzz::FuzzInput input = dz::fuzz::SplitInput(data, size);
  SettingsReader settings(input.settings);
  const double value = ReadDouble(settings, 46000.5182);
  const dz::TFormatSettings formatSettings = SettingsFrom(settings);

  FormatWithArguments(input.text, settings, value, formatSettings);
  for (const double moment : {value, 46000.5182, -693593.75, 2958465.99999}) {
    try {
      (void)dz::FormatDateTime(input.text, moment, formatSettings);
    } catch (const dz::EConvertError&) {
    }
  }
  for (const long double number : {static_cast<long double>(value), -0.0005L, 1234567.891L, 1e19L}) {
    try {
      (void)dz::FormatFloat(input.text, number, formatSettings);
    } catch (const dz::EConvertError&) {
    }
  }
  return 0;
}
