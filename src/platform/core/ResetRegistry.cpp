#include "platform/core/ResetRegistry.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

struct Entry {
  std::string name;
  std::function<void()> reset;
};

std::vector<Entry>& Entries() {
  static std::vector<Entry> entries;
  return entries;
}

int g_generation = 0;

}  // namespace

void ResetRegistry::Register(std::string_view name, std::function<void()> reset) {
  Entries().push_back({std::string(name), std::move(reset)});
}

void ResetRegistry::ResetAll() {
  // Resetting one state may create or register another (a destructor that logs, say); walk by
  // index from the back so such late entries are handled too.
  auto& entries = Entries();
  for (std::size_t i = entries.size(); i-- > 0;) {
    auto reset = entries[i].reset;  // copy: the vector may grow during the call
    reset();
  }
  ++g_generation;
}

int ResetRegistry::Generation() { return g_generation; }

}  // namespace Engine
