#include "util/LibraryLog.h"

#include <memory>

namespace dz {
namespace {

std::unique_ptr<TLDSLogger>& Slot() {
  static std::unique_ptr<TLDSLogger> log;
  return log;
}

}  // namespace

void CreateLibraryLog() {
  CreateLDSLoggerErrorsWriter();
  auto log = std::make_unique<TLDSLogger>(kLibraryLogFileName);
  log->SetTag(kLibraryLogTag);
  Slot() = std::move(log);
}

void FreeLibraryLog() {
  Slot().reset();
  FreeLDSLoggerErrorsWriter();
}

TLDSLogger* LibraryLog() { return Slot().get(); }

void LogLibraryMessage(std::string_view message, std::uint8_t level) {
  if (TLDSLogger* log = LibraryLog()) log->Write(message, level);
}

}  // namespace dz
