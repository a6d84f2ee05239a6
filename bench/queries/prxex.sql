-- PrxExReport (code 0), operations 48 to 74 (the receipts of March 2025 of the one-year
-- station): the count of the acts, then the acts.
SELECT count(*) FROM (SELECT * FROM Prx WHERE OpNum >= 48 and OpNum <= 74 and Prihod = 1 ORDER BY GsmName, OpNum);
SELECT * FROM Prx
WHERE OpNum >= 48 and OpNum <= 74
 and Prihod = 1
ORDER BY GsmName, OpNum;
