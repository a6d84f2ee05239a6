#include "runtime/Exceptions.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace dz {
namespace {

// Runs WrapException and returns what it raised.
template <class Caught>
std::pair<std::string, std::string> Wrapped(std::string_view context, const Caught& e, bool tag) {
  try {
    WrapException(context, e, tag);
  } catch (const std::exception& raised) {
    return {ExceptionClassName(raised), ExceptionMessage(raised)};
  }
  return {};
}

TEST(WrapException, KeepsTheClassAndChainsTheContext) {
  auto [cls, msg] = Wrapped("Load", EConvertError("bad"), true);
  EXPECT_EQ(cls, "EConvertError");
  EXPECT_EQ(msg, "Load -> bad <# EConvertError #>");
}

TEST(WrapException, AddsTheClassTagOnlyOnce) {
  auto [cls, msg] = Wrapped("Outer", EDatabaseError("Inner -> x <# EDatabaseError #>"), true);
  EXPECT_EQ(cls, "EDatabaseError");
  EXPECT_EQ(msg, "Outer -> Inner -> x <# EDatabaseError #>");
}

TEST(WrapException, LeavesTheTagOffWhenAsked) {
  auto [cls, msg] = Wrapped("Ctx", EHTMLError("broken"), false);
  EXPECT_EQ(cls, "EHTMLError");
  EXPECT_EQ(msg, "Ctx -> broken");
}

TEST(WrapException, MapsForeignExceptions) {
  EXPECT_EQ(Wrapped("A", std::bad_alloc(), true).first, "EOutOfMemory");
  auto [cls, msg] = Wrapped("A", std::runtime_error("boom"), true);
  EXPECT_EQ(cls, "Exception");
  EXPECT_EQ(msg, "A -> boom <# Exception #>");
}

TEST(Exceptions, DerivedClassesAreCaughtByTheirBase) {
  try {
    throw EFOpenError("x");
  } catch (const EStreamError& e) {
    EXPECT_STREQ(e.ClassName(), "EFOpenError");
  }
}

}  // namespace
}  // namespace dz
