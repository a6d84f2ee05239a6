#include "reports/shift/SectionSelection.h"

#include <gtest/gtest.h>

#include <vector>

#include "runtime/Exceptions.h"

namespace dz {
namespace {

std::vector<int> Numbers(const Variant& selection) {
  std::vector<int> numbers;
  for (const TSectionRequest& request : ReadSectionSelection(selection)) numbers.push_back(request.Number);
  return numbers;
}

Variant Ints(std::vector<int> values) {
  std::vector<Variant> elements(values.begin(), values.end());
  return Variant::ArrayOf(elements);
}

TEST(ReadSectionSelection, OrderNumbers) {
  const struct {
    const char* name;
    Variant selection;
    std::vector<int> sections;
  } cases[] = {
      {"empty: header, dispensers, tanks, finances", Variant::Array(0, -1), {0, 2, 3, 4}},
      {"footer, header, tanks", Ints({2, 1, 0, 3}), {1, 0, 3}},
      {"ties keep section order", Ints({1, 1, 0, 1}), {0, 1, 3}},
      {"negatives leave out", Ints({-1, 0, 2, -5, 1}), {4, 2}},
      {"elements past 15 are ignored", Ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1}), {15}},
      {"numbers as texts", Variant::ArrayOf({Variant("2"), Variant(" 1")}), {1, 0}},
  };
  for (const auto& c : cases) EXPECT_EQ(Numbers(c.selection), c.sections) << c.name;
  for (const TSectionRequest& request : ReadSectionSelection(Ints({1, 1}))) {
    EXPECT_TRUE(request.Form.empty());
    EXPECT_TRUE(request.Html.empty());
  }
}

TEST(ReadSectionSelection, PairedTriplesNameFormAndTemplate) {
  const Variant selection = Variant::ArrayOf({Variant("Шапка"), Variant(0), Variant("C:\\F\\a.frm"), Variant("Шапка"),
                                              Variant(0), Variant("C:\\W\\a.html"), Variant("ТРК"), Variant(2),
                                              Variant("b.frm"), Variant("ТРК"), Variant(2), Variant("b.html")});
  const std::vector<TSectionRequest> requests = ReadSectionSelection(selection);
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].Number, 0);
  EXPECT_EQ(requests[0].Form, "C:\\F\\a.frm");
  EXPECT_EQ(requests[0].Html, "C:\\W\\a.html");
  EXPECT_EQ(requests[1].Number, 2);
  EXPECT_EQ(requests[1].Form, "b.frm");  // names as given
  EXPECT_EQ(requests[1].Html, "b.html");
}

TEST(ReadSectionSelection, TriplesResolveTheirForms) {
  const Variant selection = Variant::ArrayOf({Variant("a"), Variant(3), Variant("Smena2.FRM"), Variant("b"), Variant(1),
                                              Variant("s:\\Forms\\End.frm"), Variant("c"), Variant(20),
                                              Variant("D:\\X\\s:\\y.frm"), Variant("d"), Variant(0), Variant("")});
  const std::vector<TSectionRequest> requests = ReadSectionSelection(selection);
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].Number, 3);
  EXPECT_EQ(requests[0].Form, "C:\\ZORI\\FORMS\\REPORT\\Smena2.FRM");
  EXPECT_EQ(requests[1].Form, "C:\\Forms\\End.frm");
  EXPECT_EQ(requests[2].Number, 20);
  EXPECT_EQ(requests[2].Form, "D:\\X\\C:\\y.frm");
  EXPECT_EQ(requests[3].Form, "");  // no name: the section's default form
  for (const TSectionRequest& request : requests) EXPECT_TRUE(request.Html.empty());
}

TEST(ReadSectionSelection, ASingleTripleIsATriple) {
  const std::vector<TSectionRequest> requests =
      ReadSectionSelection(Variant::ArrayOf({Variant("Резервуары"), Variant(3), Variant("Smena2.FRM")}));
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].Number, 3);
}

TEST(ReadSectionSelection, WhatCannotBeReadFails) {
  EXPECT_THROW(ReadSectionSelection(Variant(3)), EVariantError);
  Variant shifted = Variant::Array(1, 2);
  shifted[1] = Variant(1);
  shifted[2] = Variant(2);
  EXPECT_THROW(ReadSectionSelection(shifted), EVariantError);
}

}  // namespace
}  // namespace dz
