// The exception classes of the library. Each knows its Delphi class name, which appears in
// messages (" <# EConvertError #>"), and can raise a copy of its own class with a new
// message, which is how context chains keep the class of the original failure.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace dz {

// Base of every library exception. The message is CP1251 text.
class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}

  const std::string& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }

  virtual const char* ClassName() const noexcept { return "Exception"; }

  // Throws an exception of this object's own class carrying `message`.
  [[noreturn]] virtual void RaiseWithMessage(std::string message) const { throw Exception(std::move(message)); }

 private:
  std::string message_;
};

// Declares a class derived from `Base` whose ClassName() is its own name.
#define DZ_EXCEPTION_CLASS(Name, Base)                                                                         \
  class Name : public Base {                                                                                   \
   public:                                                                                                     \
    using Base::Base;                                                                                          \
    const char* ClassName() const noexcept override { return #Name; }                                          \
    [[noreturn]] void RaiseWithMessage(std::string message) const override { throw Name(std::move(message)); } \
  }

DZ_EXCEPTION_CLASS(EConvertError, Exception);
DZ_EXCEPTION_CLASS(EVariantError, Exception);
DZ_EXCEPTION_CLASS(EVariantTypeCastError, EVariantError);
DZ_EXCEPTION_CLASS(EVariantOverflowError, EVariantError);
DZ_EXCEPTION_CLASS(EVariantBadIndexError, EVariantError);
DZ_EXCEPTION_CLASS(EVariantInvalidArgError, EVariantError);
DZ_EXCEPTION_CLASS(EVariantArrayCreateError, EVariantError);
DZ_EXCEPTION_CLASS(EIntOverflow, Exception);
DZ_EXCEPTION_CLASS(EZeroDivide, Exception);
DZ_EXCEPTION_CLASS(EOutOfMemory, Exception);
DZ_EXCEPTION_CLASS(EDatabaseError, Exception);
DZ_EXCEPTION_CLASS(EHTMLError, Exception);
DZ_EXCEPTION_CLASS(EIniFileException, Exception);
DZ_EXCEPTION_CLASS(EStreamError, Exception);
DZ_EXCEPTION_CLASS(EFOpenError, EStreamError);
DZ_EXCEPTION_CLASS(EFCreateError, EStreamError);
DZ_EXCEPTION_CLASS(EInOutError, Exception);
DZ_EXCEPTION_CLASS(EOSError, Exception);
DZ_EXCEPTION_CLASS(EListError, Exception);

// The class name a caught exception shows in messages: its own for library exceptions,
// "EOutOfMemory" for std::bad_alloc, "Exception" for anything else.
const char* ExceptionClassName(const std::exception& e) noexcept;

// The message of a caught exception (CP1251 for library exceptions; what() otherwise).
std::string ExceptionMessage(const std::exception& e);

// Raises `e` again, as an exception of the same class, with the message
// Format("%s -> %s", [context, message of e]); when `withClassTag` is set and that text does
// not yet contain " <# ", " <# " + class name + " #>" is appended. Exceptions that are not
// library exceptions are raised again as their library counterpart (see ExceptionClassName).
[[noreturn]] void WrapException(std::string_view context, const std::exception& e, bool withClassTag);

}  // namespace dz
