// Every report code's arguments, by the upper bound of the argument array, as a host passes
// them through the C entry point. Recorders stand in for the builders.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "dezedaza/dezedaza.h"
#include "host/HostVariant.h"
#include "host/LibraryState.h"
#include "reports/ReportBuilders.h"
#include "runtime/Cp1251.h"
#include "runtime/DateTime.h"
#include "support/FakeHost.h"
#include "support/TempDirectory.h"

namespace dz {
namespace {

std::vector<std::string> calls;

void Describe(std::ostringstream& out, int v) { out << v; }
void Describe(std::ostringstream& out, bool v) { out << (v ? "T" : "F"); }
void Describe(std::ostringstream& out, double v) { out << "d" << v; }
void Describe(std::ostringstream& out, const std::string& v) { out << '"' << Cp1251ToUtf8(v) << '"'; }
void Describe(std::ostringstream& out, const Variant& v) {
  if (v.IsEmpty())
    out << "none";
  else if (v.IsArray())
    out << "[" << v.LowBound() << ".." << v.HighBound() << "]";
  else
    out << "v" << v.AsString();
}

template <class... Args>
void Record(const char* builder, const Args&... args) {
  std::ostringstream out;
  out << builder << "(";
  const char* separator = "";
  ((out << separator, Describe(out, args), separator = ","), ...);
  out << ")";
  calls.push_back(out.str());
}

// Recorders with each builder's signature; the text out-parameter is filled with a marker.
void PrxEx(int a, int b, bool c, std::string& t) { Record("PrxEx", a, b, c), t = "text"; }
void SmenaPrx(int a, int b, bool c, std::string& t) { Record("SmenaPrx", a, b, c), t = "text"; }
void CloseSmena(int a, int b, const Variant& c, int d, int e, const std::string& f, bool g, const Variant& h, int i,
                std::string& t) {
  Record("CloseSmena", a, b, c, d, e, f, g, h, i), t = "text";
}
void Bonus(int a, const Variant& b, bool c, int d, bool e, bool f, std::string& t) {
  Record("Bonus", a, b, c, d, e, f), t = "text";
}
void TrkHistory(const std::string& a, int b, bool c, TDateTime d, TDateTime e, std::string& t) {
  Record("TrkHistory", a, b, c, d, e), t = "text";
}
void VdPeriod(const std::string& a, const std::string& b, const std::string& c, const std::string& d, int e,
              const std::string& f, const Variant& g, const std::string& h, const std::string& i, std::string& t) {
  Record("VdPeriod", a, b, c, d, e, f, g, h, i), t = "text";
}
void VdAgent(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
             const std::string& e, const Variant& f, int g, bool h, bool i, bool j, const std::string& k,
             std::string& t) {
  Record("VdAgent", a, b, c, d, e, f, g, h, i, j, k), t = "text";
}
void VdMobil(const std::string& a, const std::string& b, const std::string& c, const std::string& d, bool e,
             const Variant& f, std::string& t) {
  Record("VdMobil", a, b, c, d, e, f), t = "text";
}
void BackCard(int a, int b, const std::string& c, TDateTime d, TDateTime e, int f, const std::string& g,
              const std::string& h, std::string& t) {
  Record("BackCard", a, b, c, d, e, f, g, h), t = "text";
}
void AktOld(int a, const std::string& b, int c, TDateTime d, TDateTime e, int f, std::string& t) {
  Record("AktOld", a, b, c, d, e, f), t = "text";
}
void Akt(const Variant& a, std::string& t) { Record("Akt", a), t = "text"; }
void Bne(const std::string& a, const std::string& b, const std::string& c, const std::string& d, int e,
         const Variant& f, std::string& t) {
  Record("Bne", a, b, c, d, e, f), t = "text";
}
void Coupon(const Variant& a, std::string& t, TDateTime b, TDateTime c) { Record("Coupon", a, b, c), t = "text"; }
void Card(int a, int b, const Variant& c, TDateTime d, TDateTime e, const std::string& f, std::string& t) {
  Record("Card", a, b, c, d, e, f), t = "text";
}
void DscCards(int a, const std::string& b, const std::string& c, std::string& t) {
  Record("DscCards", a, b, c), t = "text";
}
void FinDaily(std::string& html, const std::string& a, TDateTime b, TDateTime c, std::string& t) {
  Record("FinDaily", html, a, b, c), t = "text";
}

class ReportCodesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ReportBuilders();
    ReportBuilders() = {&PrxEx,    &SmenaPrx, &CloseSmena, &Bonus, &TrkHistory, &VdPeriod, &VdAgent,  &VdMobil,
                        &BackCard, &AktOld,   &Akt,        &Bne,   &Coupon,     &Card,     &DscCards, &FinDaily};
    calls.clear();
    host_.Answer(hpVidOplNames, Variant(""));
    host_.Answer(hpDecimals2, Variant(2));
    host_.Answer(hpReportsType, Variant(1));
    host_.Answer(hpCurSmNum, Variant(12));
    host_.Answer(hpOperator, Variant("Op"));
    host_.Answer(hpCurSmBegTime, Variant::FromDate(EncodeDate(2024, 3, 5) + EncodeTime(8, 0, 0, 0)));
    SetFixedNow(EncodeDate(2024, 3, 5) + EncodeTime(14, 30, 0, 0));
  }
  void TearDown() override {
    ReportBuilders() = saved_;
    SetClock({});
  }

  // Requests `code` through the C entry point; returns the builder call recorded, or the
  // report text when no builder ran.
  std::string Request(int code, const Variant& params) {
    calls.clear();
    HostVariantHolder hostParams;
    ToHostVariant(params, *hostParams.get());
    DzString report = ToHostString("before");
    const int32_t handled = ::GetReportsInStringEx(static_cast<uint8_t>(code), hostParams.get(), &report);
    std::string text = Cp1251ToUtf8(std::string(report.data, report.length));
    DzStringFree(&report);
    if (!handled) return "unhandled";
    return calls.empty() ? text : calls.front();
  }

  test::TempDirectory root_;
  test::ScopedEnv drives_{"DEZEDAZA_DRIVES", root_.path()};
  test::FakeHost host_;
  TReportBuilders saved_;
};

Variant Args(std::vector<Variant> elements) { return Variant::ArrayOf(std::move(elements)); }
Variant D(double days) { return Variant::FromDate(days); }
Variant S(const char* text) { return Variant(std::string(text)); }
Variant Sel() { return Variant::ArrayOf({Variant(1), Variant(0)}); }

TEST_F(ReportCodesTest, EveryCodeCallsItsBuilderWithTheArgumentsOfItsUpperBound) {
  const struct Case {
    int code;
    Variant params;
    std::string call;
  } cases[] = {
      {0, Args({Variant(3), Variant(7)}), "PrxEx(3,7,T)"},
      {31, Args({Variant(3), Variant(7)}), "PrxEx(3,7,F)"},
      {1, Args({Variant(4), Variant(5)}), "SmenaPrx(4,5,T)"},
      {32, Args({S("4"), Variant(5.0)}), "SmenaPrx(4,5,F)"},
      {2, Args({Variant(9)}), "CloseSmena(9,9,[0..-1],-1,0,\"\",F,none,0)"},
      {4, Args({Variant(9), Variant(11)}), "CloseSmena(9,11,[0..-1],-1,0,\"\",F,none,0)"},
      {3, Args({}), "CloseSmena(-1,-1,[0..-1],-1,0,\"\",F,none,0)"},
      {45, Args({Variant(1), Variant(2), Sel()}), "CloseSmena(1,2,[0..1],-1,0,\"\",F,none,0)"},
      {45, Args({Variant(1), Variant(2), Sel(), Variant(3)}), "CloseSmena(1,2,[0..1],3,0,\"\",F,none,0)"},
      {45, Args({Variant(1), Variant(2), Sel(), Variant(3), Variant(4)}), "CloseSmena(1,2,[0..1],3,4,\"\",F,none,0)"},
      {45, Args({Variant(1), Variant(2), Sel(), Variant(3), Variant(4), S("G"), Variant(true)}),
       "CloseSmena(1,2,[0..1],3,4,\"G\",T,none,0)"},
      {45, Args({Variant(1), Variant(2), Sel(), Variant(3), Variant(4), S("G")}), "Ошибка"},
      {45, Args({Variant(1), Variant(2), Sel(), Variant(3), Variant(4), S("G"), Variant(true), S("X")}),
       "CloseSmena(1,2,[0..1],3,4,\"G\",T,vX,0)"},
      {45,
       Args({Variant(1), Variant(2), Sel(), Variant(3), Variant(4), S("G"), Variant(false), S("X"), Variant(6),
             Variant(99)}),
       "CloseSmena(1,2,[0..1],3,4,\"G\",F,vX,6)"},
      {9, Args({Variant(5), Sel(), Variant(true)}), "Bonus(5,[0..1],T,5,T,T)"},
      {9, Args({Variant(5), Sel(), Variant(false), Variant(8)}), "Bonus(5,[0..1],F,8,T,T)"},
      {9, Args({Variant(5), Sel(), Variant(false), Variant(8), Variant(false), Variant(true)}),
       "Bonus(5,[0..1],F,8,F,T)"},
      {10, Args({S("TRK1"), Variant(20)}), "TrkHistory(\"TRK1\",20,F,d0,d0)"},
      {10, Args({S("TRK1"), Variant(0), D(45000), D(45001)}), "TrkHistory(\"TRK1\",0,F,d45000,d45001)"},
      {10, Args({S("TRK1"), Variant(0), D(45000), D(45001), Variant(true)}), "TrkHistory(\"TRK1\",0,T,d45000,d45001)"},
      {11, Args({S("b"), S("e")}), "VdPeriod(\"b\",\"e\",\"\",\"\",0,\"\",none,\"\",\"\")"},
      {11, Args({S("b"), S("e"), Sel()}), "VdPeriod(\"b\",\"e\",\"\",\"\",0,\"\",[0..1],\"\",\"\")"},
      {14, Args({S("b"), S("e"), S("3"), S("op")}), "VdPeriod(\"b\",\"e\",\"3\",\"op\",1,\"3\",none,\"\",\"\")"},
      {14, Args({S("b"), S("e"), S("3"), S("op"), S("5")}),
       "VdPeriod(\"b\",\"e\",\"3\",\"op\",-1,\"5\",none,\"\",\"\")"},
      {14, Args({S("b"), S("e"), S("3"), S("op"), S("5"), Sel()}),
       "VdPeriod(\"b\",\"e\",\"3\",\"op\",-1,\"5\",[0..1],\"\",\"\")"},
      {16, Args({Sel()}),
       "VdPeriod(\"05.03.2024 8:00:00\",\"05.03.2024 14:30:00\",\"12\",\"Op\",2,\"\",[0..1],\"\",\"\")"},
      {16, Args({Sel(), Variant(1)}),
       "VdPeriod(\"05.03.2024 8:00:00\",\"05.03.2024 14:30:00\",\"12\",\"Op\",2,\"\",none,\"\",\"\")"},
      {12, Args({S("b"), S("e"), S("c"), Variant(true), Variant(false), Variant(true)}),
       "VdAgent(\"b\",\"e\",\"c\",\"\",\"\",none,0,T,F,T,\"\")"},
      {12, Args({S("b"), S("e"), S("c"), Variant(true), Variant(false), Variant(true), Sel()}),
       "VdAgent(\"b\",\"e\",\"c\",\"\",\"\",[0..1],0,T,F,T,\"\")"},
      {15, Args({S("b"), S("e"), S("c"), S("3"), S("op")}),
       "VdAgent(\"b\",\"e\",\"c\",\"3\",\"op\",none,1,F,F,T,\"\")"},
      {15, Args({S("b"), S("e"), S("c"), S("3"), S("op"), S("5"), Sel(), Variant(true), Variant(true), Variant(false)}),
       "VdAgent(\"b\",\"e\",\"c\",\"3\",\"op\",[0..1],-1,T,T,F,\"5\")"},
      {17, Args({S("c")}),
       "VdAgent(\"05.03.2024 8:00:00\",\"05.03.2024 14:30:00\",\"c\",\"12\",\"Op\",none,2,F,F,T,\"\")"},
      {17, Args({S("c"), Sel(), Variant(true), Variant(true), Variant(false)}),
       "VdAgent(\"05.03.2024 8:00:00\",\"05.03.2024 14:30:00\",\"c\",\"12\",\"Op\",[0..1],2,T,T,F,\"\")"},
      {13, Args({S("b"), S("e"), S("c"), S("car")}), "VdMobil(\"b\",\"e\",\"c\",\"car\",F,none)"},
      {53, Args({S("b"), S("e"), S("c"), S("drv"), Sel()}), "VdMobil(\"b\",\"e\",\"c\",\"drv\",T,[0..1])"},
      {19, Args({Variant(4), D(45000), D(45001), S("op")}), "BackCard(4,1,\"op\",d45000,d45001,4,\"\",\"\")"},
      {19, Args({Variant(4), D(45000), D(45001), S("op"), Variant(6)}),
       "BackCard(4,1,\"op\",d45000,d45001,6,\"\",\"\")"},
      {19, Args({Variant(4), D(45000), D(45001)}), "before"},
      {19, Args({Variant(4), D(45000), D(45001), S("op"), Variant(6), Variant(7)}), "before"},
      {18, Args({}), "BackCard(12,0,\"Op\",d45356.3,d45356.6,12,\"\",\"\")"},
      {21, Args({D(45000), D(45001), Variant(3), S("op")}), "AktOld(3,\"op\",1,d45000,d45001,-1)"},
      {21, Args({D(45000), D(45001), Variant(3), S("op"), Variant(2)}), "AktOld(3,\"op\",2,d45000,d45001,-1)"},
      {21, Args({D(45000), D(45001), Variant(3), S("op"), Variant(2), Variant(2)}),
       "AktOld(3,\"op\",2,d45000,d45001,2)"},
      {22, Args({Variant(1)}), "AktOld(12,\"Op\",1,d45356.3,d45357.6,-1)"},
      {22, Args({Variant(1), Variant(2)}), "AktOld(12,\"Op\",1,d45356.3,d45357.6,2)"},
      {34, Args({Sel(), Variant(0), Variant(1)}), "Akt([0..2])"},
      {25, Args({S("b"), S("e"), S("3"), S("op")}), "Bne(\"b\",\"e\",\"3\",\"op\",1,none)"},
      {25, Args({S("b"), S("e"), S("3"), S("op"), Sel()}), "Bne(\"b\",\"e\",\"3\",\"op\",1,[0..1])"},
      {26, Args({Variant(0)}), "Bne(\"05.03.2024 8:00:00\",\"05.03.2024 14:30:00\",\"12\",\"Op\",2,none)"},
      {26, Args({Variant(0), Sel()}), "Bne(\"05.03.2024 8:00:00\",\"05.03.2024 14:30:00\",\"12\",\"Op\",2,[0..1])"},
      {46, Args({D(45000), D(45001)}), "Coupon(none,d45000,d45001)"},
      {46, Args({D(45000), D(45001), Sel()}), "Coupon([0..1],d45000,d45001)"},
      {47, Args({}), "Coupon(none,d45356.3,d45356.6)"},
      {52, Args({Variant(1), Variant(2), D(45000), D(45001), Sel()}), "Card(1,2,[0..1],d45000,d45001,\"\")"},
      {52, Args({Variant(1), Variant(2), D(45000), D(45001), Sel(), S("77%")}),
       "Card(1,2,[0..1],d45000,d45001,\"77%\")"},
      {35, Args({Variant(1), S("123"), S("A")}), "DscCards(1,\"123\",\"A\")"},
      {36, Args({D(45000), D(45001), S("1\n2")}), "FinDaily(\"HTML-отчет не сформирован!\",\"1\n2\",d45000,d45001)"},
  };
  for (const Case& c : cases) {
    const std::string call = Request(c.code, c.params);
    if (c.call == "Ошибка")
      EXPECT_EQ(call.rfind("Ошибка при формировании отчета: ", 0), 0u) << c.code << ": " << call;
    else
      EXPECT_EQ(call, c.call) << "code " << c.code << " H=" << c.params.HighBound();
  }
}

TEST_F(ReportCodesTest, Code55ReturnsTheLastHtmlAfterSuccessUnhandledCodesAndFailures) {
  ReportBuilders().TrkHistoryReport = [](const std::string&, int, bool, TDateTime, TDateTime, std::string& text) {
    text = "text";
    LastHTMLReport = "<html>history</html>";
  };
  EXPECT_EQ(Request(10, Args({S("T"), Variant(0)})), "text");
  EXPECT_EQ(Request(55, Args({})), "<html>history</html>");
  EXPECT_EQ(Request(200, Args({})), "unhandled");
  EXPECT_EQ(Request(55, Args({})), "HTML-отчет не сформирован!");
  const std::string failure = Request(10, Args({S("T")}));
  EXPECT_EQ(failure, "Ошибка при формировании отчета: Variant or safe array index out of bounds");
  EXPECT_EQ(Request(55, Args({})), failure);
}

// Code 55 hands the host the stored HTML itself, not a copy: every host string of it reads the
// one buffer, each stays valid until the host releases it, also after the next report.
TEST_F(ReportCodesTest, Code55SharesTheStoredHtmlWithEveryHostString) {
  ReportBuilders().TrkHistoryReport = [](const std::string&, int, bool, TDateTime, TDateTime, std::string& text) {
    text = "text";
    LastHTMLReport = "<html>history</html>";
  };
  EXPECT_EQ(Request(10, Args({S("T"), Variant(0)})), "text");
  HostVariantHolder none;
  ToHostVariant(Args({}), *none.get());
  DzString first = ToHostString("host's");
  DzString second{};
  ASSERT_EQ(::GetReportsInStringEx(55, none.get(), &first), 1);
  ASSERT_EQ(::GetReportsInStringEx(55, none.get(), &second), 1);
  EXPECT_EQ(std::string(first.data, first.length), "<html>history</html>");
  EXPECT_EQ(first.data, second.data);
  EXPECT_EQ(first.data[first.length], '\0');

  DzStringFree(&first);
  EXPECT_EQ(first.data, nullptr);
  EXPECT_EQ(std::string(second.data, second.length), "<html>history</html>");
  // The next report replaces the library's HTML; the host's string still reads the old one.
  EXPECT_EQ(Request(200, Args({})), "unhandled");
  EXPECT_EQ(Request(55, Args({})), "HTML-отчет не сформирован!");
  EXPECT_EQ(std::string(second.data, second.length), "<html>history</html>");
  DzStringFree(&second);

  // The report text itself is handed over the same way, and released like any host string.
  DzString report{};
  HostVariantHolder history;
  ToHostVariant(Args({S("T"), Variant(0)}), *history.get());
  ASSERT_EQ(::GetReportsInStringEx(10, history.get(), &report), 1);
  EXPECT_EQ(std::string(report.data, report.length), "text");
  DzVariant holder{};
  holder.type = DZ_VT_STRING;
  holder.value.string = report;
  DzVariantClear(&holder);
  EXPECT_EQ(holder.type, DZ_VT_EMPTY);
}

}  // namespace
}  // namespace dz
