@Page
~OrgName~@
~AZS~@
ККМ: ~KKMModel~@ ~KKMNum~@ ~KKMRNum~@

                                СМЕННЫЙ ОТЧЕТ N ~SmNum~@
                     за период с ~Beg~@ ~BegT~@ по ~End~@ ~EndT~@

Смена открыта:  ~BegTime~@
Смена закрыта:  ~EndTime~@
Операторы:      ~Operator~@ ~Operator2~@ ~Operator3~@
Отчет составлен ~Date~@ ~DateT~@
@EndPage
