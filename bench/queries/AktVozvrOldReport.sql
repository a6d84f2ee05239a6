-- The refund act of the old form (codes 21, 22): the refund checks of client @CLIENT@ after
-- @BEGIN@ and before @END@ paid by the payment types @CODES@.
SELECT *
FROM BCheck bc
WHERE (bc.Data > '@BEGIN@') and (bc.Data < '@END@') and (Summa < -0.004)
and (Client = @CLIENT@)
and VidOpl in (@CODES@)
;
