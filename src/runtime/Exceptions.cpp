#include "runtime/Exceptions.h"

#include <new>

namespace dz {

const char* ExceptionClassName(const std::exception& e) noexcept {
  if (const auto* own = dynamic_cast<const Exception*>(&e)) return own->ClassName();
  if (dynamic_cast<const std::bad_alloc*>(&e)) return "EOutOfMemory";
  return "Exception";
}

std::string ExceptionMessage(const std::exception& e) {
  if (const auto* own = dynamic_cast<const Exception*>(&e)) return own->Message();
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
