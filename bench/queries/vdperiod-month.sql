-- The statements by period (code 11) with the values it binds written in: the grade columns,
-- the section of code 4, the contractor list and, per contractor of the station (five), its four
-- vdLimits rules.
select GSMName
from LogTran a
where ('2025-06-01 00:00:00.000' < Data) and (Data < '2025-07-01 00:00:00.000')
and a.VidOpl in (4)
GROUP BY A.GSMName
ORDER BY a.GSMName;
select O.Name, O.LimitDay, O.LimitWeek, O.LimitMonth, O.LimitVolume, A.GSMName as GSM, sum(liter) as Liter, SUM(Summa) as Summa, SUM(Liter*Plotn) as Kg, a.IDCnt
from LogTran a
LEFT JOIN VDContractor O  ON (a.IDCnt = O.ID)
where ('2025-06-01 00:00:00.000' < Data) and (Data < '2025-07-01 00:00:00.000')
and a.VidOpl=4
GROUP BY o.Name, O.LimitDay, O.LimitWeek, O.LimitMonth, O.LimitVolume, A.GSMName, a.IDCnt
ORDER BY o.Name, A.GSMName;
SELECT DISTINCT Name FROM Vdcontractor;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 0 AND CID = 1 AND CarID IS NULL AND DriverID IS NULL;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 1 AND CID = 1 AND CarID IS NULL AND DriverID IS NULL;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 2 AND CID = 1 AND CarID IS NULL AND DriverID IS NULL;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 3 AND CID = 1 AND CarID IS NULL AND DriverID IS NULL;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 0 AND CID = 2 AND CarID IS NULL AND DriverID IS NULL;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 1 AND CID = 2 AND CarID IS NULL AND DriverID IS NULL;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 2 AND CID = 2 AND CarID IS NULL AND DriverID IS NULL;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 3 AND CID = 2 AND CarID IS NULL AND DriverID IS NULL;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 0 AND CID = 3 AND CarID IS NULL AND DriverID IS NULL;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 1 AND CID = 3 AND CarID IS NULL AND DriverID IS NULL;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 2 AND CID = 3 AND CarID IS NULL AND DriverID IS NULL;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 3 AND CID = 3 AND CarID IS NULL AND DriverID IS NULL;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 0 AND CID = 4 AND CarID IS NULL AND DriverID IS NULL;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 1 AND CID = 4 AND CarID IS NULL AND DriverID IS NULL;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 2 AND CID = 4 AND CarID IS NULL AND DriverID IS NULL;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 3 AND CID = 4 AND CarID IS NULL AND DriverID IS NULL;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 0 AND CID = 5 AND CarID IS NULL AND DriverID IS NULL;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 1 AND CID = 5 AND CarID IS NULL AND DriverID IS NULL;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 2 AND CID = 5 AND CarID IS NULL AND DriverID IS NULL;
SELECT Min(Liters) AS LimLiter FROM vdLimits WHERE LimitType = 3 AND CID = 5 AND CarID IS NULL AND DriverID IS NULL;
