#include "host/PaymentTypes.h"

#include <gtest/gtest.h>

#include <functional>

#include "runtime/Cp1251.h"
#include "support/ChildProcess.h"
#include "support/FakeHost.h"
#include "util/LibraryLog.h"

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
  host.AnswerPaymentKinds(&list);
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
  host.AnswerPaymentKinds(&shortList);
  UpdateVidOpl();
  EXPECT_EQ(VidOplCount, 2);
  EXPECT_TRUE(VidOplNames.IsArray());
  EXPECT_TRUE(VidOplTable.IsEmpty());
}

// Only an answer typed as a payment kind list is read as one. Anything else is no list, and
// the log says what came instead; a number is never taken for an address, even one where a
// list lies.
TEST(UpdateVidOpl, AnAnswerThatIsNoTypedListIsNoListAndIsLogged) {
  static const DzPaymentKind items[] = {{104, 1}};
  static const DzPaymentKindList list = {1, items};
  static const DzPaymentKindList negative = {-1, items};
  static const DzPaymentKindList withoutItems = {2, nullptr};
  const auto address = static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(&list));
  const std::string prefix = "[вним] [Dezedaza] Параметр хоста 57 (список видов оплаты): ";
  const std::string suffix = "; коды видов оплаты назначены без списка хоста";
  struct Case {
    const char* what;
    std::function<void(test::FakeHost&)> answer;
    std::string logged;  // "" when nothing is logged
  } cases[] = {
      {"4096", [](test::FakeHost& h) { h.Answer(hpVidOplList, Variant(4096)); },
       "ожидается значение типа DZ_VT_PAYMENT_KINDS, получено DZ_VT_INTEGER"},
      {"-1", [](test::FakeHost& h) { h.Answer(hpVidOplList, Variant(-1)); },
       "ожидается значение типа DZ_VT_PAYMENT_KINDS, получено DZ_VT_INTEGER"},
      {"a list's address", [&](test::FakeHost& h) { h.Answer(hpVidOplList, Variant(address)); },
       "ожидается значение типа DZ_VT_PAYMENT_KINDS, получено DZ_VT_INT64"},
      {"true", [](test::FakeHost& h) { h.Answer(hpVidOplList, Variant(true)); },
       "ожидается значение типа DZ_VT_PAYMENT_KINDS, получено DZ_VT_BOOLEAN"},
      {"a date", [](test::FakeHost& h) { h.Answer(hpVidOplList, Variant::FromDate(45000)); },
       "ожидается значение типа DZ_VT_PAYMENT_KINDS, получено DZ_VT_DATE"},
      {"an array", [](test::FakeHost& h) { h.Answer(hpVidOplList, Variant::ArrayOf({Variant(104)})); },
       "ожидается значение типа DZ_VT_PAYMENT_KINDS, получено DZ_VT_ARRAY"},
      {"no answer", [](test::FakeHost&) {}, "ожидается значение типа DZ_VT_PAYMENT_KINDS, получено DZ_VT_EMPTY"},
      {"a NULL list", [](test::FakeHost& h) { h.AnswerPaymentKinds(nullptr); }, "пустой указатель на список"},
      {"a negative count", [](test::FakeHost& h) { h.AnswerPaymentKinds(&negative); },
       "список из -1 элементов без элементов"},
      {"items missing", [](test::FakeHost& h) { h.AnswerPaymentKinds(&withoutItems); },
       "список из 2 элементов без элементов"},
      {"a string", [](test::FakeHost& h) { h.Answer(hpVidOplList, Variant("")); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchDirectory scratch;
    CreateLibraryLog();
    {
      test::FakeHost host;
      host.Answer(hpVidOplNames, Variant(""));
      c.answer(host);
      UpdateVidOpl();
    }
    FreeLibraryLog();
    ASSERT_EQ(VidOplCount, 13);
    ASSERT_TRUE(VidOplTable.IsArray());
    for (int i = 0; i < 13; ++i) EXPECT_EQ(TableRow(i).code, std::to_string(i));
    const std::string log = Cp1251ToUtf8(test::ReadNative(scratch.DriveC() + "/ZORI/LogFiles/Reports.log"));
    if (c.logged.empty()) {
      EXPECT_EQ(log, "");
    } else {
      EXPECT_NE(log.find(prefix + c.logged + suffix), std::string::npos) << log;
    }
  }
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
