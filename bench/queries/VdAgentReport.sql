-- The statement of contractor @CONTRACTOR@ (codes 12, 15, 17) of
-- statement payment type @CODE@ after @BEGIN@ and before @END@; @GROUPS@ is the grouping
-- (by driver then car: "DriverName,Number,"; none: empty).
select A.GSMName as GSM, a.Gsmprice as price, a.Data, date(a.Data) AS DDate, A.Pokupatel as Number,D.Name as DriverName, A.PListNum as ListNumber, A.Liter, A.Summa, A.GSMPrice as Price, a.VidOpl
from LogTran a
LEFT JOIN VDContractor O ON a.IDCnt = O.ID LEFT JOIN VDDriver D ON  a.IDDrv=D.ID and a.IDCnt=D.CID
where ('@BEGIN@' < Data) and (Data < '@END@')
  and (o.Name = '@CONTRACTOR@')
and a.VidOpl in (@CODE@)
ORDER BY @GROUPS@
DDate, GSM, a.Data
;
