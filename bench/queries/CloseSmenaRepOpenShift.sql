-- The shift report of the open shift (code 3) when the host fills none of its rows: each
-- station table opened, no row read past the first.
-- @rows 1
SELECT * FROM "SmLog" ORDER BY "SmNum";
-- @rows 1
SELECT * FROM "SmTrk" ORDER BY "SmNum", "TrkIndex", "Pistolet";
-- @rows 1
SELECT * FROM "SmSilo" ORDER BY "SmNum", "SiloNum";
-- @rows 1
Select *
From SiloVO
;
