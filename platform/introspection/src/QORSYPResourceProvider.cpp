// The table of resource providers, one per registered class.
#include "QORSYPResourceProvider.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {
struct ProviderTable {
  std::mutex mutex;
  std::vector<std::pair<std::string, const QORSYPResourceProvider*>> providers;
};
// Reachable for the life of the process: areas register from their static initialisers and
// may be asked from theirs.
ProviderTable& Table() {
  static ProviderTable* table = new ProviderTable();
  return *table;
}
}  // namespace

QORSYPResourceProvider::~QORSYPResourceProvider() = default;

void QORSYPResourceProvider::Register(const char* className, const QORSYPResourceProvider* provider) {
  if (!className || !*className) return;
  ProviderTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (auto& entry : table.providers)
    if (entry.first == className) {
      entry.second = provider;
      return;
    }
  table.providers.emplace_back(className, provider);
}

const QORSYPResourceProvider* QORSYPResourceProvider::Find(QORBaseUnknown* object) {
  if (!object) return nullptr;
  QORBaseUnknown* impl = object->GetImpl();
  ProviderTable& table = Table();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (const auto& entry : table.providers)
    if (entry.second && impl->IsAKindOf(entry.first.c_str())) return entry.second;
  return nullptr;
}
