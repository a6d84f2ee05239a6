#include "runtime/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "runtime/Cp1251.h"
#include "runtime/Exceptions.h"

namespace dz {
namespace {

// Expected texts write the Russian thousands separator 0xA0 as '~'.
std::string Ru(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c == '~') c = '\xA0';
  return out;
}

const std::string kRub = std::string("р."_cp);

struct FormatCase {
  const char* format;
  std::vector<FormatArg> args;
  std::string expected;  // '~' = 0xA0
};

std::string FormatVector(std::string_view format, const std::vector<FormatArg>& args) {
  // The public entry takes an initializer list; the table holds up to three arguments.
  const TFormatSettings settings = RussianFormatSettings();
  switch (args.size()) {
    case 0:
      return Format(format, {}, settings);
    case 1:
      return Format(format, {args[0]}, settings);
    case 2:
      return Format(format, {args[0], args[1]}, settings);
    default:
      return Format(format, {args[0], args[1], args[2]}, settings);
  }
}

void CheckFormat(const std::vector<FormatCase>& cases) {
  for (const auto& c : cases) {
    std::string actual;
    try {
      actual = FormatVector(c.format, c.args);
    } catch (const Exception& e) {
      actual = "<" + e.Message() + ">";
    }
    EXPECT_EQ(actual, Ru(c.expected)) << "format \"" << c.format << "\"";
  }
}

TEST(Format, ReportNumberFormats) {
  CheckFormat({
      {"%9.2n", {1234.567}, " 1~234,57"},
      {"%9.2n", {-0.5}, "    -0,50"},
      {"%9.2n", {0.0}, "     0,00"},
      {"%9.2n", {12345678.9}, "12~345~678,90"},
      {"%12.2n", {1234567.891}, "1~234~567,89"},
      {"%12.2n", {-1234.567}, "   -1~234,57"},
      {"%12.2n", {0.0}, "        0,00"},
      {"%12.2n", {12345678.9}, "12~345~678,90"},
      {"%.2n", {1234.567}, "1~234,57"},
      {"%.2n", {-0.5}, "-0,50"},
      {"%.2n", {0.0}, "0,00"},
      {"%.2n", {999.995}, "1~000,00"},
      {"%10f", {1234.567}, "   1234,57"},
      {"%10f", {-0.5}, "     -0,50"},
      {"%10f", {12345678.9}, "12345678,90"},
      {"%10n", {1234.567}, "  1~234,57"},
      {"%10n", {12345678.9}, "12~345~678,90"},
      {"%9n", {1234.567}, " 1~234,57"},
      {"%9n", {0.0}, "     0,00"},
      {"%7.2n", {-1234.567}, "-1~234,57"},
      {"%2.1n%%", {12.34}, "12,3%"},
      {"%2.1n%%", {5.0}, "5,0%"},
      {"%2.1n%", {12.34}, "12,3"},
      {"%2.1n%", {-0.5}, "-0,5"},
      {"%.1n%%", {2.25}, "2,3%"},
      {"%6.2f", {3.14159}, "  3,14"},
      {"%10.2f", {-1234.5}, "  -1234,50"},
  });
}

TEST(Format, ReportIntegerFormats) {
  CheckFormat({
      {"%8.0d", {1234}, "    1234"},
      {"%8.0d", {0}, "       0"},
      {"%3.0d", {5}, "  5"},
      {"%3.0d", {12345}, "12345"},
      {"%5.d", {42}, "   42"},
      {"%4.d", {-7}, "  -7"},
      {"%8.d", {0}, "       0"},
      {"%2.0d", {0}, " 0"},
      {"%.0d", {0}, "0"},
      {"%5d", {17}, "   17"},
      {"%3d", {-1}, " -1"},
      {"%0:d", {7}, "7"},
      {"%d - %d", {12, 15}, "12 - 15"},
  });
}

TEST(Format, Integers) {
  CheckFormat({
      {"%d", {-42}, "-42"},
      {"%.5d", {-42}, "-00042"},
      {"%8.5d", {42}, "   00042"},
      {"%-8.3d|", {7}, "007     |"},
      {"%d", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
      {"%d", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
      {"%D", {5}, "5"},
      {"%u", {-1}, "4294967295"},
      {"%u", {3000000000u}, "3000000000"},
      {"%u", {-1LL}, "18446744073709551615"},
      {"%x", {255}, "FF"},
      {"%X", {48879}, "BEEF"},
      {"%.4x", {10}, "000A"},
      {"%x", {-1}, "FFFFFFFF"},
      {"%x", {-1LL}, "FFFFFFFFFFFFFFFF"},
      {"%p", {reinterpret_cast<const void*>(0x12AB)}, "00000000000012AB"},
      {"%p", {static_cast<const void*>(nullptr)}, "0000000000000000"},
  });
}

TEST(Format, StringsWidthAndJustification) {
  CheckFormat({
      {"%-10s|", {"abc"}, "abc       |"},
      {"%10s|", {"abc"}, "       abc|"},
      {"%2s", {"abcdef"}, "abcdef"},
      {"%.2s", {"abcdef"}, "ab"},
      {"%5.2s", {"abcdef"}, "   ab"},
      {"%-5.2s|", {std::string("abcdef")}, "ab   |"},
      {"%s", {'x'}, "x"},
      {"%3s", {'x'}, "  x"},
      {"%s", {std::string_view()}, ""},
      {"[%s]", {static_cast<const char*>(nullptr)}, "[]"},
      {"a%%b", {}, "a%b"},
      {"100%%", {}, "100%"},
      {"no specifiers", {}, "no specifiers"},
  });
}

// Appending keeps what the buffer holds: widths pad the new field, not the buffer.
TEST(Format, AppendFormatPadsOnlyItsOwnFields) {
  TFormatSettings s = SystemFormatSettings();
  s.DecimalSeparator = '.';
  std::string out = "total:";
  AppendFormat(out, "%5d|%-4s|%.2f", {7, "ab", 1.5}, s);
  EXPECT_EQ(out, "total:    7|ab  |1.50");
}

TEST(Format, IndexAndStar) {
  CheckFormat({
      {"%d %d %0:d %d", {10, 20}, "10 20 10 20"},
      {"%1:s %0:s", {"a", "b"}, "b a"},
      {"%1:s %s", {"a", "b", "c"}, "b c"},
      {"%2:s %1:s %0:s", {"1st", "2nd", "3rd"}, "3rd 2nd 1st"},
      {"%s %0:s", {"x"}, "x x"},
      {"%0:-5d|", {3}, "3    |"},
      {"%*d", {5, 42}, "   42"},
      {"%-*d|", {5, 42}, "42   |"},
      {"%.*f", {3, 1.5}, "1,500"},
      {"%*.*n", {10, 1, 1234.56}, "   1~234,6"},
      {"%*d", {-5, 42}, "42"},
      {"%*d", {static_cast<std::size_t>(4), 1}, "   1"},
      {"%.*d", {-1, 7}, "7"},
  });
}

TEST(Format, SpecifierCutOffByTheEndEndsTheOutput) {
  CheckFormat({
      {"abc%", {}, "abc"},
      {"%", {}, ""},
      {"x%5", {1}, "x"},
      {"x%-", {1}, "x"},
      {"x%5.", {1}, "x"},
      {"x%0:", {1}, "x"},
  });
}

TEST(Format, Errors) {
  CheckFormat({
      {"% d", {1}, "<Format '% ' invalid or incompatible with argument>"},
      {"%z", {1}, "<Format '%z' invalid or incompatible with argument>"},
      {"%5z", {1}, "<Format '%5z' invalid or incompatible with argument>"},
      {"%--5d", {1}, "<Format '%--' invalid or incompatible with argument>"},
      {"value %d", {1.5}, "<Format '%d' invalid or incompatible with argument>"},
      {"%d", {"7"}, "<Format '%d' invalid or incompatible with argument>"},
      {"%d", {Currency::FromScaled(10000)}, "<Format '%d' invalid or incompatible with argument>"},
      {"%.2f", {1}, "<Format '%.2f' invalid or incompatible with argument>"},
      {"%n", {"1"}, "<Format '%n' invalid or incompatible with argument>"},
      {"%s", {1}, "<Format '%s' invalid or incompatible with argument>"},
      {"%s", {1.5}, "<Format '%s' invalid or incompatible with argument>"},
      {"%p", {1}, "<Format '%p' invalid or incompatible with argument>"},
      {"%x", {1.5}, "<Format '%x' invalid or incompatible with argument>"},
      {"%*d", {"5", 1}, "<Format '%*' invalid or incompatible with argument>"},
      {"%d", {}, "<No argument for format '%d'>"},
      {"%d %d", {1}, "<No argument for format '%d'>"},
      {"%1:d", {1}, "<No argument for format '%1:d'>"},
      {"%*d", {5}, "<No argument for format '%*d'>"},
      {"%99999999d", {1}, "<Format '%9999999' invalid or incompatible with argument>"},
      {"%0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:z",
       {1},
       "<Format '%0:0:0:0:0:0:0:0:0:0:0:0:0:0:0:' invalid or incompatible with argument>"},
  });
  EXPECT_THROW(Format("%d", {1.5}), EConvertError);
}

TEST(Format, ScientificAndGeneral) {
  CheckFormat({
      {"%e", {1234.567}, "1,23456700000000E+003"},
      {"%.3e", {-0.00012345}, "-1,23E-004"},
      {"%e", {0.0}, "0,00000000000000E+000"},
      {"%.1e", {12.0}, "1,2E+001"},  // at least two digits
      {"%.18e", {1.0 / 3}, "3,33333333333333315E-001"},
      {"%.25e", {1.5}, "1,50000000000000000E+000"},  // above 18: 18
      {"%g", {1234.567}, "1234,567"},
      {"%g", {1.0 / 3}, "0,333333333333333"},
      {"%g", {1e20}, "1E020"},
      {"%g", {-1.5e-7}, "-1,5E-007"},
      {"%g", {0.00001}, "1E-005"},
      {"%g", {0.0001}, "0,0001"},
      {"%g", {1e15}, "1E015"},
      {"%g", {1e14}, "100000000000000"},
      {"%g", {0.0}, "0"},
      {"%.2g", {123456789.123456789}, "1,2E008"},
      {"%.15g", {2.0}, "2"},
      {"%8.3g", {3.14159}, "    3,14"},
  });
}

TEST(Format, CurrencyFormat) {
  CheckFormat({
      {"%m", {1234.567}, "1~234,57 " + kRub},
      {"%m", {-0.5}, "-0,50 " + kRub},
      {"%m", {0.0}, "0,00 " + kRub},
      {"%.0m", {1234.5}, "1~235 " + kRub},
      {"%m", {Currency::FromScaled(12345000)}, "1~234,50 " + kRub},
      {"%.3m", {Currency::FromScaled(-15)}, "-0,002 " + kRub},
      {"%14m", {1234.5}, "   1~234,50 " + kRub},
  });
  TFormatSettings s = RussianFormatSettings();
  s.CurrencyString = "$";
  s.CurrencyFormat = 0;
  s.NegCurrFormat = 0;
  s.ThousandSeparator = ',';
  s.DecimalSeparator = '.';
  s.CurrencyDecimals = 3;
  EXPECT_EQ(Format("%m", {1234.5}, s), "$1,234.500");
  EXPECT_EQ(Format("%m", {-1234.5}, s), "($1,234.500)");
  s.NegCurrFormat = 12;
  EXPECT_EQ(Format("%.1m", {-2.25}, s), "$ -2.3");
  s.NegCurrFormat = 99;  // out of range: the first pattern
  EXPECT_EQ(Format("%.1m", {-2.0}, s), "($2.0)");
}

TEST(Format, RoundingTakes18DigitsThenHalfAwayFromZero) {
  // The double 2.675 is 2.67499999999999982236431605997495353221893310546875:
  // 18 digits 2.67499999999999982 -> "2,67". The long double literal 2.675L is closer to
  // 2.675 and its 18 digits are 2.67500000000000000 -> "2,68".
  const long double justBelowAnEighth = 0.125L - std::ldexp(1.0L, -66);  // 0.12499999999999999998...
  CheckFormat({
      {"%.2f", {2.675}, "2,67"},
      {"%.2f", {2.675L}, "2,68"},
      {"%.2f", {1.005}, "1,00"},
      {"%.2f", {0.125}, "0,13"},  // an exact tie goes away from zero
      {"%.2f", {-0.125}, "-0,13"},
      {"%.2f", {justBelowAnEighth}, "0,13"},  // 18 digits make it the tie
      {"%.0f", {2.5}, "3"},
      {"%.0f", {-2.5}, "-3"},
      {"%.0f", {0.5}, "1"},
      {"%.0f", {0.49}, "0"},
      {"%.2f", {-0.001}, "0,00"},  // nothing but zeros printed: no sign
      {"%.2f", {-0.005}, "-0,01"},
      {"%.0n", {-0.4}, "0"},
      {"%.2f", {-0.0}, "0,00"},
      {"%.18f", {0.1}, "0,100000000000000006"},
      {"%.20f", {0.5}, "0,500000000000000000"},  // above 18: 18
      {"%.2f", {Currency::FromScaled(-1)}, "0,00"},
      {"%.2f", {Currency::FromScaled(50)}, "0,01"},
      {"%.2f", {Currency::FromScaled(-26750)}, "-2,68"},
      {"%.0f", {Currency::FromScaled(-5000)}, "-1"},
      {"%f", {Currency::FromScaled(std::numeric_limits<std::int64_t>::max())}, "922337203685477,58"},
  });
}

TEST(Format, SpecialValuesAndHugeNumbers) {
  CheckFormat({
      {"%f", {std::numeric_limits<double>::quiet_NaN()}, "NAN"},
      {"%6.2n", {std::numeric_limits<double>::infinity()}, "   INF"},
      {"%e", {-std::numeric_limits<double>::infinity()}, "-INF"},
      {"%g", {std::numeric_limits<long double>::quiet_NaN()}, "NAN"},
      // More than 18 integer digits: the general layout.
      {"%.2f", {1e20}, "1E20"},
      {"%n", {-1.5e25L}, "-1,5E25"},
      {"%.0f", {123456789012345678.0}, "123456789012345680"},
  });
}

TEST(Format, SeparatorsComeFromTheSettings) {
  TFormatSettings s = RussianFormatSettings();
  s.ThousandSeparator = '\0';
  EXPECT_EQ(Format("%12.2n", {1234567.891}, s), "  1234567,89");
  s.ThousandSeparator = ' ';
  s.DecimalSeparator = '.';
  EXPECT_EQ(Format("%.2n", {-1234567.891}, s), "-1 234 567.89");
  EXPECT_EQ(Format("%.3n", {123.0}, s), "123.000");
  EXPECT_EQ(Format("%.0n", {123456.5}, s), "123 457");
  // The overload without settings uses the system settings.
  EXPECT_EQ(Format("%.2n", {1234.5}), Format("%.2n", {1234.5}, SystemFormatSettings()));
}

struct FloatFormatCase {
  const char* format;
  long double value;
  std::string expected;
};

TEST(FormatFloat, Patterns) {
  const std::vector<FloatFormatCase> cases = {
      {"0.00", 1234.567L, "1234,57"},
      {"0.00", -0.001L, "0,00"},
      {"0.00", 0, "0,00"},
      {"#,##0.00", 1234567.891L, "1~234~567,89"},
      {"#,##0.00", 0.5L, "0,50"},
      {"#,##0.00", -1234.5L, "-1~234,50"},
      {"#,##0", 999.5L, "1~000"},
      {",0", 1234, "1~234"},  // a comma anywhere asks for separators
      {"0.00,", 1234, "1~234,00"},
      {"0.###", 1.5L, "1,5"},
      {"0.###", 2, "2"},
      {"0.###", 1.23456L, "1,235"},
      {"0.0##", 2, "2,0"},
      {"#", 0, ""},
      {"#", 12.5L, "13"},
      {"#", 0.4L, ""},
      {"#.00", 0.5L, ",50"},
      {"00-00", 5, "00-05"},
      {"000-00", 12345, "123-45"},
      {"0", 123456, "123456"},
      {"0", 2.5L, "3"},
      {"0", -2.5L, "-3"},
      {"0.0E+00", 1234.5L, "1,2E+03"},
      {"0.0E+00", 0.00012345L, "1,2E-04"},
      {"0.0E+00", 0, "0,0E+00"},
      {"0.0E-00", 1234.5L, "1,2E03"},
      {"0.00e+0", -98765, "-9,88e+4"},
      {"#.##E+0000", 1234.5L, "1,23E+0003"},
      {"0;(0);'zero'", 5, "5"},
      {"0;(0);'zero'", -5, "(5)"},
      {"0;(0);'zero'", 0, "zero"},
      {"0;(0);'zero'", -0.4L, "zero"},
      {"0;(0)", 0, "0"},
      {"0;(0)", -0.4L, "0"},
      {"0.00;;'zero'", -1.5L, "-1,50"},
      {"0.00;;'zero'", 0, "zero"},
      {"0.00;", -1.5L, "-1,50"},
      {"\"$\"0.00", 5, "$5,00"},
      {"0.00 'x;y' \"q\"", 1, "1,00 x;y q"},
      {"0.0.0", 1.25L, "1,25"},  // later points are dropped, their places stay
      {"Total: 0", 7, "Total: 7"},
      {"0", 1e20L, "1E20"},  // beyond 18 digits: general
      {"", 1.5L, "1,5"},
      {";0", 1.5L, "1,5"},
  };
  const TFormatSettings settings = RussianFormatSettings();
  for (const auto& c : cases)
    EXPECT_EQ(FormatFloat(c.format, c.value, settings), Ru(c.expected)) << "format \"" << c.format << "\"";
}

TEST(FloatToStr, GeneralWith15Digits) {
  const std::vector<std::pair<long double, std::string>> cases = {
      {1.0L / 3, "0,333333333333333"},
      {1.0 / 3, "0,333333333333333"},
      {1e20L, "1E20"},
      {1e-5L, "1E-5"},
      {0.0001L, "0,0001"},
      {123456789012345678.0L, "1,23456789012346E17"},
      {-0.0001L, "-0,0001"},
      {1.5L, "1,5"},
      {-1.5L, "-1,5"},
      {0, "0"},
      {-0.0L, "0"},
      {100, "100"},
      {1e15L, "1E15"},
      {999999999999999.0L, "999999999999999"},
      {0.1 + 0.2, "0,3"},
      {1.23456789012345678e-5L, "1,23456789012346E-5"},
      {std::numeric_limits<long double>::infinity(), "INF"},
  };
  const TFormatSettings settings = RussianFormatSettings();
  for (const auto& [value, expected] : cases) EXPECT_EQ(FloatToStr(value, settings), expected) << "value " << value;
  EXPECT_EQ(FloatToStr(2.5L), FloatToStr(2.5L, SystemFormatSettings()));
}

TEST(CurrToStr, ExactValue) {
  const TFormatSettings settings = RussianFormatSettings();
  EXPECT_EQ(CurrToStr(Currency::FromScaled(12345000), settings), "1234,5");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(0), settings), "0");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(-1), settings), "-0,0001");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(1000000), settings), "100");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(std::numeric_limits<std::int64_t>::max()), settings),
            "922337203685477,5807");
  EXPECT_EQ(CurrToStr(Currency::FromScaled(std::numeric_limits<std::int64_t>::min()), settings),
            "-922337203685477,5808");
}

TEST(IntToStr, DecimalAndHex) {
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-123), "-123");
  EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(IntToHex(255, 4), "00FF");
  EXPECT_EQ(IntToHex(0xABCDEF, 2), "ABCDEF");
  EXPECT_EQ(IntToHex(0, 0), "0");
  EXPECT_EQ(IntToHex(-1, 2), "FFFFFFFFFFFFFFFF");
}

TEST(StrToInt, AcceptsWhatValAccepts) {
  const std::vector<std::pair<std::string, int>> good = {
      {"0", 0},
      {"12", 12},
      {" 12", 12},
      {"+5", 5},
      {"-17", -17},
      {"  -17", -17},
      {"$FF", 255},
      {"$ff", 255},
      {"0x1F", 31},
      {"0X1f", 31},
      {"-$10", -16},
      {"$FFFFFFFF", -1},
      {"$80000000", std::numeric_limits<int>::min()},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<int>::min()},
      {"007", 7},
  };
  for (const auto& [text, expected] : good) EXPECT_EQ(StrToInt(text), expected) << "\"" << text << "\"";
  const std::vector<std::string> bad = {"",    " ",          "12 ",  "1 2", "1.5", "abc",        "-",
                                        "+",   "$",          "0x",   "$G",  "--1", "2147483648", "-2147483649",
                                        "1e3", "$100000000", "\t12", "12a", "0x-1"};
  for (const auto& text : bad) {
    int value = 0;
    EXPECT_FALSE(TryStrToInt(text, value)) << "\"" << text << "\"";
    EXPECT_EQ(StrToIntDef(text, -99), -99);
  }
  try {
    StrToInt("12x");
    ADD_FAILURE() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'12x' is not a valid integer value");
  }
}

TEST(StrToInt, SixtyFourBits) {
  EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(StrToInt64("$FFFFFFFFFFFFFFFF"), -1);
  EXPECT_EQ(StrToInt64(" 4294967296"), 4294967296LL);
  EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
  EXPECT_THROW(StrToInt64("$10000000000000000"), EConvertError);
  EXPECT_THROW(StrToInt64("99999999999999999999"), EConvertError);
}

TEST(StrToFloat, ReadsWithTheDecimalSeparator) {
  const TFormatSettings ru = RussianFormatSettings();
  const std::vector<std::pair<std::string, long double>> good = {
      {"1,5", 1.5L},  {" -1,5E3 ", -1500},
      {",5", 0.5L},   {"5,", 5},
      {"+2", 2},      {"1e-2", 0.01L},
      {"1E+2", 100},  {"0", 0},
      {"1e-5000", 0}, {"  7  ", 7},
      {"0,1", 0.1L},  {"123456789012345678901234567890", 123456789012345678901234567890.0L},
  };
  for (const auto& [text, expected] : good) EXPECT_EQ(StrToFloat(text, ru), expected) << "\"" << text << "\"";
  EXPECT_EQ(StrToFloat("0," + std::string(300, '0') + "1E301", ru), 1);
  const std::vector<std::string> bad = {"",  " ", "1.5",  "1 000",  "1~000", "abc",   "1e",   "1e+", "e5",
                                        ",", "-", "1,5,", "1e5000", "--1",   "1,5 x", "0x10", "INF", "NAN"};
  for (const auto& text : bad) {
    long double value = 0;
    EXPECT_FALSE(TryStrToFloat(Ru(text), value, ru)) << "\"" << text << "\"";
  }
  try {
    StrToFloat("1.5", ru);
    ADD_FAILURE() << "no exception";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'1.5' is not a valid floating point value");
  }
  TFormatSettings dot = ru;
  dot.DecimalSeparator = '.';
  EXPECT_EQ(StrToFloat("1.5", dot), 1.5L);
  long double ignored = 0;
  EXPECT_FALSE(TryStrToFloat("1,5", ignored, dot));
}

}  // namespace
}  // namespace dz

namespace dz {
namespace {

// Arbitrary formats either format or raise EConvertError; nothing reads out of bounds.
TEST(Format, ArbitraryFormatsAreSafe) {
  static constexpr char kAlphabet[] = "%%%-.:*0123456789dDuxefgnmpsSz#,;'\"Ee+ ";
  std::mt19937 random(7);
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
  std::uniform_int_distribution<int> length(0, 12);
  const TFormatSettings settings = RussianFormatSettings();
  for (int i = 0; i < 20000; ++i) {
    std::string format;
    for (int n = length(random); n > 0; --n) format += kAlphabet[pick(random)];
    try {
      const std::string text = Format(format, {3, -1.5, "abc", Currency::FromScaled(12345), 'c'}, settings);
      // Without digits there are no widths: the output stays near the format's size.
      if (format.find_first_of("0123456789") == std::string::npos) {
        EXPECT_LE(text.size(), format.size() * 32 + 64);
      }
    } catch (const EConvertError&) {
    }
    const std::string text = FormatFloat(format, -1234.5678L, settings);
    EXPECT_LE(text.size(), format.size() * 64 + 64);
  }
}

}  // namespace
}  // namespace dz
