// history: the events of one dispenser.
#include "runtime/Cp1251.h"
#include "templates/formpatterns/FormTexts.h"

namespace dz::formpatterns {

constexpr std::string_view kHistory = R"(@Page
~AZS~@
                       ИСТОРИЯ ПРОДАЖ ПО ТРК ~TrkN~@
              за период с ~BegTime~@ по ~EndTime~@

ТРК ~TrkN~@, события с ~Data~@
+---------------+----+--------+------------+------------+--------+---------+----------+---------------+
|  Дата  Время  |Кли-|  ГСМ   |  Операция  | Вид оплаты |  Вид   |  Литры  |  Сумма   |  Автомобиль   |
|               |ент |        |            |            | отлива |         |          |               |
+---------------+----+--------+------------+------------+--------+---------+----------+---------------+
@Group
@Repeat
|~Date~ ~Time~  |~Op~|~Gsm~   |~Oper~      |~VidOpl~    |~TipOtl~| ~Liter~ | ~Summa~  |~AutoMobil~    |
@EndRepeat
@EndGroup
+---------------+----+--------+------------+------------+--------+---------+----------+---------------+
                                                              Отчет составлен ~CurDateTime~@
@EndPage
)"_cp;

}  // namespace dz::formpatterns
