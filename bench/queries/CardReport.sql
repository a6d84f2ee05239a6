-- The card report (code 52) over the shifts of June 2025 (453 to 542) for the card payment
-- types 6, 10 and 12: the test for the base price column, then the sales of each type.
-- Arguments: bench/queries/CardReport.json.
Select *
From LogTran
WHERE VidOpl = -1;
Select Data, Pokupatel, VidOpl, GSMName, Liter, GSMPrice, Summa
, 100 - GSMPrice*100/BasePrice as Dsc, BasePrice
From LogTran
WHERE VidOpl = 6 and 
              Data between '2025-06-01 00:00:00.000' and '2025-06-30 23:59:00.000'
Order by GsmName
, Dsc
, Data;
Select Data, Pokupatel, VidOpl, GSMName, Liter, GSMPrice, Summa
, 100 - GSMPrice*100/BasePrice as Dsc, BasePrice
From LogTran
WHERE VidOpl = 10 and 
              Data between '2025-06-01 00:00:00.000' and '2025-06-30 23:59:00.000'
Order by GsmName
, Dsc
, Data;
Select Data, Pokupatel, VidOpl, GSMName, Liter, GSMPrice, Summa
, 100 - GSMPrice*100/BasePrice as Dsc, BasePrice
From LogTran
WHERE VidOpl = 12 and 
              Data between '2025-06-01 00:00:00.000' and '2025-06-30 23:59:00.000'
Order by GsmName
, Dsc
, Data;
