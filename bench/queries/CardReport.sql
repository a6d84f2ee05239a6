-- The card report (code 52) from @BEGIN@ to @END@ for the card payment types @CODES@: the test
-- for the base price column, then the sales of each type.
Select *
From LogTran
WHERE VidOpl = -1
;
-- @each CODE: SELECT value FROM json_each('[@CODES@]')
Select Data, Pokupatel, VidOpl, GSMName, Liter, GSMPrice, Summa
, 100 - GSMPrice*100/BasePrice as Dsc, BasePrice
From LogTran
WHERE VidOpl = @CODE@ and
              Data between '@BEGIN@' and '@END@'
Order by GsmName
, Dsc
, Data
;
-- @end
