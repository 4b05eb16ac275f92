/*
 * Answers package queries from one shared set of names, filled from a comma-separated environment
 * variable when the state is constructed and edited afterwards by SetInstalled.
 */
#include "platform/device/InstalledPackages.h"

#include <cstdlib>
#include <set>
#include <sstream>

#include "platform/core/ResetRegistry.h"

namespace Engine {
namespace {

struct PackagesState {
  // The transparent comparator lets a string_view be looked up without building a string.
  std::set<std::string, std::less<>> installed;
  PackagesState() {
    const char* listed = std::getenv("KORVEX_INSTALLED_PACKAGES");
    if (!listed) return;
    std::stringstream stream{std::string(listed)};
    // Empty pieces are dropped, so "a,,b" gives two names; spaces stay part of a name.
    for (std::string name; std::getline(stream, name, ',');) {
      if (!name.empty()) installed.insert(name);
    }
  }
};

StaticState<PackagesState> g_packages("InstalledPackages");

}  // namespace

bool InstalledPackages::IsInstalled(std::string_view packageName) {
  return !packageName.empty() && g_packages->installed.contains(packageName);
}

void InstalledPackages::SetInstalled(std::string_view packageName, bool installed) {
  if (installed) {
    g_packages->installed.insert(std::string(packageName));
  } else if (auto it = g_packages->installed.find(packageName); it != g_packages->installed.end()) {
    g_packages->installed.erase(it);
  }
}

}  // namespace Engine
