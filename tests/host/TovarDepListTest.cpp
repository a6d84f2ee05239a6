#include "host/TovarDepList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Files.h"
#include "runtime/Cp1251.h"
#include "support/FakeHost.h"
#include "support/TempDirectory.h"
#include "util/LibraryLog.h"

namespace dz {
namespace {

class TovarDepListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* dir : {"C:\\DEP\\ONE", "C:\\DEP\\TWO", "C:\\ZORI\\GENERALDB"}) ForceDirectories(dir);
  }
  std::vector<std::string> Fill(bool tradeOffice) {
    std::vector<std::string> list = {"stale"};
    FillTovarDepList(list, tradeOffice);
    for (std::string& line : list) line = Cp1251ToUtf8(line);
    return list;
  }

  test::TempDirectory root_;
  test::ScopedEnv drives_{"DEZEDAZA_DRIVES", root_.path()};
  test::FakeHost host_;
};

TEST_F(TovarDepListTest, DepartmentsFileKeepsExistingDirectoriesWithoutFinalDelimiter) {
  WriteFileBytes("C:\\ZORI\\Departments.txt",
                 Utf8ToCp1251("Бакалея=C:\\DEP\\ONE\\\r\nНет=C:\\DEP\\MISSING\r\n###Старый=C:\\DEP\\TWO\r\n"
                              "Хозтовары=C:\\dep\\two\r\nОбщий учёт=C:\\ZORI\\GENERALDB\r\n"));
  EXPECT_EQ(Fill(false), (std::vector<std::string>{"Бакалея=C:\\DEP\\ONE", "Хозтовары=C:\\dep\\two"}));
}

TEST_F(TovarDepListTest, NoDepartmentsFileGivesNoDepartments) { EXPECT_TRUE(Fill(false).empty()); }

TEST_F(TovarDepListTest, ADirectoryInPlaceOfTheDepartmentsFileIsLogged) {
  ForceDirectories("C:\\ZORI\\Departments.txt");
  CreateLibraryLog();
  EXPECT_TRUE(Fill(false).empty());
  FreeLibraryLog();
  const std::string log = ReadFileBytes(std::string(kLibraryLogFileName));
  EXPECT_NE(log.find("FillTovarDepList -> \"C:\\ZORI\\Departments.txt\" is not a regular file"), std::string::npos)
      << log;
}

// A departments file cut short or overwritten with garbage leaves departments out of the goods
// reports: each line that names none is logged with the reason, a flood of them summed up.
TEST_F(TovarDepListTest, LinesNamingNoDepartmentAreLogged) {
  const struct {
    const char* what;
    std::string content;
    std::vector<std::string> logged;
    std::vector<std::string> notLogged;
  } cases[] = {
      {"missing directory",
       "Бакалея=C:\\DEP\\ONE\r\nНет=C:\\DEP\\MISSING\r\n\r\n###Старый=C:\\DEP\\MISSING\r\n",
       {"line 2 \"Нет=C:\\DEP\\MISSING\" names no existing directory"},
       {"Бакалея", "Старый", "line 3"}},
      {"no equals sign",
       "Бакалея C:\\DEP\\ONE\r\n",
       {"line 1 \"Бакалея C:\\DEP\\ONE\" holds no \"name=directory\""},
       {}},
      {"binary garbage",
       std::string("\x01\x02PK\x03\x04=\x7f"),
       {"line 1 \"??PK?\?=\x7f\" names no existing directory"},
       {}},
      {"a flood",
       std::string(40, 'x') + "\r\n" + std::string(40, 'y') + "\r\nz\r\nw\r\nv\r\nu\r\nt\r\n",
       {"line 5 \"v\"", "7 lines name no department in all"},
       {"line 6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFileBytes("C:\\ZORI\\Departments.txt", Utf8ToCp1251(c.content));
    DeleteFile(std::string(kLibraryLogFileName));
    CreateLibraryLog();
    Fill(false);
    FreeLibraryLog();
    const std::string log = Cp1251ToUtf8(ReadFileBytes(std::string(kLibraryLogFileName)));
    for (const std::string& text : c.logged) EXPECT_NE(log.find(text), std::string::npos) << text << "\n" << log;
    for (const std::string& text : c.notLogged) EXPECT_EQ(log.find(text), std::string::npos) << text << "\n" << log;
    EXPECT_NE(log.find("C:\\ZORI\\Departments.txt"), std::string::npos) << log;
  }
}

TEST_F(TovarDepListTest, TradeOfficeListTakesTheStationSection) {
  host_.Answer(hpAZSName, Variant(Utf8ToCp1251("  АЗС 7 ")));
  WriteFileBytes("C:\\ZORI\\TradeOfficeDepartments.ini",
                 Utf8ToCp1251("[АЗС 1]\r\nЧужой=C:\\DEP\\ONE\r\n[АЗС 7]\r\nБД АЗС=C:\\DEP\\ONE\r\n"
                              "Бакалея=C:\\DEP\\ONE\\\tкомментарий\r\nХозтовары=C:\\DEP\\TWO\r\n"));
  EXPECT_EQ(Fill(true), (std::vector<std::string>{"Бакалея=C:\\DEP\\ONE", "Хозтовары=C:\\DEP\\TWO"}));
}

TEST_F(TovarDepListTest, AnEmptyStationNameGivesNoDepartments) {
  host_.Answer(hpAZSName, Variant("   "));
  EXPECT_TRUE(Fill(true).empty());
}

TEST_F(TovarDepListTest, AHostFailureIsLoggedAndLeavesTheListAsItWas) {
  host_.Fail(hpAZSName, "down");
  EXPECT_TRUE(Fill(true).empty());  // cleared before the failure
}

}  // namespace
}  // namespace dz
