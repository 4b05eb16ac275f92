#pragma once
// Which other applications are installed on this device, by package name. A phone asks its
// package manager; the desktop has no such thing, so here a package counts as installed only when
// it was marked so: by a test, or in the environment variable KORVEX_INSTALLED_PACKAGES (names
// separated by commas), read on first use.
#include <string>
#include <string_view>

namespace Engine {

class InstalledPackages {
 public:
  static bool IsInstalled(std::string_view packageName);
  // Marks a package installed or not for the rest of the process (or until the next reset).
  static void SetInstalled(std::string_view packageName, bool installed);
};

}  // namespace Engine
