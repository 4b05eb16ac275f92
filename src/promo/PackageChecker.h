#pragma once
// Whether another of the maker's games is installed: the deployment's table maps game numbers to
// package names, and the device layer answers for a package name.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Event.h"

namespace Tavrin::Sync::News {

class PackageChecker {
 public:
  // The table has the game.
  static bool IsSupportPackage(int gameId);
  // True when `forceInstall`; else false when the table has no package for the game; else whether
  // that package is installed.
  static bool IsPackageInstalled(int gameId, bool forceInstall);
  static bool IsInstalled(const std::string& packageName);
  static std::optional<std::string> PackageName(int gameId);
};

// Waits for the install of one game: checked whenever the application regains focus and whenever
// the main menu loads.
class PackageSeeker {
 public:
  bool IsSeek() const { return isSeek_; }
  int GameId() const { return gameId_; }
  Engine::Event<> PackageInstalled;

  void StartSeek(int gameId, std::function<void()> onPackageInstalled);
  // Watches scene loads: each load of the main menu validates the seek.
  void SeekLoadScenes();
  // When `focus` and seeking and the game is installed: stops seeking and raises PackageInstalled
  // once (its handlers are then removed).
  void ValidateCurrentSeek(bool focus);

 private:
  bool isSeek_ = false;
  int gameId_ = 0;
  Engine::Subscription focus_;
  Engine::Subscription scenes_;
  Engine::SubscriptionBag installedHandlers_;
};

}  // namespace Tavrin::Sync::News
