-- BonusReport (code 9), shifts 177 to 269 (March 2025 of the one-year station): the shift
-- records, the bonus table opened for its columns, the summed bonus rows.
SELECT * FROM SmLog WHERE SmNum = 177;
SELECT * FROM SmLog WHERE SmNum = 269;
SELECT * FROM SmLog WHERE SmNum >= 177 AND SmNum <= 269;
SELECT * FROM Bonus LIMIT 1;
SELECT Sum(SmenaNum) AS SmenaNum, VidOpl, SubVidOpl, GSM, Porog, NameBonus, Price, Sum(ProdanoL) AS ProdanoL,
Sum(BonusL) AS BonusL, Sum(Summa) AS Summa FROM Bonus
WHERE SmenaNum BETWEEN 177 AND 269
AND KA = 0
GROUP BY VidOpl, SubVidOpl, GSM, Porog, NameBonus, Price;
