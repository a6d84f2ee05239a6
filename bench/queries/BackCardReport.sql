-- The refunds not made to the terminal (codes 18, 19) after @BEGIN@ and before @END@.
SELECT *
FROM BackCard bc
WHERE (bc.Data > '@BEGIN@') and (bc.Data < '@END@')
;
