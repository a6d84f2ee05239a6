-- The shift receipt and pump-out journals (codes 1 and 32) of shifts @FIRST@..@LAST@
-- (@PRIHOD@: 1 receipts, 0 pump-outs): the shift log searched up to the last shift, then the
-- operations between the first shift's start and the last one's end.
-- @each POS BEG END: SELECT (SELECT count(*) FROM SmLog WHERE SmNum <= @LAST@), (SELECT BegTime FROM SmLog WHERE SmNum = @FIRST@), (SELECT EndTime FROM SmLog WHERE SmNum = @LAST@)
-- @rows @POS@
SELECT * FROM "SmLog" ORDER BY "SmNum";
SELECT *
FROM Prx prx
WHERE  (BegTime>'@BEG@')  and (BegTime<'@END@')
                and (Prihod = @PRIHOD@)
ORDER BY SiloName, OpNum
;
-- @end
