-- The shift report (codes 2, 4, 45) of shifts @FIRST@..@LAST@: each station table of the shift
-- opened, narrowed to the range and widened again (the widened cursor reads no row), then,
-- when the cash register section is chosen (@KASSA@ = 1), the registers that printed checks and
-- each register's sums in each shift of the range.
-- @rows 1
SELECT * FROM "SmTrk" ORDER BY "SmNum", "TrkIndex", "Pistolet";
SELECT * FROM "SmTrk" WHERE (("SmNum" >= @FIRST@) AND ("SmNum" <= @LAST@)) ORDER BY "SmNum", "TrkIndex", "Pistolet";
-- @rows 1
SELECT * FROM "SmTrk" ORDER BY "SmNum", "TrkIndex", "Pistolet";
-- @rows 1
SELECT * FROM "SmSilo" ORDER BY "SmNum", "SiloNum";
SELECT * FROM "SmSilo" WHERE (("SmNum" >= @FIRST@) AND ("SmNum" <= @LAST@)) ORDER BY "SmNum", "SiloNum";
-- @rows 1
SELECT * FROM "SmSilo" ORDER BY "SmNum", "SiloNum";
-- @rows 1
SELECT * FROM "SmLog" ORDER BY "SmNum";
SELECT * FROM "SmLog" WHERE (("SmNum" >= @FIRST@) AND ("SmNum" <= @LAST@)) ORDER BY "SmNum";
-- @rows 1
SELECT * FROM "SmLog" ORDER BY "SmNum";
-- @rows 1
Select *
From SiloVO
;
SELECT * FROM (
Select *
From SiloVO
) WHERE (("SmNum" >= @FIRST@) AND ("SmNum" <= @LAST@));
-- @rows 1
Select *
From SiloVO
;
-- @each KASSA: SELECT 1 WHERE @KASSA@
SELECT DISTINCT Client FROM BCheck
WHERE Client IS NOT NULL ORDER BY Client
;
-- @each CLIENT: SELECT DISTINCT Client FROM BCheck WHERE Client IS NOT NULL ORDER BY Client
-- @each BEG END: SELECT BegTime, EndTime FROM SmLog WHERE SmNum BETWEEN @FIRST@ AND @LAST@ ORDER BY SmNum
SELECT b.Client, b.VidOpl, Sum(b.Summa) AS Summa
FROM BCheck b WHERE b.Data BETWEEN '@BEG@' AND '@END@'
 AND b.Client = @CLIENT@
GROUP BY b.Client, b.VidOpl
ORDER BY b.Client
;
-- @end
-- @end
-- @end
