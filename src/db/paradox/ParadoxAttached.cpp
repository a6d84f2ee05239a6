#include "db/paradox/ParadoxAttached.h"

#include <mutex>

#include "runtime/StrUtils.h"

namespace dz::paradox {
namespace {

struct Registration {
  sqlite3* connection;
  std::string name;
  AttachedTable attached;
};

// Connections of several threads register at once.
std::mutex registryMutex;

std::vector<Registration>& Registry() {
  static std::vector<Registration> registry;
  return registry;
}

}  // namespace

std::optional<AttachedTable> FindAttachedTable(sqlite3* connection, std::string_view name) {
  const std::lock_guard<std::mutex> lock(registryMutex);
  for (const Registration& r : Registry())
    if (r.connection == connection && AnsiSameText(r.name, name)) return r.attached;
  return std::nullopt;
}

void RegisterAttachedTable(sqlite3* connection, std::string name, TParadoxTable& table,
                           const std::vector<TFieldType>& types, KeptVerdicts& verdicts) {
  const std::lock_guard<std::mutex> lock(registryMutex);
  Registry().push_back({connection, std::move(name), {&table, &types, &verdicts}});
}

void UnregisterAttachedTable(const TParadoxTable& table) {
  const std::lock_guard<std::mutex> lock(registryMutex);
  std::erase_if(Registry(), [&](const Registration& r) { return r.attached.table == &table; });
}

}  // namespace dz::paradox
