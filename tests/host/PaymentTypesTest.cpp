#include "host/PaymentTypes.h"

#include <gtest/gtest.h>

#include "runtime/Cp1251.h"
#include "support/FakeHost.h"

namespace dz {
namespace {

struct Row {
  std::string name, code, kindClass, byteValue;
};

Row TableRow(int i) {
  const Variant& line = VidOplTable[i];
  return {Cp1251ToUtf8(VarToStr(line[0])), VarToStr(line[1]), VarToStr(line[2]), VarToStr(line[3])};
}

TEST(UpdateVidOpl, WithoutAParameterCallbackKnowsNoKinds) {
  HostCallbacks saved = StoredCallbacks();
  StoredCallbacks() = {};
  UpdateVidOpl();
  EXPECT_EQ(VidOplCount, 0);
  EXPECT_TRUE(VidOplNames.IsEmpty());
  EXPECT_TRUE(VidOplTable.IsEmpty());
  StoredCallbacks() = saved;
}

TEST(UpdateVidOpl, ANonArrayAnswerSelectsTheBuiltInNames) {
  test::FakeHost host;
  host.Answer(hpVidOplNames, Variant(""));
  host.Answer(hpVidOplList, Variant(""));
  UpdateVidOpl();
  ASSERT_EQ(VidOplCount, 13);
  EXPECT_EQ(TableRow(0).name, "Наличные");
  EXPECT_EQ(TableRow(1).name, "Платеж. терминал");
  EXPECT_EQ(TableRow(11).name, "Переливы");
  EXPECT_EQ(TableRow(12).name, "ЛБР");
  for (int i = 0; i < 13; ++i) {
    EXPECT_EQ(TableRow(i).code, std::to_string(i));
    EXPECT_EQ(TableRow(i).kindClass, std::to_string(i));
    EXPECT_EQ(TableRow(i).byteValue, "-1");
  }
  EXPECT_EQ(Cp1251ToUtf8(VarToStr(VidOplNames[4])), "Ведомость +");
}

TEST(UpdateVidOpl, HostNamesBeyondTheBuiltInCodesGetCodeZero) {
  test::FakeHost host;
  std::vector<Variant> names;
  for (int i = 0; i < 20; ++i) names.emplace_back(i == 3 ? std::string() : "&K" + std::to_string(i));
  host.Answer(hpVidOplNames, Variant::ArrayOf(names));
  host.Answer(hpVidOplList, Variant(0));
  UpdateVidOpl();
  ASSERT_EQ(VidOplCount, 20);
  EXPECT_EQ(TableRow(2).name, "K2");
  EXPECT_EQ(TableRow(3).name, "");  // an empty name stays empty
  EXPECT_EQ(TableRow(12).code, "12");
  for (int i = 13; i < 20; ++i) {
    EXPECT_EQ(TableRow(i).code, "0");
    EXPECT_EQ(TableRow(i).kindClass, "0");
  }
}

TEST(UpdateVidOpl, CodesComeFromTheHostListWhenThereIsOne) {
  static const DzPaymentKind items[] = {{0, 7}, {104, 1}, {-3, 2}};
  static const DzPaymentKindList list = {3, items};
  test::FakeHost host;
  host.Answer(hpVidOplNames, Variant::ArrayOf({Variant("a"), Variant("b"), Variant("c")}));
  host.Answer(hpVidOplList, Variant(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(&list))));
  UpdateVidOpl();
  ASSERT_EQ(VidOplCount, 3);
  EXPECT_EQ(TableRow(0).byteValue, "7");
  EXPECT_EQ(TableRow(1).code, "104");
  EXPECT_EQ(TableRow(1).kindClass, "4");
  EXPECT_EQ(TableRow(2).code, "-3");
  EXPECT_EQ(TableRow(2).kindClass, "-3");
  EXPECT_EQ(FindVidOplRow(104, VidOplTable, -1), 1);
  EXPECT_EQ(FindVidOplRow(55, VidOplTable, -1), -1);
  EXPECT_EQ(FindVidOplRow(55, VidOplTable, 0), 0);
}

TEST(UpdateVidOpl, AFailingListLeavesNamesWithoutTable) {
  static const DzPaymentKind items[] = {{0, 0}};
  static const DzPaymentKindList shortList = {1, items};
  test::FakeHost host;
  host.Answer(hpVidOplNames, Variant::ArrayOf({Variant("a"), Variant("b")}));
  host.Answer(hpVidOplList, Variant(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(&shortList))));
  UpdateVidOpl();
  EXPECT_EQ(VidOplCount, 2);
  EXPECT_TRUE(VidOplNames.IsArray());
  EXPECT_TRUE(VidOplTable.IsEmpty());
}

TEST(UpdateVidOpl, AHostErrorOnTheListMeansNoList) {
  test::FakeHost host;
  host.Answer(hpVidOplNames, Variant(""));
  host.Fail(hpVidOplList, "no list");
  UpdateVidOpl();
  ASSERT_EQ(VidOplCount, 13);
  EXPECT_EQ(TableRow(12).code, "12");
}

TEST(UpdateVidOpl, AHostErrorOnTheNamesLeavesNothing) {
  test::FakeHost host;
  host.Fail(hpVidOplNames, "down");
  UpdateVidOpl();
  EXPECT_EQ(VidOplCount, 0);
  EXPECT_TRUE(VidOplNames.IsEmpty());
}

}  // namespace
}  // namespace dz
