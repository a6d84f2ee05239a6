@Page

                                ФИНАНСОВЫЙ ОТЧЕТ
@Group
+------------+-----------+------------+-----------+------------+-----------+------------+
|    ГСМ     |Наличные,л |Наличные,р. |Безнал., л |Безнал., р. | Всего, л  |Всего, руб. |
|    Цена    |Наличн.,кг |            |Безнал.,кг |            | Всего, кг |            |
+------------+-----------+------------+-----------+------------+-----------+------------+
@Repeat
|~GsmName~   |  ~NL~     |  ~NS~      |  ~BL~     |  ~BS~      |  ~AL~     |  ~AS~      |
|    ~Price~ |  ~NK~     |            |  ~BK~     |            |  ~AK~     |            |
| По видам оплаты:                                                                      |
| нал.0 ~L0~      ~S0~                       банк2 ~L2~      ~S2~                       |
| дог.8 ~L8~      ~S8~                       тал.9 ~L9~      ~S9~                       |
| прочие7 ~L7~      мерник5 ~L5~                                                        |
| По группам оплаты (л, кг, руб.):                                                      |
| Нал. ~NLiter~  ~NKg~     ~NSumma~          Тал. ~TLiter~  ~TKg~     ~TSumma~          |
| Банк ~BLiter~  ~BKg~     ~BSumma~          Безн ~BNLiter~ ~BNKg~    ~BNSumma~         |
| Вед. ~VLiter~  ~VKg~     ~VSumma~          Мер. ~MLiter~  ~MKg~                       |
| ЛНР  ~LNRLiter~~LNRKg~   ~LNRSumma~        АТ   ~ATLiter~ ~ATKg~    ~ATSumma~         |
| БнЭ  ~BNExLit~ ~BNExKg~  ~BNExSum~         Тл   ~TlL~     ~TlK~     ~TlS~             |
+------------+-----------+------------+-----------+------------+-----------+------------+
@EndRepeat
@EndGroup
@EndPage
Итого по видам оплаты, руб.: наличные ~ItogoRub0~@, банк ~ItogoRub2~@,
                             договоры ~ItogoRub8~@, талоны ~ItogoRub9~@
Итого по группам, руб. (л):
  наличные   ~NItogoRub~@ (~N_iL~@), с переливом ~NItogoRubEl~@, с превышением ~NItogoRubEp~@
  талоны     ~TItogoRub~@ (~T_iL~@)        банк      ~BItogoRub~@ (~B_iL~@)
  безнал.    ~BNItogoRub~@ (~BN_iL~@)      ведомости ~VItogoRub~@ (~V_iL~@)
  ЛНР        ~LNRItogoRub~@ (~LNR_iL~@)    АТ        ~ATItogoRub~@ (~AT_iL~@)
  безнал.эл. ~BNEItogoRub~@ (~BNE_iL~@)    Тл        ~TlItogoRub~@ (~TL_iL~@)
Всего отпущено, л:                  ~Itog_L~@   на сумму ~Itog_S~@
Наличные, руб.:                     ~NalItog~@
  с переливом ~NalItogEl~@, с превышением ~NalItogEp~@
Безналичные, руб.:                  ~BNalItog~@
Всего за ГСМ, руб.:                 ~AllItog~@
Товары безналичные, руб.:           ~BNalTovar~@   всего безналичные ~BNalAllSum~@
Товары, руб.:                       ~Tovary~@   всего товары ~TovaryAllSum~@
Всего наличные с товарами, руб.:    ~AllSum~@
Всего, руб.:                        ~AllItog2~@
Принято в кассу:                    ~Prin~@        вторая касса ~Prin2~@
Сдано из кассы:                     ~Sdano~@       вторая касса ~Sdano2~@
Передано по смене:                  ~Peredano~@    вторая касса ~Peredano2~@
  с переливом ~PeredanoEl~@, с превышением ~PeredanoEp~@
