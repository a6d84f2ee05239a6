@Rem Талоны по организациям
        ОТЧЕТ ПО ТАЛОНАМ
АЗС: ~AZS~@, период ~BegDate~@ - ~EndDate~@
@Page
Лист ~Page~
@RepeatColBeg 27
|Организация             |~Fuel~   |
@RepeatColEnd
@Group
|Группа: ~Group~         |
@Repeat
@RepeatColBeg 27
|~Organization~          |~Liter~  |
@RepeatColEnd
@EndRepeat
|Итого: ~GrpTotal~       |
@EndGroup
@RepeatColBeg 27
+------------------------+---------+
@RepeatColEnd
@EndPage
Всего: ~Total~ л (~TotalText~@)
Кассир	~Operator~
