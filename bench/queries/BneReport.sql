-- The contract report (codes 25, 26) of contract payment type @CODE@ after @BEGIN@ and before
-- @END@: the grade columns, then the sales by customer and grade.
select GSMName
from LogTran a
where ('@BEGIN@' < Data) and (Data < '@END@')
and a.VidOpl in (@CODE@)
GROUP BY A.GSMName
ORDER BY a.GSMName
;
select Pokupatel, GSMName, sum(liter) as Liter, SUM(Summa) as Summa
from LogTran a
where ('@BEGIN@' < Data) and (Data < '@END@') and (VidOpl = @CODE@)
GROUP BY Pokupatel, GSMName
ORDER BY Pokupatel, GSMName
;
