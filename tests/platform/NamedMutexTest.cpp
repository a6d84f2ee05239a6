#include "platform/NamedMutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "platform/SystemError.h"
#include "support/ChildProcess.h"

namespace dz {
namespace {

using test::ChildProcess;
using test::ScratchDirectory;

std::unique_ptr<NamedMutex> OpenOrFail(std::string_view name) {
  int error = 0;
  auto mutex = NamedMutex::Open(name, error);
  EXPECT_NE(mutex, nullptr) << "error " << error;
  return mutex;
}

class NamedMutexTest : public ::testing::Test {
 protected:
  ScratchDirectory scratch_;
};

TEST_F(NamedMutexTest, NamesMapToLockFilesOfTheirNamespace) {
  const std::string run = scratch_.Path() + "/run";
  struct Case {
    std::string name, lockFile;
  } cases[] = {
      {"Global\\c__zori_logfiles_reports.log", run + "/Global/c__zori_logfiles_reports.log.lock"},
      {"c__zori_logfiles_reports.log", run + "/Local/c__zori_logfiles_reports.log.lock"},
      {"Local\\x", run + "/Local/x.lock"},
      {"Global\\a/b%c d", run + "/Global/a%2Fb%25c%20d.lock"},
      {"Global\\\xEC\xFC", run + "/Global/%EC%FC.lock"},
  };
  for (const Case& c : cases) {
    auto mutex = OpenOrFail(c.name);
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(mutex->LockFilePath(), c.lockFile) << c.name;
    EXPECT_TRUE(std::filesystem::exists(c.lockFile)) << c.name;
  }
}

TEST_F(NamedMutexTest, LongNamesStayDistinct) {
  const std::string stem(400, 'a');
  auto first = OpenOrFail("Global\\" + stem + "1");
  auto second = OpenOrFail("Global\\" + stem + "2");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first->LockFilePath(), second->LockFilePath());
  EXPECT_LT(std::filesystem::path(first->LockFilePath()).filename().string().size(), 255u);
}

TEST_F(NamedMutexTest, UnusableNamespaceFailsWithSystemError) {
  // A plain file where the namespace directory belongs makes the global namespace unusable.
  std::ofstream(scratch_.Path() + "/run/Global") << "x";
  int error = 0;
  EXPECT_EQ(NamedMutex::Open("Global\\name", error), nullptr);
  EXPECT_NE(error, 0);
  EXPECT_NE(NamedMutex::Open("name", error), nullptr);
}

// What cannot be created is named, with the runtime directory and its setting: a station
// that sees only "Access is denied" does not know which directory to mend.
TEST_F(NamedMutexTest, AFailureNamesWhatCouldNotBeCreated) {
  const std::string run = scratch_.Path() + "/run";
  struct Case {
    const char* situation;
    std::function<void()> arrange;
    std::string failure;
  } cases[] = {
      {"the runtime directory is a file",
       [&] {
         std::filesystem::remove_all(run);
         std::ofstream(run) << "x";
       },
       "cannot create the directory \"" + run + "\""},
      {"the namespace directory is a file", [&] { std::ofstream(run + "/Global") << "x"; },
       "cannot create the directory \"" + run + "/Global\""},
      {"the lock file is a directory", [&] { std::filesystem::create_directories(run + "/Global/name.lock"); },
       "cannot create the lock file \"" + run + "/Global/name.lock\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.situation);
    std::filesystem::remove_all(run);
    std::filesystem::create_directories(run);
    c.arrange();
    int error = 0;
    std::string failure;
    EXPECT_EQ(NamedMutex::Open("Global\\name", error, &failure), nullptr);
    EXPECT_NE(error, 0);
    EXPECT_EQ(failure.rfind(c.failure + " (runtime directory of named mutexes \"" + run +
                                "\", DEZEDAZA_RUNTIME_DIR): " + SysErrorMessage(error),
                            0),
              0u)
        << failure;
  }
  std::filesystem::remove_all(run);
}

TEST_F(NamedMutexTest, OwnerWaitsAgainAndReleasesAsOftenAsItWaited) {
  auto mutex = OpenOrFail("Global\\reentrant");
  auto sameName = OpenOrFail("Global\\reentrant");
  ASSERT_TRUE(mutex && sameName);
  mutex->Wait();
  mutex->Wait();
  sameName->Wait();  // another handle of the same mutex: the thread already owns it

  std::atomic<bool> acquired{false};
  std::thread other([&] {
    EXPECT_FALSE(mutex->Release());  // not the owner
    mutex->Wait();
    acquired = true;
    mutex->Release();
  });
  EXPECT_TRUE(sameName->Release());
  EXPECT_TRUE(mutex->Release());
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(acquired) << "released only two of three waits";
  EXPECT_TRUE(mutex->Release());
  other.join();
  EXPECT_TRUE(acquired);
  EXPECT_FALSE(mutex->Release());
}

// Each process adds to a counter in a file with an unguarded read-modify-write that only the
// mutex keeps whole.
TEST_F(NamedMutexTest, SerialisesProcesses) {
  const std::string counter = scratch_.Path() + "/counter";
  std::ofstream(counter) << 0;
  constexpr int kProcesses = 4, kIncrements = 300;
  std::vector<ChildProcess> children;
  for (int p = 0; p < kProcesses; ++p) {
    children.emplace_back([&] {
      int error = 0;
      auto mutex = NamedMutex::Open("Global\\counter", error);
      if (!mutex) return 1;
      for (int i = 0; i < kIncrements; ++i) {
        NamedMutexLock lock(mutex.get());
        int value = 0;
        std::ifstream(counter) >> value;
        std::this_thread::yield();
        std::ofstream(counter, std::ios::trunc) << value + 1;
      }
      return 0;
    });
  }
  for (ChildProcess& child : children) EXPECT_EQ(child.Wait(), 0);
  int value = 0;
  std::ifstream(counter) >> value;
  EXPECT_EQ(value, kProcesses * kIncrements);
}

TEST_F(NamedMutexTest, DeathOfTheOwningProcessReleasesIt) {
  test::SignalPipe owned;
  ChildProcess owner([&] {
    int error = 0;
    auto mutex = NamedMutex::Open("Global\\dies", error);
    if (!mutex) return 1;
    mutex->Wait();
    owned.Send();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return 0;  // exits owning the mutex
  });
  ASSERT_EQ(owned.Receive(), 'x');
  auto mutex = OpenOrFail("Global\\dies");
  ASSERT_NE(mutex, nullptr);
  mutex->Wait();
  EXPECT_TRUE(mutex->Release());
  EXPECT_EQ(owner.Wait(), 0);
}

TEST_F(NamedMutexTest, ChildDoesNotInheritTheParentsOwnership) {
  auto mutex = OpenOrFail("Global\\inherited");
  ASSERT_NE(mutex, nullptr);
  mutex->Wait();
  test::SignalPipe got;
  ChildProcess child([&] {
    if (mutex->Release()) return 2;  // the parent's ownership is not the child's
    mutex->Wait();                   // blocks until the parent releases
    got.Send();
    mutex->Release();
    return 0;
  });
  EXPECT_EQ(got.Receive(150), 0) << "child entered while the parent owned the mutex";
  mutex->Release();
  EXPECT_EQ(got.Receive(), 'x');
  EXPECT_EQ(child.Wait(), 0);
}

}  // namespace
}  // namespace dz
