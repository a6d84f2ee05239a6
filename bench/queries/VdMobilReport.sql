-- The statement by car or driver (codes 13, 53) of contractor @CONTRACTOR@ and car or driver
-- @SUBJECT@ (@TABLE@: C for the car, D for the driver), statement payment type @CODE@, after
-- @BEGIN@ and before @END@.
select A.GSMName as GSM, a.Data, C.Name as Number,d.Name as Driver, A.Liter, A.Summa, A.PListNum as ListNumber, A.GSMPrice as Price, a.VidOpl
from LogTran a
LEFT JOIN VDContractor O ON a.IDCnt = O.ID Left join VDCar C on a.IDCar=C.ID and a.IDCnt=C.CID Left join VDDriver D on a.IDDrv=D.ID and a.IDCnt=D.CID
where ('@BEGIN@' < A.Data) and (A.Data < '@END@')
and a.VidOpl in (@CODE@)
and (@TABLE@.Name = '@SUBJECT@')
and (o.Name = '@CONTRACTOR@')
ORDER BY GSM, a.Data
;
