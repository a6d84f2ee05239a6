-- The coupon report (codes 46, 47) from @BEGIN@ to @END@: the coupons opened for their
-- columns, then those of coupon payment type @CODE@.
-- @rows 1
Select *
From CouponList
Where CDate between '@BEGIN@' and '@END@'
Order By GSM
;
SELECT * FROM (
Select *
From CouponList
Where CDate between '@BEGIN@' and '@END@'
Order By GSM
) WHERE ("VidOplat" = @CODE@);
