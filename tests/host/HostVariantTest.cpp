#include "host/HostVariant.h"

#include <gtest/gtest.h>

#include "runtime/Exceptions.h"

namespace dz {
namespace {

TEST(HostVariant, EveryKindSurvivesARoundTrip) {
  const Variant nested = Variant::ArrayOf({Variant(1), Variant("x")}, 5);
  const Variant values[] = {
      Variant(),
      Variant::Null(),
      Variant(true),
      Variant(-7),
      Variant(static_cast<std::int64_t>(1) << 40),
      Variant(2.5),
      Variant(Currency::FromScaled(12345)),
      Variant::FromDate(45000.25),
      Variant(std::string("a\0b", 3)),
      Variant::ArrayOf({Variant(1), nested, Variant::Array(0, -1)}, -2),
  };
  for (const Variant& value : values) {
    HostVariantHolder host;
    ToHostVariant(value, *host.get());
    const Variant back = FromHostVariant(host.value());
    ASSERT_EQ(back.Type(), value.Type());
    if (value.IsArray()) {
      EXPECT_EQ(back.LowBound(), -2);
      EXPECT_EQ(back.HighBound(), 0);
      EXPECT_EQ(back[-1].LowBound(), 5);
      EXPECT_EQ(back[-1][6].AsString(), "x");
      EXPECT_EQ(back[0].HighBound(), -1);
    } else if (!value.IsNull()) {
      EXPECT_EQ(back.AsString(), value.AsString());
    }
  }
}

TEST(HostVariant, MalformedHostValuesAreRefused) {
  DzVariant unknown{};
  unknown.type = 99;
  EXPECT_THROW(FromHostVariant(unknown), EVariantError);

  DzVariant missingElements{};
  missingElements.type = DZ_VT_ARRAY;
  missingElements.value.array = {nullptr, 0, 3};
  EXPECT_THROW(FromHostVariant(missingElements), EVariantError);

  DzVariant badBounds{};
  badBounds.type = DZ_VT_ARRAY;
  badBounds.value.array = {nullptr, 5, 2};
  EXPECT_THROW(FromHostVariant(badBounds), EVariantError);

  // The payment kind list answers parameter 57 only; nowhere else is it a value.
  static const DzPaymentKindList list = {0, nullptr};
  DzVariant paymentKinds{};
  paymentKinds.type = DZ_VT_PAYMENT_KINDS;
  paymentKinds.value.paymentKinds = &list;
  EXPECT_THROW(FromHostVariant(paymentKinds), EVariantError);

  // An array that contains itself must not recurse forever.
  DzVariant loop{};
  loop.type = DZ_VT_ARRAY;
  loop.value.array = {&loop, 0, 0};
  EXPECT_THROW(FromHostVariant(loop), EVariantError);
}

TEST(HostVariant, AHostErrorBecomesAnException) {
  HostVariantHolder error;
  error.get()->type = DZ_VT_ERROR;
  error.get()->value.string = ToHostString("host says no");
  try {
    FromHostVariant(error.value());
    FAIL();
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "host says no");
  }
}

}  // namespace
}  // namespace dz
