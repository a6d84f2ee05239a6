-- The statement of one contractor (code 12, grouped by driver then car) with the values it
-- binds written in.
select A.GSMName as GSM, a.Gsmprice as price, a.Data, date(a.Data) AS DDate, A.Pokupatel as Number,D.Name as DriverName, A.PListNum as ListNumber, A.Liter, A.Summa, A.GSMPrice as Price, a.VidOpl
from LogTran a
LEFT JOIN VDContractor O ON a.IDCnt = O.ID LEFT JOIN VDDriver D ON  a.IDDrv=D.ID and a.IDCnt=D.CID
where ('2025-06-01 00:00:00.000' < Data) and (Data < '2025-07-01 00:00:00.000')
  and (o.Name = 'ООО Альфа-Транс')
and a.VidOpl in (4)

ORDER BY DriverName,Number,
DDate, GSM, a.Data;
