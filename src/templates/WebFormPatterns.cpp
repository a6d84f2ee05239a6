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
