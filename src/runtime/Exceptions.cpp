#include "runtime/Exceptions.h"

#include <new>

#include "runtime/StrUtils.h"

namespace dz {

const char* ExceptionClassName(const std::exception& e) noexcept {
  if (const auto* own = dynamic_cast<const Exception*>(&e)) return own->ClassName();
  if (dynamic_cast<const std::bad_alloc*>(&e)) return "EOutOfMemory";
  return "Exception";
}

std::string ExceptionMessage(const std::exception& e) {
  if (const auto* own = dynamic_cast<const Exception*>(&e)) {
    // A message names outside texts (paths, values); a NUL among them would end the message
    // for every C reader of it, so it is shown as "\0".
    const std::string& message = own->Message();
    if (message.find('\0') == std::string::npos) return message;
    return ReplaceAll(message, std::string_view("\0", 1), "\\0");
  }
  if (dynamic_cast<const std::bad_alloc*>(&e)) return "Out of memory";
  return e.what();
}

void WrapException(std::string_view context, const std::exception& e, bool withClassTag) {
  std::string message;
  message.append(context).append(" -> ").append(ExceptionMessage(e));
  if (withClassTag && message.find(" <# ") == std::string::npos)
    message.append(" <# ").append(ExceptionClassName(e)).append(" #>");

  if (const auto* own = dynamic_cast<const Exception*>(&e)) own->RaiseWithMessage(std::move(message));
  if (dynamic_cast<const std::bad_alloc*>(&e)) throw EOutOfMemory(std::move(message));
  throw Exception(std::move(message));
}

}  // namespace dz
