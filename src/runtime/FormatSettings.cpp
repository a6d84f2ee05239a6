#include "runtime/FormatSettings.h"

#include "runtime/Cp1251.h"

namespace dz {

TFormatSettings RussianFormatSettings() {
  TFormatSettings s;
  s.CurrencyString = std::string("р."_cp);
  s.CurrencyFormat = 3;  // "1 р."
  s.NegCurrFormat = 8;   // "-1 р."
  s.ThousandSeparator = '\xA0';
  s.DecimalSeparator = ',';
  s.CurrencyDecimals = 2;
  s.DateSeparator = '.';
  s.TimeSeparator = ':';
  s.ListSeparator = ';';
  s.ShortDateFormat = "dd.mm.yyyy";
  s.LongDateFormat = std::string("d mmmm yyyy 'г.'"_cp);
  s.ShortTimeFormat = "h:nn";
  s.LongTimeFormat = "h:nn:ss";
  s.TimeAMString = "";
  s.TimePMString = "";
  s.ShortMonthNames = {std::string("янв"_cp), std::string("фев"_cp), std::string("мар"_cp), std::string("апр"_cp),
                       std::string("май"_cp), std::string("июн"_cp), std::string("июл"_cp), std::string("авг"_cp),
                       std::string("сен"_cp), std::string("окт"_cp), std::string("ноя"_cp), std::string("дек"_cp)};
  s.LongMonthNames = {std::string("Январь"_cp),  std::string("Февраль"_cp), std::string("Март"_cp),
                      std::string("Апрель"_cp),  std::string("Май"_cp),     std::string("Июнь"_cp),
                      std::string("Июль"_cp),    std::string("Август"_cp),  std::string("Сентябрь"_cp),
                      std::string("Октябрь"_cp), std::string("Ноябрь"_cp),  std::string("Декабрь"_cp)};
  s.ShortDayNames = {std::string("Вс"_cp), std::string("Пн"_cp), std::string("Вт"_cp), std::string("Ср"_cp),
                     std::string("Чт"_cp), std::string("Пт"_cp), std::string("Сб"_cp)};
  s.LongDayNames = {std::string("воскресенье"_cp), std::string("понедельник"_cp), std::string("вторник"_cp),
                    std::string("среда"_cp),       std::string("четверг"_cp),     std::string("пятница"_cp),
                    std::string("суббота"_cp)};
  s.TwoDigitYearCenturyWindow = 50;
  return s;
}

TFormatSettings& SystemFormatSettings() {
  static TFormatSettings settings = RussianFormatSettings();
  return settings;
}

}  // namespace dz
