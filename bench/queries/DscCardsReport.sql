-- The discount card report (code 35) on the office database: the cards matching @CARDS@ at the
-- stations matching @STATIONS@ (LIKE patterns).
SELECT * FROM DscCards WHERE ((CardNum LIKE '@CARDS@') AND (AZSName LIKE '@STATIONS@')) ORDER BY CardNum
;
