// Refund reports: the refund act (old form), the refund reports by payment type for one
// shift and for a range of shifts, and the terminal refunds not carried out.
#include "runtime/Cp1251.h"
#include "templates/formpatterns/FormTexts.h"

namespace dz::formpatterns {

// Adjacent literals join before the suffix applies, so "\t" can stand between raw pieces.
constexpr std::string_view kAktVozvr = R"(@Page
                                                         ОКУД _________________
КММ  _________________                                   ОКПО_________________
Заводской номер       _________________
ИНН                   _________________
Регистрационный номер _________________

)" "\t\t\t\t\t\t\t" R"(УТВЕРЖДАЮ
)" "\t\t\t\t\t\t\t" R"(Директор _____________

Дата и время открытия смены ~BegTime~
Дата и время закрытия смены ~EndTime~

)" "\t\t\t\t" R"(АКТ N ~SmNum~
)" "\t\t" R"(О ВОЗВРАТЕ ДЕНЕЖНЫХ СУММ ПОКУПАТЕЛЯМ
)" "\t\t" R"(ПО НЕИСПОЛЬЗОВАННЫМ КАССОВЫМ ЧЕКАМ
)" "\t\t" R"(контрольно-кассовая машина N ~NKKM~

+-----+--------+-------+---------------+--------+-------+---------+
|N п\п| N чека | Время |Название отдела| Кол-во | Цена  |  Сумма  |
+-----+--------+-------+---------------+--------+-------+---------+
@Group                                                             
@Repeat                                                            
| ~NN~|   ~NNC~| ~Time~|       ТРК~Trk~| ~Kolvo~|~Price~|~Summa~  |
@EndRepeat
@EndGroup
+-----+--------+-------+---------------+--------+-------+---------+

Итого возвращено покупателям по неиспользованным кассовым чекам ~SummaAll~@ руб.
~SummaText~

Кассир-операционист    ____________________
Старший кассир         ____________________ ~Operator~
Администратор          ____________________
@EndPage
)"_cp;

constexpr std::string_view kAktVozvr2 = R"(@Page
~OrgName~@
~SubOrgName~@ ~Address~@
ИНН ~INN~@     ККМ ~KKMModel~@ N ~KKMNum~@, рег. N ~KKMRNum~@ (~NKKM~@)

)" "\t\t\t" R"(ОТЧЕТ О ВОЗВРАТАХ ЗА СМЕНУ N ~SmNum~
)" "\t\t\t" R"(по видам оплаты

Смена открыта ~BegTime~@, закрыта ~EndTime~@
Оператор ~Operator~@                                        ~Date~@
@Group
Вид оплаты: ~TypeName~
+-----+--------+----------+--------+-----+----------+--------+--------+----------+
|N п\п| N чека |   Дата   | Время  | ТРК |   ГСМ    | Кол-во |  Цена  |  Сумма   |
|     | Смена  | Оплата                             | Вид оплаты                 |
+-----+--------+----------+--------+-----+----------+--------+--------+----------+
@Repeat
| ~NN~| ~NNC~  |~Data~    |~Time~  |~Trk~|~GSM~     | ~Kolvo~| ~Price~| ~Summa~  |
|     | ~Smena~| ~Payment~                          | ~Payment1~                 |
@EndRepeat
+-----+--------+----------+--------+-----+----------+--------+--------+----------+
                                            Наличными:     ~NSumma~
                                            Безналичными:  ~BSumma~
                                            Итого:         ~SummaAll~
(~SummaText~@)

@EndGroup
Всего возвращено за смену: ~SmRes~@ руб.
(~SmResTxt~@)

Оператор      ____________________ ~Operator~@
Администратор ____________________
@EndPage
)"_cp;

constexpr std::string_view kBackCard = R"(@Page
~AZS~@                                                        ~Data~@
)" "\t\t" R"(НЕПРОИЗВЕДЕННЫЕ ВОЗВРАТЫ НА ТЕРМИНАЛ
)" "\t\t\t" R"(Смена N ~SmNum~

Смена открыта ~BegTime~@, закрыта ~EndTime~@
Оператор ~Operator~@
+----------+--------+----+------------------+----------+---------+---------+
|   Дата   | Время  |Тип |   Номер карты    |   ГСМ    |  Литры  |  Сумма  |
+----------+--------+----+------------------+----------+---------+---------+
@Group
@Repeat
|~Date~    |~Time~  |~TK~|~NumCard~         |~GSM~     |~Liter~  |~Summa~  |
| Транзакция: ~Tran~@
@EndRepeat
@EndGroup
+----------+--------+----+------------------+----------+---------+---------+
| Итого                                                |~LiterA~ |~SummaA~ |
+----------+--------+----+------------------+----------+---------+---------+
Отчет составлен ~CurDate~@ ~CurTime~@
@EndPage
)"_cp;

constexpr std::string_view kAktVozvrPr2 = R"(@Page
~OrgName~@
~SubOrgName~@ ~Address~@
ИНН ~INN~@     ККМ ~KKMModel~@ N ~KKMNum~@, рег. N ~KKMRNum~@

)" "\t\t" R"(ПЕРИОДИЧЕСКИЙ ОТЧЕТ О ВОЗВРАТАХ
)" "\t\t" R"(за смены N ~SmNum~

Период с ~BegTime~@ по ~EndTime~@
Составлен ~Date~@
@Group
Вид оплаты: ~TypeName~
+-----+--------+----------+--------+-----+----------+--------+--------+----------+
|N п\п| N чека |   Дата   | Время  | ТРК |   ГСМ    | Кол-во |  Цена  |  Сумма   |
|     | Смена  | Оплата                             | Вид оплаты                 |
+-----+--------+----------+--------+-----+----------+--------+--------+----------+
@Repeat
| ~NN~| ~NNC~  |~Data~    |~Time~  |~Trk~|~GSM~     | ~Kolvo~| ~Price~| ~Summa~  |
|     | ~Smena~| ~Payment~                          | ~Payment1~                 |
@EndRepeat
+-----+--------+----------+--------+-----+----------+--------+--------+----------+
                                            Наличными:     ~NSumma~
                                            Безналичными:  ~BSumma~
                                            Итого:         ~SummaAll~
(~SummaText~@)

@EndGroup
Всего возвращено за период: ~SmRes~@ руб.
(~SmResTxt~@)

Управляющий АЗС       ____________________ ~ManagerName~@
Оператор              ____________________ ~OperatorName~@
Старший оператор смены ___________________ ~Operator~@
@EndPage
)"_cp;

}  // namespace dz::formpatterns
