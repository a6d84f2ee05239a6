-- The bonus and discount report (code 9) of shifts @FIRST@..@LAST@: the shift log searched up
-- to the last shift, the bonus table opened for its columns, the range's shifts and the
-- summed bonus rows.
-- @each POS: SELECT count(*) FROM SmLog WHERE SmNum <= @LAST@
-- @rows @POS@
SELECT * FROM "SmLog" ORDER BY "SmNum";
-- @end
-- @rows 1
SELECT * FROM "Bonus" ORDER BY rowid;
SELECT * FROM "SmLog" WHERE (("SmNum" >= @FIRST@) AND ("SmNum" <= @LAST@)) ORDER BY "SmNum";
SELECT Sum(SmenaNum) AS SmenaNum, VidOpl, SubVidOpl, GSM, Porog, NameBonus, Price, Sum(ProdanoL) AS ProdanoL,
Sum(BonusL) AS BonusL, Sum(Summa) AS Summa FROM Bonus
WHERE SmenaNum BETWEEN @FIRST@ AND @LAST@
AND KA = 0
GROUP BY VidOpl, SubVidOpl, GSM, Porog, NameBonus, Price
;
