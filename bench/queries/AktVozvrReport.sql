-- The refund act (code 34) from @BEGIN@ to @END@: the refund lines of each payment type (the
-- report filters one query by each code of the host's list), and the shift of each line.
-- @each CODE: SELECT value FROM json_each('[@CODES@]')
SELECT * FROM (
SELECT bc.*
FROM BCheck bc
WHERE (bc.Data between '@BEGIN@' and '@END@')
 and (Summa < -0.001)
) WHERE ("VidOpl" = @CODE@);
-- @each TIME: SELECT Data FROM (SELECT bc.* FROM BCheck bc WHERE (bc.Data between '@BEGIN@' and '@END@') and (Summa < -0.001)) WHERE VidOpl = @CODE@
-- @rows 1
SELECT SmNum
FROM SmLog
WHERE BegTime <= '@TIME@' and EndTime >='@TIME@'
;
-- @end
-- @end
