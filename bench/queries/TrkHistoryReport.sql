-- The dispenser sales history (code 10) of dispenser @TRK@ from @BEGIN@ to @END@, newest
-- first; a page from start record N reads the first N rows (@ROWS@; -1 reads them all).
-- @rows @ROWS@
SELECT Trk."Time", Client, Gsm, Operation, Op1, Op2, Liters, Summa, AutoMobil
FROM Trk
WHERE (Trk."Trk" = '@TRK@') AND
              (Trk."Time" between '@BEGIN@' and '@END@')
ORDER BY Trk."Time" DESC
;
