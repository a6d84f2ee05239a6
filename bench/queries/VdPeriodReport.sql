-- The statements by period (codes 11, 14, 16) of statement payment type @CODE@ after @BEGIN@ and
-- before @END@: the grade columns, the sales by contractor and grade, and each contractor's
-- four limits in the section's order.
select GSMName
from LogTran a
where ('@BEGIN@' < Data) and (Data < '@END@')
and a.VidOpl in (@CODE@)
GROUP BY A.GSMName
ORDER BY a.GSMName
;
select O.Name, O.LimitDay, O.LimitWeek, O.LimitMonth, O.LimitVolume, A.GSMName as GSM, sum(liter) as Liter, SUM(Summa) as Summa, SUM(Liter*Plotn) as Kg, a.IDCnt
from LogTran a
LEFT JOIN VDContractor O  ON (a.IDCnt = O.ID)
where ('@BEGIN@' < Data) and (Data < '@END@')
and a.VidOpl=@CODE@
GROUP BY o.Name, O.LimitDay, O.LimitWeek, O.LimitMonth, O.LimitVolume, A.GSMName, a.IDCnt
ORDER BY o.Name IS NULL, o.Name, a.IDCnt, A.GSMName
;
-- @each CID: SELECT a.IDCnt FROM LogTran a LEFT JOIN VDContractor O ON (a.IDCnt = O.ID) WHERE ('@BEGIN@' < Data) AND (Data < '@END@') AND a.VidOpl = @CODE@ GROUP BY a.IDCnt ORDER BY min(O.Name) IS NULL, min(O.Name), a.IDCnt
-- @each TYPE: VALUES (0), (1), (2), (3)
-- @rows 1
SELECT Min(Liters) AS LimLiter
FROM vdLimits
WHERE LimitType = @TYPE@
AND CID = @CID@ AND CarID IS NULL AND DriverID IS NULL
;
-- @end
-- @end
