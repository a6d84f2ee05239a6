-- The fuel receipt and pump-out acts (codes 0 and 31): the acts of operations @FIRST@..@LAST@
-- (@PRIHOD@: 1 receipts, 0 pump-outs), then their count.
SELECT * FROM Prx
WHERE OpNum >= @FIRST@ and OpNum <= @LAST@
 and Prihod = @PRIHOD@
ORDER BY GsmName, OpNum
;
SELECT count(*) FROM (
SELECT * FROM Prx
WHERE OpNum >= @FIRST@ and OpNum <= @LAST@
 and Prihod = @PRIHOD@
ORDER BY GsmName, OpNum
);
