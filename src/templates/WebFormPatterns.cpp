// The default HTML templates: the texts a fresh station starts from, one per HTML report.
#include "templates/WebFormPatterns.h"

#include <string>
#include <string_view>

#include "runtime/Cp1251.h"

namespace dz {

namespace {

struct TWebPatternSource {
  std::string_view Name;
  std::string_view Text;  // lines ended by LF; CR LF is made at first use
};

// The templates are written for visual HTML editors: directives are escaped ("&lt;#Repeat&gt;"),
// markers stand in full-width rows, one variable per cell, totals rows on grey.
const TWebPatternSource kWebPatternSources[] = {
    {"Информация о ТРК"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Информация о ТРК.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Информация о ТРК</b></font></div>
<div align=center><font color="#000000">&lt;#Group&gt;</font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>ТРК</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Резервуар</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Пистолет</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Топливо</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Цена</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Плотность</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Счетчик мех. на начало</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Счетчик мех. на конец</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>По мех. счетчику, л</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Отпущено, л</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Отпущено, кг</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Возврат, л</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Сумма, руб.</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>&nbsp;</font></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Допуск, %</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Допуск, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Счетчик эл. на начало</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Счетчик эл. на конец</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>По эл. счетчику, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Всего, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Перелив, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Расхождение эл., л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Расхождение эл./мех., л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Сумма с переливом</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Сумма с расхождением</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Пролив, л</font></div></td>
</tr>
<tr><td colspan=13 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#TN&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#RN&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#GN&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#GSM&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Price&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Den&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#TrkBeg&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#TrkEnd&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#TrkAll&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#TrkSm&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#TrkSmK&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#TrkSmM&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#TrkSmenaR&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>&nbsp;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#PP&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#PL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#TrkBegEl&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#TrkEndEl&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#TrkEl&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#TrkSmSum&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BalEl&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BalEp&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Bal&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#TrkSmenaREL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#TrkSmenaREP&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Flow&gt;</font></div></td>
</tr>
<tr><td colspan=13 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=13 valign=middle style="border-color: #000000;"><font size=2>&lt;#Itog&gt;</font></td></tr>
<tr><td colspan=9 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#TrkSm&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#TrkSmK&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#TrkSmM&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#TrkSmenaR&gt;</font></div></td></tr>
<tr><td colspan=6 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#TrkSmSum&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#BalEl&gt;</font></div></td><td colspan=2 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#TrkSmenaREL&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#TrkSmenaREP&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td></tr>
<tr><td colspan=13 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndItog&gt;</font></td></tr>
</table>
<div align=center><font color="#000000">&lt;#EndGroup&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Отчет по бонусам и скидкам"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Отчет по бонусам и скидкам.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Отчет по бонусам и скидкам</b></font></div>
<div align=center><font size=2>&lt;#AZS&gt;</font></div>
<div align=center><font size=2>Смена № &lt;#SmNum&gt;, с &lt;#BegTime&gt; по &lt;#EndTime&gt;</font></div>
<div align=center><font size=2>Операторы: &lt;#Operator&gt; &lt;#Operator2&gt; &lt;#Operator3&gt;</font></div>
<br>
<div align=center><font color="#000000">&lt;#Group1&gt;</font></div>
<div align=left><font size=2><b>Вид оплаты: &lt;#VidOpl&gt;</b></font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Топливо</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Порог, л</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Бонус</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Цена</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Цена с бонусом</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Продано, л</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Бонус, л</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Всего, л</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Сумма, руб.</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Бонус, руб.</font></div></td>
</tr>
<tr><td colspan=10 valign=middle style="border-color: #000000;"><font size=2>&lt;#Group2&gt;</font></td></tr>
<tr><td colspan=10 bgcolor="#e0e0e0" valign=middle style="border-color: #000000; background-color: #e0e0e0;"><font size=2><b>Подвид оплаты: &lt;#SubOpl&gt;</b></font></td></tr>
<tr><td colspan=10 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#GSM&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Por&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Prc&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Price&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#PriceB&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Prodano&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BonusL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#AllL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Money&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BMoney&gt;</font></div></td>
</tr>
<tr><td colspan=10 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=10 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndGroup2&gt;</font></td></tr>
<tr><td colspan=10 valign=middle style="border-color: #000000;"><font size=2>&lt;#AllItog&gt;</font></td></tr>
<tr><td colspan=5 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого по виду оплаты:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#ProdAL&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#BonusAL&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#AllAL&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#MoneyA&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#BMoneyA&gt;</font></div></td></tr>
<tr><td colspan=10 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndAllItog&gt;</font></td></tr>
</table>
<br>
<div align=center><font color="#000000">&lt;#EndGroup1&gt;</font></div>
<div align=left><font size=2><b>Всего по отчету:</b> продано &lt;#Litre&gt; л, бонусных &lt;#BLitre&gt; л, всего &lt;#ALitre&gt; л; сумма &lt;#Summa&gt; руб., бонусы &lt;#BSumma&gt; руб.</font></div>
<br><div align=right><font size=2>Отчет сформирован &lt;#CurDateTime&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Периодический отчет о возврате"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Периодический отчет о возврате.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=left><font size=2>&lt;#OrgName&gt;, ИНН &lt;#INN&gt;</font></div>
<div align=left><font size=2>&lt;#SubOrgName&gt;, &lt;#Address&gt;</font></div>
<div align=left><font size=2>ККМ &lt;#KKMModel&gt;, заводской № &lt;#KKMNum&gt;, регистрационный № &lt;#KKMRNum&gt; (№ &lt;#NKKM&gt;)</font></div>
<br>
<div align=center><font size=4><b>Отчет о возврате денежных сумм покупателям по неиспользованным кассовым чекам</b></font></div>
<div align=center><font size=2>Смены № &lt;#SmNum&gt;, с &lt;#BegTime&gt; по &lt;#EndTime&gt;</font></div>
<div align=center><font color="#000000">&lt;#Group&gt;</font></div>
<div align=left><font size=2><b>Вид оплаты: &lt;#VidOpl&gt;</b></font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>№ п/п</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>№ чека</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Смена</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Дата</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Время</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>ТРК / отдел</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Товар</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Кол-во</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Цена</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Сумма</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Оплата</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Вид оплаты</font></div></td>
</tr>
<tr><td colspan=12 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#NN&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#NNC&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Smena&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Data&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Time&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Trk&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#GSM&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Kolvo&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Price&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Payment&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Payment1&gt;</font></td>
</tr>
<tr><td colspan=12 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=12 valign=middle style="border-color: #000000;"><font size=2>&lt;#AllItog&gt;</font></td></tr>
<tr><td colspan=9 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Наличными:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#NSumma&gt;</font></div></td><td colspan=2 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td></tr>
<tr><td colspan=9 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Безналичными:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#BSumma&gt;</font></div></td><td colspan=2 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td></tr>
<tr><td colspan=9 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#SummaAll&gt;</font></div></td><td colspan=2 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td></tr>
<tr><td colspan=12 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndAllItog&gt;</font></td></tr>
</table>
<div align=left><font size=2>Сумма прописью: &lt;#SummaText&gt;</font></div>
<br>
<div align=center><font color="#000000">&lt;#EndGroup&gt;</font></div>
<div align=left><font size=2><b>Всего возвращено: &lt;#SmRes&gt; (&lt;#SmResTxt&gt;)</b></font></div>
<br>
<div align=left><font size=2>Составлен &lt;#Date&gt;</font></div>
<div align=left><font size=2>Кассир-операционист _______________ &lt;#Operator&gt; &lt;#OperatorName&gt;</font></div>
<div align=left><font size=2>Администратор _______________ &lt;#ManagerName&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Подвал сменного отчета"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Подвал сменного отчета.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<br>
<div align=left><font size=2>Смену № &lt;#SmNum&gt; сдал: _______________ &lt;#Operator&gt;</font></div>
<div align=left><font size=2>Смену принял: _______________ &lt;#Operator2&gt;</font></div>
<div align=left><font size=2>Проверил: _______________ &lt;#Operator3&gt;</font></div>
<br>
<div align=right><font size=2>&lt;#Date&gt; &lt;#DateT&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Расшифровка откачки топлива"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Расшифровка откачки топлива.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Расшифровка откачки топлива</b></font></div>
<div align=center><font color="#000000">&lt;#Group&gt;</font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Автомобиль</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Топливо</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Резервуар</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Номер документа</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Примечание</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Объем, л</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Плотность</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Масса, кг</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Температура</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Дата и время</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Объем факт., л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Плотность факт.</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Масса факт., кг</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Отклонение</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Объем в АЦ, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Плотность в АЦ</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Температура в АЦ</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Масса в АЦ, кг</font></div></td>
</tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#CarName&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#GSM&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#S&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#NDoc&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#PrName&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Vol&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Den&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Mass&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#T&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#PrDT&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#VolF&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#DenF&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#MassF&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Delta&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CFVol&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CFDen&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CFTmp&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CFVKg&gt;</font></div></td>
</tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#AllItog&gt;</font></td></tr>
<tr><td colspan=5 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#iVol&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#iMass&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td></tr>
<tr><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого факт.:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#iVolF&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#iMassF&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#iCFVol&gt;</font></div></td><td colspan=2 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#iCFVKg&gt;</font></div></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndAllItog&gt;</font></td></tr>
</table>
<div align=center><font color="#000000">&lt;#EndGroup&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Расшифровка поступления топлива"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Расшифровка поступления топлива.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Расшифровка поступления топлива</b></font></div>
<div align=center><font color="#000000">&lt;#Group&gt;</font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Автомобиль</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Топливо</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Резервуар</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Номер документа</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Примечание</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Объем, л</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Плотность</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Масса, кг</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Температура</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Дата и время</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Объем факт., л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Плотность факт.</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Масса факт., кг</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Отклонение</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Объем в АЦ, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Плотность в АЦ</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Температура в АЦ</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Масса в АЦ, кг</font></div></td>
</tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#CarName&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#GSM&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#S&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#NDoc&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#PrName&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Vol&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Den&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Mass&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#T&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#PrDT&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#VolF&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#DenF&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#MassF&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Delta&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CFVol&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CFDen&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CFTmp&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CFVKg&gt;</font></div></td>
</tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#AllItog&gt;</font></td></tr>
<tr><td colspan=5 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#iVol&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#iMass&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td></tr>
<tr><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого факт.:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#iVolF&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#iMassF&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#iCFVol&gt;</font></div></td><td colspan=2 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#iCFVKg&gt;</font></div></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndAllItog&gt;</font></td></tr>
</table>
<div align=center><font color="#000000">&lt;#EndGroup&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Финансовый отчет нестандартный"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Финансовый отчет нестандартный.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Финансовый отчет нестандартный</b></font></div>
<div align=center><font size=2>Смена № &lt;#SmNum&gt;, с &lt;#BegTime&gt; по &lt;#EndTime&gt;, оператор &lt;#Operator&gt;</font></div>
<br>
<div align=center><font color="#000000">&lt;#Group&gt;</font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Резервуар</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Топливо</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Цена</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Остаток расч. на начало, л</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Уровень на начало, см</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Приход, л</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Приход, кг</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Приход факт., л</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Приход факт., кг</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Плотность</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Плотность на начало</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Плотность на конец</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Уровень на конец, см</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Уровень на конец, мм</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Вода, мм</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Остаток на конец, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Вода</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Остаток расч. на конец, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Остаток книжный, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Остаток книжный, кг</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Излишки (недостача), л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Реализация, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Реализация, кг</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Мерник, л</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>ТРК</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Отпущено, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Счетчик мех. на начало</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Счетчик мех. на конец</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Счетчик эл. на начало</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Счетчик эл. на конец</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Расход, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Возврат, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Наличные, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Наличные, руб.</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Безналичные, л</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&nbsp;</font></td>
</tr>
<tr><td colspan=12 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#R&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#GSM&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Pri&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CBL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BSm&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SPrx&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SPrK&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SPrxF&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SPrkF&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Plt&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#PltB&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#PltE&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#OSm&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SEndM&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#LvW&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Ol&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Wt&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CEL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CEL2&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CEK2&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#REndL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SiloSm&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SiloSmK&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SmM&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#N&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Trk&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#TrkBeg&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#TrkEnd&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#TrkBegEl&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#TrkEndEl&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#TrkRsx&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#TrkSmM&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#NalL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BNalL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&nbsp;</font></td>
</tr>
<tr><td colspan=12 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=12 valign=middle style="border-color: #000000;"><font size=2>&lt;#Itog&gt;</font></td></tr>
<tr><td colspan=9 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#SiloSm&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#SiloSmK&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#SmM&gt;</font></div></td></tr>
<tr><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Trk&gt;</font></div></td><td colspan=4 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#TrkRsx&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#TrkSmM&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#NalL&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#BNalL&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td></tr>
<tr><td colspan=12 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndItog&gt;</font></td></tr>
</table>
<div align=center><font color="#000000">&lt;#EndGroup&gt;</font></div>
<br>
<div align=left><font size=2>Наличными, л: &lt;#NAL&gt;</font></div>
<div align=left><font size=2>Безналичными, л: &lt;#Bezn&gt;</font></div>
<div align=left><font size=2><b>Итого наличными, руб.: &lt;#ItogoRub&gt;</b></font></div>
</font>
</body></html>
)html"_cp},
    {"Расширенный отчет по ведомостям"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Расширенный отчет по ведомостям.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Расширенный отчет по ведомостям</b></font></div>
<div align=center><font size=2>&lt;#Date&gt;</font></div>
<div align=center><font size=2>Оператор: &lt;#Operator&gt;</font></div>
<br>
<div align=center><font color="#000000">&lt;#Group&gt;</font></div>
<div align=left><font size=2><b>Контрагент: &lt;#Organization&gt;</b>, лимит &lt;#AllLimit&gt; л</font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Дата</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Время</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Автомобиль</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Водитель</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Ведомость</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Топливо</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Литры</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Кг</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Сумма</font></div></td>
</tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#TideDate&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#TideTime&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#CarNumber&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#DriverName&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#List&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#GSM&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Liter&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Kg&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td>
</tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#Itog&gt;</font></td></tr>
<tr><td colspan=6 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&lt;#ItogGSM&gt;</font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#ItogLiter&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#ItogKg&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#ItogSumma&gt;</font></div></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndItog&gt;</font></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#AllItog&gt;</font></td></tr>
<tr><td colspan=6 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&lt;#GSMItog&gt;</font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#LiterItog&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#KgItog&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#SummaItog&gt;</font></div></td></tr>
<tr><td colspan=8 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Всего по контрагенту:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#AllSumma&gt;</font></div></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndAllItog&gt;</font></td></tr>
</table>
<br>
<div align=center><font color="#000000">&lt;#EndGroup&gt;</font></div>
<div align=right><font size=2>Отчет сформирован &lt;#CurDate&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Отчет по талонам"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Отчет по талонам.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Отчет по талонам</b></font></div>
<div align=center><font size=2>с &lt;#BDate&gt; по &lt;#EDate&gt;</font></div>
<div align=center><font size=2><b>&lt;#Otliv&gt;</b></font></div>
<br>
<div align=center><font color="#000000">&lt;#Group1&gt;</font></div>
<div align=left><font size=2><b>Вид оплаты: &lt;#VidOplName&gt;</b></font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td width="25%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Номер талона</font></div></td>
<td width="25%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Дата</font></div></td>
<td width="25%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Номинал, л</font></div></td>
<td width="25%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Отпущено, л</font></div></td>
</tr>
<tr><td colspan=4 valign=middle style="border-color: #000000;"><font size=2>&lt;#Group&gt;</font></td></tr>
<tr><td colspan=4 bgcolor="#e0e0e0" valign=middle style="border-color: #000000; background-color: #e0e0e0;"><font size=2><b>Топливо: &lt;#GSM&gt;</b></font></td></tr>
<tr><td colspan=4 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Num&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#CDate&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Litre&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Use&gt;</font></div></td>
</tr>
<tr><td colspan=4 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=4 valign=middle style="border-color: #000000;"><font size=2>&lt;#Itog&gt;</font></td></tr>
<tr><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого по</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&lt;#GSM&gt;</font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Litre&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Use&gt;</font></div></td></tr>
<tr><td colspan=4 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndItog&gt;</font></td></tr>
<tr><td colspan=4 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndGroup&gt;</font></td></tr>
<tr><td colspan=4 valign=middle style="border-color: #000000;"><font size=2>&lt;#AllItog&gt;</font></td></tr>
<tr><td colspan=2 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Всего:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#AllLitre&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#AllUse&gt;</font></div></td></tr>
<tr><td colspan=4 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndAllItog&gt;</font></td></tr>
</table>
<br>
<div align=center><font color="#000000">&lt;#EndGroup1&gt;</font></div>
<br><div align=right><font size=2>Отчет сформирован &lt;#CurDateTime&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Информация о резервуарах"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Информация о резервуарах.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Информация о резервуарах</b></font></div>
<div align=center><font color="#000000">&lt;#Group&gt;</font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td colspan=16 valign=middle style="border-color: #000000;"><div align=center><font size=2>Показатели резервуара</font></div></td>
</tr>
<tr><td colspan=16 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Резервуар</font></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#S&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Наименование</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#SiloName&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>Топливо</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#GSM&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>Цена</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Price&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Вместимость, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Volume&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Свободный объем, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#FreeV&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Уровень на начало</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SBM&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Уровень на конец</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SEM&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Остаток на начало, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BOL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>при 20°, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BOL20&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>на начало, кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BOK&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Расч. на начало, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BOR&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Расч. при 20°, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BOR20&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Расч. на начало, кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BOKc&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Расч. на начало, кг (у.в.)</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BOKcuv&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Остаток на конец, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#EOL&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>на конец, кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#EOK&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>при 20°, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#EOL20&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Расч. на конец, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#EOR&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Расч. при 20°, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#EOR20&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Расч. на конец, кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#EOKc&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Расч. на конец, кг (у.в.)</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#EOKcuv&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Уровень, мм</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Lv&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Объем, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Vol&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Вода, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Wt&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Вода, мм</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#W&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Температура</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#T&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Плотность</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Plt&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Плотность (ед.)</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Plot&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Плотность на начало</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#PltB&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Плотность на конец</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#PltE&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Плотность при 20°</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Pl20&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Плотн. при 20° на начало</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#P20B&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Плотн. при 20° на конец</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#P20E&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Приход, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#PL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Приход (ТТН), л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SPrx&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Приход при 20°, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SP20&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Приход, кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#PK&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Приход (ТТН), кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SPrk&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Приход факт., л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SPrxF&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Приход факт., кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SPrkF&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Расход, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SRsx&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Расход при 20°, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SR20&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Расход, кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SRsk&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Расход факт., л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SRsxF&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Расход факт., кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#SRskF&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Наличные, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#RNL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Наличные, кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#RNK&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Наличные, руб.</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#RNR&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Безналичные, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#RBL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Безналичные, кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#RBK&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Безналичные, руб.</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#RBR&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Всего, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#IRL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Всего, кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#IRK&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Всего, руб.</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#IRR&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Отклонение уровня</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#REndM&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Излишки (недостача), л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>при 20°, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BL20&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Излишки (недостача), кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BLK&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Излишки (недостача), кг (у.в.)</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BLKuv&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Сверх нормы, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#REndL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Сверх нормы при 20°, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#REL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>Сверх нормы, кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#REndK&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&nbsp;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&nbsp;</font></td>
</tr>
<tr><td colspan=16 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=16 valign=middle style="border-color: #000000;"><font size=2>&lt;#Itog&gt;</font></td></tr>
<tr><td colspan=2 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Наличные, л</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#RNL&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Наличные, руб.</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#RNR&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Безналичные, л</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#RBL&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Безналичные, руб.</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#RBR&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Всего, л</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#IRL&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Всего, руб.</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#IRR&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Приход, л</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#PL&gt;</font></div></td></tr>
<tr><td colspan=16 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndItog&gt;</font></td></tr>
</table>
<div align=center><font color="#000000">&lt;#EndGroup&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Акт возврата"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Акт возврата.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
&lt;#paramrep TrkPrefix=ТРК&gt;
&lt;#paramrep PrintCategory=<font color="#000000">Trk</font>&gt;
&lt;#paramrep PrintTovar=GSM&gt;
&lt;#paramrep PrintDepName=???&gt;
<div align=left><font size=2>&lt;#OrgName&gt;</font></div>
<div align=left><font size=2>ККМ &lt;#KKMModel&gt;, заводской № &lt;#KKMNum&gt;, регистрационный № &lt;#KKMRNum&gt;</font></div>
<div align=right><font size=2>УТВЕРЖДАЮ<br>Директор _______________</font></div>
<br>
<div align=left><font size=2>Дата и время открытия смены &lt;#BegTime&gt;</font></div>
<div align=left><font size=2>Дата и время закрытия смены &lt;#EndTime&gt;</font></div>
<br>
<div align=center><font size=4><b>АКТ N &lt;#SmNum&gt;<br>О ВОЗВРАТЕ ДЕНЕЖНЫХ СУММ ПОКУПАТЕЛЯМ<br>ПО НЕИСПОЛЬЗОВАННЫМ КАССОВЫМ ЧЕКАМ</b></font></div>
<div align=center><font size=2>контрольно-кассовая машина N &lt;#NKKM&gt;</font></div>
<br>
<div align=center><font color="#000000">&lt;#Group&gt;</font></div>
<div align=left><font size=2><b>Вид оплаты: &lt;#VidOpl&gt;</b></font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>N п/п</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>N чека</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Дата</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Время</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Название отдела</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Товар</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Кол-во</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Цена</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Сумма</font></div></td>
</tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#NN&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#NNC&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Data&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Time&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Trk&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#GSM&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Kolvo&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Price&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td>
</tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#AllItog&gt;</font></td></tr>
<tr><td colspan=8 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Наличными:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#NSumma&gt;</font></div></td></tr>
<tr><td colspan=8 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Безналичными:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#BSumma&gt;</font></div></td></tr>
<tr><td colspan=8 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#SummaAll&gt;</font></div></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndAllItog&gt;</font></td></tr>
</table>
<div align=left><font size=2>Сумма прописью: &lt;#SummaText&gt;</font></div>
<br>
<div align=center><font color="#000000">&lt;#EndGroup&gt;</font></div>
<div align=left><font size=2><b>Всего возвращено покупателям по неиспользованным кассовым чекам: &lt;#SmRes&gt; (&lt;#SmResTxt&gt;)</b></font></div>
<br>
<div align=left><font size=2>Составлен &lt;#Date&gt;</font></div>
<div align=left><font size=2>Члены комиссии: _______________ _______________</font></div>
<div align=left><font size=2>Кассир-операционист _______________ &lt;#Operator&gt;</font></div>
<div align=left><font size=2>Администратор _______________</font></div>
</font>
</body></html>
)html"_cp},
    {"История продаж по ТРК"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\История продаж по ТРК.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
&lt;#paramrep MaxVidOplLength=16&gt;
<div align=center><font size=4><b>История продаж по ТРК &lt;#TrkN&gt;</b></font></div>
<div align=center><font size=2>&lt;#AZS&gt;</font></div>
<div align=center><font size=2>Период: с &lt;#BegTime&gt; по &lt;#EndTime&gt;</font></div>
<br>
<div align=center><font color="#000000">&lt;#Group&gt;</font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Дата</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Время</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Клиент</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Топливо</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Операция</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Вид оплаты</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Тип отлива</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Литры</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Сумма</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Автомобиль</font></div></td>
</tr>
<tr><td colspan=10 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Date&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Time&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Op&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#GSM&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Oper&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#VidOpl&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#TipOtl&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Liter&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#AutoMobil&gt;</font></td>
</tr>
<tr><td colspan=10 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
</table>
<div align=center><font color="#000000">&lt;#EndGroup&gt;</font></div>
<br><div align=right><font size=2>Отчет сформирован &lt;#CurDateTime&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Непроизведенные возвраты на терминал"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Непроизведенные возвраты на терминал.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Непроизведенные возвраты на терминал</b></font></div>
<div align=center><font size=2>&lt;#AZS&gt;</font></div>
<div align=center><font size=2>Смена № &lt;#SmNum&gt;, с &lt;#BegTime&gt; по &lt;#EndTime&gt;</font></div>
<div align=center><font size=2>Оператор: &lt;#Operator&gt;</font></div>
<br>
<div align=center><font color="#000000">&lt;#Group&gt;</font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td width="12%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Дата</font></div></td>
<td width="12%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Время</font></div></td>
<td width="12%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Тип карты</font></div></td>
<td width="12%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Номер карты</font></div></td>
<td width="12%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Топливо</font></div></td>
<td width="12%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Литры</font></div></td>
<td width="12%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Сумма</font></div></td>
<td width="12%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Транзакция</font></div></td>
</tr>
<tr><td colspan=8 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Date&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Time&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#TK&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#NumCard&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#GSM&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Liter&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Tran&gt;</font></td>
</tr>
<tr><td colspan=8 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=8 valign=middle style="border-color: #000000;"><font size=2>&lt;#Itog&gt;</font></td></tr>
<tr><td colspan=5 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Liter&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td></tr>
<tr><td colspan=8 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndItog&gt;</font></td></tr>
</table>
<div align=center><font color="#000000">&lt;#EndGroup&gt;</font></div>
<br><div align=right><font size=2>Отчет сформирован &lt;#CurDate&gt; &lt;#CurTime&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Отчет по картам"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Отчет по картам.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Отчет по картам</b></font></div>
<div align=center><font size=2>&lt;#AZS&gt;</font></div>
<div align=center><font size=2>Смена № &lt;#SmNum&gt;, с &lt;#BegDate&gt; по &lt;#EndDate&gt;</font></div>
<br>
<div align=center><font color="#000000">&lt;#Group1&gt;</font></div>
<div align=left><font size=2><b>Вид оплаты: &lt;#VidOpl&gt;</b></font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>N</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Дата</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Время</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Номер карты</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Топливо</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Скидка</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Базовая цена</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Сумма без скидки</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Сумма скидки</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Кол-во, л</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Цена</font></div></td>
<td width="8%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Сумма</font></div></td>
</tr>
<tr><td colspan=12 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#NN&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Date&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Time&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#CardNum&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#GSM&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Dsc&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BPr&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BSum&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#DSum&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Kolvo&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Price&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td>
</tr>
<tr><td colspan=12 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=12 valign=middle style="border-color: #000000;"><font size=2>&lt;#AllItog&gt;</font></td></tr>
<tr><td colspan=9 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого по виду оплаты:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Vol&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#SummaAll&gt;</font></div></td></tr>
<tr><td colspan=12 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndAllItog&gt;</font></td></tr>
</table>
<br>
<div align=center><font color="#000000">&lt;#EndGroup1&gt;</font></div>
<div align=left><font size=2><b>Всего: &lt;#VidOplVol&gt; л на сумму &lt;#VidOplSum&gt; руб.</b></font></div>
<div align=right><font size=2>Отчет сформирован &lt;#CurDate&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Отчет по откачке топлива"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Отчет по откачке топлива.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Акты откачки топлива</b></font></div>
<div align=center><font size=2>&lt;#AZS&gt;</font></div>
<br>
<div align=center><font color="#000000">&lt;#Group&gt;</font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Показатель</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Операция №&lt;#OpNum&gt;</font></div></td>
</tr>
<tr><td colspan=2 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Номер операции</font></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#OpNum&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Смена</font></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#SmNum&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Дата</font></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Date&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Оператор</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Operator&gt;</font></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Топливо</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#GSM&gt;</font></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Резервуар</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#SiloName&gt;</font></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Автомобиль</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Auto&gt;</font></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Ответственное лицо</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#FIO&gt;</font></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Объем по ТТН, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CarVolTTN&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Масса по ТТН, кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Ves&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Плотность по ТТН</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#UdVes&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Время начала</font></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#BegTime&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Время окончания</font></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#EndTime&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Уровень до, мм</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#LvlBefore&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Уровень после, мм</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#LvlAfter&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Объем фактический, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Fact1&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Плотность фактическая</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#FactPlotn&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Масса фактическая, кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#FactKg&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Температура</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Temper&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Допуск, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Dopusk&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Излишки, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#DeltaPlus&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Недостача, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#DeltaMinus&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Объем в АЦ, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CFVol&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Плотность в АЦ</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CFDen&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Температура в АЦ</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CFTmp&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Масса в АЦ, кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CFVKg&gt;</font></div></td>
</tr>
<tr><td colspan=2 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
</table>
<div align=center><font color="#000000">&lt;#EndGroup&gt;</font></div>
<br><div align=right><font size=2>Отчет сформирован &lt;#CurDateTime&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Отчет по приходу топлива"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Отчет по приходу топлива.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Акты приема топлива</b></font></div>
<div align=center><font size=2>&lt;#AZS&gt;</font></div>
<br>
<div align=center><font color="#000000">&lt;#Group&gt;</font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Показатель</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Операция №&lt;#OpNum&gt;</font></div></td>
</tr>
<tr><td colspan=2 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Номер операции</font></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#OpNum&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Смена</font></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#SmNum&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Дата</font></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Date&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Оператор</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Operator&gt;</font></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Топливо</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#GSM&gt;</font></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Резервуар</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#SiloName&gt;</font></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Автомобиль</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Auto&gt;</font></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Ответственное лицо</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#FIO&gt;</font></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Объем по ТТН, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CarVolTTN&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Масса по ТТН, кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Ves&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Плотность по ТТН</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#UdVes&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Время начала</font></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#BegTime&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Время окончания</font></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#EndTime&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Уровень до, мм</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#LvlBefore&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Уровень после, мм</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#LvlAfter&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Объем фактический, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Fact1&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Плотность фактическая</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#FactPlotn&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Масса фактическая, кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#FactKg&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Температура</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Temper&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Допуск, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Dopusk&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Излишки, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#DeltaPlus&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Недостача, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#DeltaMinus&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Объем в АЦ, л</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CFVol&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Плотность в АЦ</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CFDen&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Температура в АЦ</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CFTmp&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>Масса в АЦ, кг</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#CFVKg&gt;</font></div></td>
</tr>
<tr><td colspan=2 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
</table>
<div align=center><font color="#000000">&lt;#EndGroup&gt;</font></div>
<br><div align=right><font size=2>Отчет сформирован &lt;#CurDateTime&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Финансовый отчет"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Финансовый отчет.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Финансовый отчет</b></font></div>
<div align=center><font color="#000000">&lt;#Group&gt;</font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td width="5%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Топливо</font></div></td>
<td width="5%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Цена</font></div></td>
<td colspan=2 valign=middle style="border-color: #000000;"><div align=center><font size=2>Вид оплаты 0</font></div></td>
<td colspan=2 valign=middle style="border-color: #000000;"><div align=center><font size=2>Вид оплаты 2</font></div></td>
<td colspan=2 valign=middle style="border-color: #000000;"><div align=center><font size=2>Вид оплаты 4</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Вид оплаты 5</font></div></td>
<td colspan=2 valign=middle style="border-color: #000000;"><div align=center><font size=2>Вид оплаты 8</font></div></td>
<td colspan=2 valign=middle style="border-color: #000000;"><div align=center><font size=2>Вид оплаты 9</font></div></td>
<td colspan=2 valign=middle style="border-color: #000000;"><div align=center><font size=2>Вид оплаты 10</font></div></td>
<td colspan=2 valign=middle style="border-color: #000000;"><div align=center><font size=2>Наличные</font></div></td>
<td colspan=2 valign=middle style="border-color: #000000;"><div align=center><font size=2>Безналичные</font></div></td>
<td colspan=2 valign=middle style="border-color: #000000;"><div align=center><font size=2>Всего</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>&nbsp;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&nbsp;</font></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>руб.</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>руб.</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>руб.</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>руб.</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>руб.</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>руб.</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>руб.</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>руб.</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>руб.</font></div></td>
</tr>
<tr><td colspan=21 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#GSM&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Price&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#L0&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#S0&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#L2&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#S2&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#L4&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#S4&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#L5&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#L8&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#S8&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#L9&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#S9&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#L10&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#S10&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#NL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#NS&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BS&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#AL&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#AS&gt;</font></div></td>
</tr>
<tr><td colspan=21 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=21 valign=middle style="border-color: #000000;"><font size=2>&lt;#Itog&gt;</font></td></tr>
<tr><td colspan=2 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#L0&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#S0&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#L2&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#S2&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#L4&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#S4&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#L5&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#L8&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#S8&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#L9&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#S9&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#L10&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#S10&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#NL&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#NS&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#BL&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#BS&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#AL&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#AS&gt;</font></div></td></tr>
<tr><td colspan=21 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndItog&gt;</font></td></tr>
</table>
<div align=center><font color="#000000">&lt;#EndGroup&gt;</font></div>
<br>
<div align=left><font size=2>Наличными за топливо, руб.: &lt;#NalItog&gt;</font></div>
<div align=left><font size=2>Товары, руб.: &lt;#Tovary&gt;; всего товаров, руб.: &lt;#TovaryAllSum&gt;</font></div>
<div align=left><font size=2>Всего наличными, руб.: &lt;#AllSum&gt;</font></div>
<div align=left><font size=2>Принято в кассу, руб.: &lt;#Prin&gt;; выдано из кассы, руб.: &lt;#Sdano&gt;</font></div>
<div align=left><font size=2>Вторая касса: принято, руб.: &lt;#Prin2&gt;; выдано, руб.: &lt;#Sdano2&gt;; сдано, руб.: &lt;#Peredano2&gt;</font></div>
<div align=left><font size=2><b>Сдано, руб.: &lt;#Peredano&gt;</b> (с учетом переливов: &lt;#PeredanoEl&gt;; с учетом расхождений: &lt;#PeredanoEp&gt;)</font></div>
<div align=left><font size=2><b>Итого по смене, руб.: &lt;#AllItog2&gt;</b></font></div>
<br>
<div align=left><font size=2>Вид оплаты 0: топливо &lt;#IGSMSVO0&gt; руб. (&lt;#IGSMLVO0&gt; л, &lt;#IGSMKVO0&gt; кг), товары &lt;#ITovSVO0&gt; руб. (&lt;#ITovKVO0&gt;), всего &lt;#IAllSVO0&gt; руб.</font></div>
<div align=left><font size=2>Вид оплаты 2: топливо &lt;#IGSMSVO2&gt; руб. (&lt;#IGSMLVO2&gt; л, &lt;#IGSMKVO2&gt; кг), товары &lt;#ITovSVO2&gt; руб. (&lt;#ITovKVO2&gt;), всего &lt;#IAllSVO2&gt; руб.</font></div>
<div align=left><font size=2>Вид оплаты 4: топливо &lt;#IGSMSVO4&gt; руб. (&lt;#IGSMLVO4&gt; л, &lt;#IGSMKVO4&gt; кг), товары &lt;#ITovSVO4&gt; руб. (&lt;#ITovKVO4&gt;), всего &lt;#IAllSVO4&gt; руб.</font></div>
<div align=left><font size=2>Вид оплаты 5: топливо &lt;#IGSMSVO5&gt; руб. (&lt;#IGSMLVO5&gt; л, &lt;#IGSMKVO5&gt; кг), товары &lt;#ITovSVO5&gt; руб. (&lt;#ITovKVO5&gt;), всего &lt;#IAllSVO5&gt; руб.</font></div>
<div align=left><font size=2>Вид оплаты 8: топливо &lt;#IGSMSVO8&gt; руб. (&lt;#IGSMLVO8&gt; л, &lt;#IGSMKVO8&gt; кг), товары &lt;#ITovSVO8&gt; руб. (&lt;#ITovKVO8&gt;), всего &lt;#IAllSVO8&gt; руб.</font></div>
<div align=left><font size=2>Вид оплаты 9: топливо &lt;#IGSMSVO9&gt; руб. (&lt;#IGSMLVO9&gt; л, &lt;#IGSMKVO9&gt; кг), товары &lt;#ITovSVO9&gt; руб. (&lt;#ITovKVO9&gt;), всего &lt;#IAllSVO9&gt; руб.</font></div>
<div align=left><font size=2>Вид оплаты 10: топливо &lt;#IGSMSVO10&gt; руб. (&lt;#IGSMLVO10&gt; л, &lt;#IGSMKVO10&gt; кг), товары &lt;#ITovSVO10&gt; руб. (&lt;#ITovKVO10&gt;), всего &lt;#IAllSVO10&gt; руб.</font></div>
</font>
</body></html>
)html"_cp},
    {"Ведомость по автомобилю"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Ведомость по автомобилю.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Ведомость по автомобилю</b></font></div>
<div align=center><font size=2>&lt;#AZS&gt;</font></div>
<div align=center><font size=2>Период с &lt;#Date1&gt; по &lt;#Date2&gt;</font></div>
<div align=center><font size=2>Контрагент: &lt;#Organization&gt;</font></div>
<div align=center><font size=2>Автомобиль: &lt;#Auto&gt;</font></div>
<br>
<div align=center><font color="#000000">&lt;#Group&gt;</font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>N</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Дата</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Время</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Автомобиль</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Водитель</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Ведомость</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Топливо</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Литры</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Сумма</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Вид оплаты</font></div></td>
</tr>
<tr><td colspan=10 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Num&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Date&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Time&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Number&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Driver&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#List&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#GSM&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Liter&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#VidOpl&gt;</font></td>
</tr>
<tr><td colspan=10 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=10 valign=middle style="border-color: #000000;"><font size=2>&lt;#Itog&gt;</font></td></tr>
<tr><td colspan=7 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Liter&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td></tr>
<tr><td colspan=10 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndItog&gt;</font></td></tr>
</table>
<div align=center><font color="#000000">&lt;#EndGroup&gt;</font></div>
<br><div align=right><font size=2>Отчет сформирован &lt;#CurDate&gt; &lt;#CurTime&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Ведомость по водителю"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Ведомость по водителю.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Ведомость по водителю</b></font></div>
<div align=center><font size=2>&lt;#AZS&gt;</font></div>
<div align=center><font size=2>Период с &lt;#Date1&gt; по &lt;#Date2&gt;</font></div>
<div align=center><font size=2>Контрагент: &lt;#Organization&gt;</font></div>
<div align=center><font size=2>Водитель: &lt;#DriverName&gt;</font></div>
<br>
<div align=center><font color="#000000">&lt;#Group&gt;</font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>N</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Дата</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Время</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Автомобиль</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Водитель</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Ведомость</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Топливо</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Литры</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Сумма</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Вид оплаты</font></div></td>
</tr>
<tr><td colspan=10 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Num&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Date&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Time&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Number&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Driver&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#List&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#GSM&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Liter&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#VidOpl&gt;</font></td>
</tr>
<tr><td colspan=10 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=10 valign=middle style="border-color: #000000;"><font size=2>&lt;#Itog&gt;</font></td></tr>
<tr><td colspan=7 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Liter&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td></tr>
<tr><td colspan=10 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndItog&gt;</font></td></tr>
</table>
<div align=center><font color="#000000">&lt;#EndGroup&gt;</font></div>
<br><div align=right><font size=2>Отчет сформирован &lt;#CurDate&gt; &lt;#CurTime&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Отчет по договорам"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Отчет по договорам.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Отчет по договорам</b></font></div>
<div align=center><font size=2>&lt;#AZS&gt;</font></div>
<div align=center><font size=2>&lt;#Date&gt;</font></div>
<div align=center><font size=2>Оператор: &lt;#Operator&gt;</font></div>
<br>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Покупатель</font></div></td>
<td colspan=2 valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#GSM&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>&nbsp;</font></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Литры</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Сумма</font></div></td>
</tr>
<tr><td colspan=3 valign=middle style="border-color: #000000;"><font size=2>&lt;#Group&gt;</font></td></tr>
<tr><td colspan=3 bgcolor="#e0e0e0" valign=middle style="border-color: #000000; background-color: #e0e0e0;"><font size=2><b>Вид оплаты: &lt;#VidOplName&gt;</b></font></td></tr>
<tr><td colspan=3 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Organization&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Liter&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td>
</tr>
<tr><td colspan=3 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=3 valign=middle style="border-color: #000000;"><font size=2>&lt;#Itog&gt;</font></td></tr>
<tr><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Liter&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td></tr>
<tr><td colspan=3 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndItog&gt;</font></td></tr>
<tr><td colspan=3 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndGroup&gt;</font></td></tr>
</table>
<br><div align=right><font size=2>Отчет сформирован &lt;#CurDate&gt; &lt;#CurTime&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Отчет по ведомостям за период"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Отчет по ведомостям за период.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Отчет по ведомостям за период</b></font></div>
<div align=center><font size=2>&lt;#AZS&gt;</font></div>
<div align=center><font size=2>&lt;#Date&gt;</font></div>
<div align=center><font size=2>Оператор: &lt;#Operator&gt;</font></div>
<br>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Контрагент</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Лимит на день, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Лимит на неделю, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Лимит на месяц, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Лимит общий, л</font></div></td>
<td colspan=4 valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#GSM&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>&nbsp;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&nbsp;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&nbsp;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&nbsp;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&nbsp;</font></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Литры</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Кг</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Сумма</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Цена</font></div></td>
</tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#Group&gt;</font></td></tr>
<tr><td colspan=100 bgcolor="#e0e0e0" valign=middle style="border-color: #000000; background-color: #e0e0e0;"><font size=2><b>Вид оплаты: &lt;#VidOplName&gt;</b></font></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Organization&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#DayLimit&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#WeekLimit&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#MonthLimit&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#AllLimit&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Liter&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Kg&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Price&gt;</font></div></td>
</tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#Itog&gt;</font></td></tr>
<tr><td colspan=5 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Liter&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Kg&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndItog&gt;</font></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndGroup&gt;</font></td></tr>
</table>
<br><div align=right><font size=2>Отчет сформирован &lt;#CurDate&gt; &lt;#CurTime&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Ведомость по контрагенту"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Ведомость по контрагенту.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Ведомость по контрагенту</b></font></div>
<div align=center><font size=2>&lt;#AZS&gt;</font></div>
<div align=center><font size=2>&lt;#Period&gt;</font></div>
<div align=center><font size=2>Контрагент: &lt;#Organization&gt;</font></div>
<div align=center><font size=2>Оператор: &lt;#Operator&gt;</font></div>
<br>
<div align=center><font color="#000000">&lt;#Group&gt;</font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td width="9%" valign=middle style="border-color: #000000;"><div align=center><font size=2>N</font></div></td>
<td width="9%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Дата</font></div></td>
<td width="9%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Время</font></div></td>
<td width="9%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Автомобиль</font></div></td>
<td width="9%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Водитель</font></div></td>
<td width="9%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Ведомость</font></div></td>
<td width="9%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Топливо</font></div></td>
<td width="9%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Цена</font></div></td>
<td width="9%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Литры</font></div></td>
<td width="9%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Сумма</font></div></td>
<td width="9%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Вид оплаты</font></div></td>
</tr>
<tr><td colspan=11 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Num&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Date&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#Time&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Number&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#Driver&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#List&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#GSM&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Price&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Liter&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#VidOpl&gt;</font></td>
</tr>
<tr><td colspan=11 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=11 valign=middle style="border-color: #000000;"><font size=2>&lt;#AllItog&gt;</font></td></tr>
<tr><td colspan=8 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&lt;#GSMItog&gt;</font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#GSMLiter&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#GSMSumma&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td></tr>
<tr><td colspan=8 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#LiterA&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Itogo&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2>&nbsp;</font></td></tr>
<tr><td colspan=11 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndAllItog&gt;</font></td></tr>
</table>
<div align=center><font color="#000000">&lt;#EndGroup&gt;</font></div>
<br><div align=right><font size=2>Отчет сформирован &lt;#CurDate&gt; &lt;#CurTime&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Финансовый отчет по кассам"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Финансовый отчет по кассам.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
&lt;#paramrep RepType=2E&gt;
<div align=center><font size=4><b>Финансовый отчет по кассам</b></font></div>
<div align=center><font size=2>с &lt;#BDate&gt; по &lt;#EDate&gt;</font></div>
<div align=center><font size=2><font color="#808080">RepType=2E используется по умолчанию</font></font></div>
<br>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>ККМ</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Отдел</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Наличные</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Тип оплаты 1</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Тип оплаты 2</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Тип оплаты 3</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Тип оплаты 4</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Тип оплаты 5</font></div></td>
<td width="10%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Тип оплаты 6</font></div></td>
</tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#Group&gt;</font></td></tr>
<tr><td colspan=9 bgcolor="#e0e0e0" valign=middle style="border-color: #000000; background-color: #e0e0e0;"><font size=2><b>ККМ № &lt;#KKM&gt;</b></font></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#KKM&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#DepName&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Type0&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Type1&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Type2&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Type3&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Type4&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Type5&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Type6&gt;</font></div></td>
</tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#Itog&gt;</font></td></tr>
<tr><td colspan=2 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого по ККМ:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Type0&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Type1&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Type2&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Type3&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Type4&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Type5&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Type6&gt;</font></div></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndItog&gt;</font></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndGroup&gt;</font></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#AllItog&gt;</font></td></tr>
<tr><td colspan=2 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Всего:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#IType0&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#IType1&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#IType2&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#IType3&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#IType4&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#IType5&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#IType6&gt;</font></div></td></tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndAllItog&gt;</font></td></tr>
</table>
<div align=right><font size=2>Отчет сформирован &lt;#DataTime&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Шапка сменного отчета"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Шапка сменного отчета.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=left><font size=2>&lt;#OrgName&gt;, ОКПО &lt;#OKPO&gt;</font></div>
<div align=left><font size=2>&lt;#SubOrgName&gt;</font></div>
<div align=left><font size=2>&lt;#AZS&gt;</font></div>
<div align=right><font size=2>ККМ &lt;#KKMModel&gt;, заводской № &lt;#KKMNum&gt;, регистрационный № &lt;#KKMRNum&gt;</font></div>
<div align=center><font size=4><b>Сменный отчет № &lt;#SmNum&gt;</b></font></div>
<div align=center><font size=2>от &lt;#Date&gt; &lt;#DateT&gt;</font></div>
<div align=center><font size=2>Смена открыта: &lt;#Beg&gt; &lt;#BegT&gt; (&lt;#BegTime&gt;)</font></div>
<div align=center><font size=2>Смена закрыта: &lt;#End&gt; &lt;#EndT&gt; (&lt;#EndTime&gt;)</font></div>
<div align=center><font size=2>Операторы: &lt;#Operator&gt; &lt;#Operator2&gt; &lt;#Operator3&gt;</font></div>
<br>
</font>
</body></html>
)html"_cp},
    {"Отчет по дисконтным картам"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Отчет по дисконтным картам.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Отчет по дисконтным картам</b></font></div>
<div align=center><font size=2>&lt;#AZS&gt;</font></div>
<br>
<div align=center><font color="#000000">&lt;#Group&gt;</font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td width="14%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Номер карты</font></div></td>
<td width="14%" valign=middle style="border-color: #000000;"><div align=center><font size=2>АЗС</font></div></td>
<td width="14%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Топливо</font></div></td>
<td width="14%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Дата и время</font></div></td>
<td width="14%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Вид оплаты</font></div></td>
<td width="14%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Объем, л</font></div></td>
<td width="14%" valign=middle style="border-color: #000000;"><div align=center><font size=2>Сумма, руб.</font></div></td>
</tr>
<tr><td colspan=7 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#CardNum&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#AZSName&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#GSM&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#DataDate&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>&lt;#VipOplNum&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Volume&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td>
</tr>
<tr><td colspan=7 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
<tr><td colspan=7 valign=middle style="border-color: #000000;"><font size=2>&lt;#Itog&gt;</font></td></tr>
<tr><td colspan=5 bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><font size=2><b>Итого:</b></font></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Volume&gt;</font></div></td><td bgcolor="#c0c0c0" valign=middle style="border-color: #000000; background-color: #c0c0c0;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td></tr>
<tr><td colspan=7 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndItog&gt;</font></td></tr>
</table>
<div align=center><font color="#000000">&lt;#EndGroup&gt;</font></div>
<br><div align=right><font size=2>Отчет сформирован &lt;#CurDateTime&gt;</font></div>
</font>
</body></html>
)html"_cp},
    {"Финансовый суточно-сменный отчет"_cp,
     R"html(<html><head><title>C:\ZORI\FORMS\WEBREP\Финансовый суточно-сменный отчет.html</title>
<meta http-equiv=Content-Type content="text/html; charset=windows-1251">
</head>
<body bgcolor="#ffffff" leftmargin=5 topmargin=5 rightmargin=5 bottommargin=5>
<font size=3 color="#000000" face="Times New Roman">
<div align=center><font size=4><b>Финансовый суточно-сменный отчет</b></font></div>
<div align=center><font size=2>за период с &lt;#BegDate&gt; по &lt;#EndDate&gt;</font></div>
<br>
<div align=center><font color="#000000">&lt;#Group&gt;</font></div>
<table width="100%" border=1 cellpadding=0 bordercolor="#000000" cellspacing=-1 style="border-collapse: collapse;">
<tr>
<td rowspan=2 valign=middle style="border-color: #000000;"><div align=center><font size=2>№</font></div></td>
<td rowspan=2 valign=middle style="border-color: #000000;"><div align=center><font size=2>АЗС</font></div></td>
<td rowspan=2 valign=middle style="border-color: #000000;"><div align=center><font size=2>Телефон</font></div></td>
<td colspan=6 valign=middle style="border-color: #000000;"><div align=center><font size=2><b>&lt;#SDate&gt;</b> &lt;#Sm&gt;</font></div></td>
</tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Объем, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Наличные, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Безналичные, л</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Сумма, руб.</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Наличные, руб.</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=center><font size=2>Безналичные, руб.</font></div></td>
</tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#Repeat&gt;</font></td></tr>
<tr>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#N&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#NumAZSName&gt;</font></td>
<td valign=middle style="border-color: #000000;"><font size=2>&lt;#AZSPhone&gt;</font></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Volume&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#NalVolume&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BNVolume&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#Summa&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#NalSumma&gt;</font></div></td>
<td valign=middle style="border-color: #000000;"><div align=right><font size=2>&lt;#BNSumma&gt;</font></div></td>
</tr>
<tr><td colspan=9 valign=middle style="border-color: #000000;"><font size=2>&lt;#EndRepeat&gt;</font></td></tr>
</table>
<div align=center><font color="#000000">&lt;#EndGroup&gt;</font></div>
</font>
</body></html>
)html"_cp},
};

std::string WithCrLf(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 32);
  for (const char c : text) {
    if (c == '\n') result.push_back('\r');
    result.push_back(c);
  }
  return result;
}

}  // namespace

const std::vector<CPattern>& WebFormPatterns() {
  // The texts live as long as the program, so the views of the patterns stay valid.
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> result;
    for (const auto& source : kWebPatternSources) result.push_back(WithCrLf(source.Text));
    return result;
  }();
  static const std::vector<CPattern> patterns = [] {
    std::vector<CPattern> result;
    for (std::size_t i = 0; i < texts.size(); ++i) result.push_back({kWebPatternSources[i].Name, texts[i]});
    return result;
  }();
  return patterns;
}

}  // namespace dz
