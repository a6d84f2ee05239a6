-- The office's daily financial report (code 36) of stations @STATIONS@ from @FROM@ to @TO@
-- (both included), on the office database: the station list, then per station, on its own
-- database under @ROOT@, its shifts around the period and two sums per day over the shifts of
-- that day (a shift belongs to the day of its midpoint; a day without shifts sums shift 0).
SELECT * FROM "Office" WHERE AZSNumber IN (@STATIONS@) ORDER BY AZSNumber
;
-- @each DIR: SELECT replace(substr(DBPath, 4), '\', '/') FROM Office WHERE AZSNumber IN (@STATIONS@) ORDER BY AZSNumber
-- @database @ROOT@@DIR@data.sqlite
-- @each BTIME ETIME: SELECT date('@FROM@', '-1 day') || ' 00:00:00.000', date('@TO@', '+2 day') || ' 00:00:00.000'
SELECT * FROM SmLog WHERE (BegTime >= '@BTIME@') AND (EndTime <= '@ETIME@')
;
-- @each SHIFTS: WITH RECURSIVE days(d) AS (SELECT date('@FROM@') UNION ALL SELECT date(d, '+1 day') FROM days WHERE d < '@TO@'), shifts AS MATERIALIZED (SELECT SmNum, date((julianday(BegTime) + julianday(EndTime)) / 2) AS d FROM SmLog WHERE BegTime >= '@BTIME@' AND EndTime <= '@ETIME@' ORDER BY SmNum) SELECT coalesce(group_concat(shifts.SmNum, ', '), '0') FROM days LEFT JOIN shifts ON shifts.d = days.d GROUP BY days.d ORDER BY days.d
SELECT SUM(Litre) AS NalVolume, SUM(Summa) AS NalSum FROM SiloVO WHERE (CheckType=0) AND (SmNum IN (@SHIFTS@))
;
SELECT SUM(Litre) AS BNVolume, SUM(Summa) AS BNSum FROM SiloVO WHERE (CheckType IN (1,2,3,4,5)) AND (SmNum IN (@SHIFTS@))
;
-- @end
-- @end
-- @end
