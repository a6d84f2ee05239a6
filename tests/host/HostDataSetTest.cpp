#include "host/HostDataSet.h"

#include <gtest/gtest.h>

#include "host/HostParams.h"
#include "host/HostVariant.h"

namespace dz {
namespace {

DzVariant Int(int value) {
  DzVariant v{};
  v.type = DZ_VT_INTEGER;
  v.value.integer = value;
  return v;
}

// A host that appends two shift rows, one with a field it does not know, and leaves a third
// row unposted.
void DZ_CALL FillShifts(int32_t kind, DzDataSet* dataSet) {
  ASSERT_EQ(kind, hdsSmLog);
  ASSERT_EQ(DzDataSetFieldCount(dataSet), 3);
  EXPECT_STREQ(DzDataSetFieldName(dataSet, 0), "SmNum");
  EXPECT_EQ(DzDataSetFieldType(dataSet, 0), DZ_FT_INTEGER);
  EXPECT_EQ(DzDataSetFieldType(dataSet, 1), DZ_FT_DATETIME);
  EXPECT_EQ(DzDataSetFieldName(dataSet, 3), nullptr);

  const DzVariant five = Int(5);
  EXPECT_EQ(DzDataSetSetField(dataSet, "SmNum", &five), -1);  // no row started
  EXPECT_EQ(DzDataSetAppend(dataSet), 0);
  EXPECT_EQ(DzDataSetSetField(dataSet, "smnum", &five), 0);
  DzVariant begin{};
  begin.type = DZ_VT_DATE;
  begin.value.real = 45356.25;
  EXPECT_EQ(DzDataSetSetField(dataSet, "BegTime", &begin), 0);
  EXPECT_EQ(DzDataSetSetField(dataSet, "NoSuchField", &five), -1);
  EXPECT_EQ(DzDataSetPost(dataSet), 0);

  EXPECT_EQ(DzDataSetAppend(dataSet), 0);
  HostVariantHolder text;
  ToHostVariant(Variant("6"), *text.get());
  EXPECT_EQ(DzDataSetSetField(dataSet, "SmNum", text.get()), 0);  // converted to the field's type
  HostVariantHolder bad;
  ToHostVariant(Variant("not a number"), *bad.get());
  EXPECT_EQ(DzDataSetSetField(dataSet, "SmNum", bad.get()), -1);
  EXPECT_EQ(DzDataSetPost(dataSet), 0);

  EXPECT_EQ(DzDataSetAppend(dataSet), 0);  // never posted
}

TEST(HostDataSet, TheHostAppendsRowsThroughTheHandle) {
  TMemTable table("SmLogMem");
  table.SetFieldDefs(
      {{"SmNum", TFieldType::ftInteger}, {"BegTime", TFieldType::ftDateTime}, {"Operator", TFieldType::ftString}});
  table.Open();
  const HostCallbacks saved = StoredCallbacks();
  StoredCallbacks().fill = &FillShifts;
  FillFromHost(hdsSmLog, table);
  StoredCallbacks() = saved;

  ASSERT_EQ(table.RecordCount(), 2);
  table.First();
  EXPECT_EQ(table.FieldByName("SmNum").AsInteger(), 5);
  EXPECT_DOUBLE_EQ(table.FieldByName("BegTime").AsDateTime(), 45356.25);
  EXPECT_TRUE(table.FieldByName("Operator").IsNull());
  table.Next();
  EXPECT_EQ(table.FieldByName("SmNum").AsInteger(), 6);
}

TEST(HostDataSet, WithoutAFillCallbackNothingHappens) {
  TMemTable table("SmTrkMem");
  table.SetFieldDefs({{"SmNum", TFieldType::ftInteger}});
  table.Open();
  const HostCallbacks saved = StoredCallbacks();
  StoredCallbacks().fill = nullptr;
  FillFromHost(hdsSmTrk, table);
  StoredCallbacks() = saved;
  EXPECT_EQ(table.RecordCount(), 0);
}

}  // namespace
}  // namespace dz
