// Statements: by contractor, by car or driver, by period; contract sales.
#include "runtime/Cp1251.h"
#include "templates/formpatterns/FormTexts.h"

namespace dz::formpatterns {

constexpr std::string_view kVdAgent = R"(@Page
~AZS~@                                            ~Data~@ ~Time~@

                   ВЕДОМОСТЬ ПО КОНТРАГЕНТУ
                   ~Organization~@
~Date~@
Оператор: ~Operator~@
+-----+----------+-------+--------+-------+---------+------------+------------+
|  N  |   Дата   | Время |  ГСМ   | Цена  |  Литры  |   Сумма    | Вид оплаты |
|     |Автомобиль   Водитель             Водитель (вед.)      Путевой лист    |
+-----+----------+-------+--------+-------+---------+------------+------------+
@Group
@Repeat
|~Num~|~Date1~   |~Time1~|~GSM~   |~Price~|~Liter~  |~Summa~     |~VidOpl~    |
|     |~Number~     ~Driver~             ~DriverName~         ~List~          |
@EndRepeat
@EndGroup
+-----+----------+-------+--------+-------+---------+------------+------------+
|Итого|          |       |        |       |~LiterA~ |~Itogo~     |            |
+-----+----------+-------+--------+-------+---------+------------+------------+

Оператор ____________________ ~Operator~@
@EndPage
)"_cp;

constexpr std::string_view kVdMobil = R"(@Page
~AZS~@                                            ~Data~@

                 ВЕДОМОСТЬ ПО АВТОМОБИЛЮ (ВОДИТЕЛЮ)
Контрагент: ~Organization~@
Автомобиль: ~AutoMobil~@
Водитель:   ~DriverName~@
Период с ~Date1~@ по ~Date2~@
+-----+----------+------+--------+---------+------------+------------+
|  N  |   Дата   |Время |  ГСМ   |  Литры  |   Сумма    | Вид оплаты |
|     |Автомобиль   Водитель                      Путевой лист       |
+-----+----------+------+--------+---------+------------+------------+
@Group
@Repeat
|~Num~|~Date~    |~Time~|~GSM~   |~Liter~  |~Summa~     |~VidOpl~    |
|     |~Number~     ~Driver~                      ~List~             |
@EndRepeat
@EndGroup
+-----+----------+------+--------+---------+------------+------------+
|Итого|          |      |        |~LiterA~ |~Itogo~     |            |
+-----+----------+------+--------+---------+------------+------------+

Отпуск по ведомости подтверждаю ____________________
@EndPage
)"_cp;

constexpr std::string_view kVdPeriod = R"(@Page
~AZS~@                                            ~Data~@ ~Time~@

                 ОТЧЕТ ПО ВЕДОМОСТЯМ ЗА ПЕРИОД
~Date~@
Оператор: ~Operator~@
Лимиты контрагентов, л: сут - суточный, нед - недельный, мес - месячный, общ - общий
@REPEATCOLBEG 32
+-----------------------------+---------+------------+
|                             |~GSM~                 |
|       Контрагент            |---------+------------+
|                             |  Литры  |   Сумма    |
|    Лимиты контрагента, л    |   Кг    |    Цена    |
+-----------------------------+---------+------------+
@Group
@Repeat
|~Organization~               |~Liter~  |~Summa~     |
|сут~DayLimit~ нед~WeekLimit~ |~Kg~     |~Price~     |
|мес~MonthLimit~ общ~AllLimit~|         |            |
|~VidOplName~                 |---------+------------+
@EndRepeat
@EndGroup
+-----------------------------+---------+------------+
|ИТОГО                        |~LiterA~ |~Itogo~     |
|                             |~KgA~    |            |
+-----------------------------+---------+------------+
@EndPage
)"_cp;

constexpr std::string_view kBneRep = R"(@Page
~AZS~@                                            ~Data~@ ~Time~@

                 ОТЧЕТ ПО ДОГОВОРАМ
~Date~@
Оператор: ~Operator~@
@REPEATCOLBEG 32
+-----------------------------+--------+----------+
|                             |~GSM~              |
|       Покупатель            |--------+----------+
|                             | Литры  |  Сумма   |
+-----------------------------+--------+----------+
@Group
@Repeat
|~Organization~               |~Liter~ |~Summa~   |
|~VidOplName~                 |        |          |
@EndRepeat
@EndGroup
+-----------------------------+--------+----------+
|ИТОГО                        |~LitA~  |~Itogo~   |
+-----------------------------+--------+----------+
@EndPage
)"_cp;

}  // namespace dz::formpatterns
