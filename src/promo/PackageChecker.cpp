/*
 * Looks up a game's package in the deployment table, asks the device layer about it, and runs one
 * pending search for an install. StartSeek records the game and listens for focus; SeekLoadScenes
 * adds scene loads as a second trigger. Both triggers lead to ValidateCurrentSeek, which ends the
 * search once the package is found.
 */
#include "promo/PackageChecker.h"

#include "config/DeploymentSettings.h"
#include "framework/ApplicationProxies.h"
#include "platform/core/Scenes.h"
#include "platform/device/InstalledPackages.h"
#include "services/DefineHelper.h"
#include "services/ExternalHelper.h"

namespace Tavrin::Sync::News {

std::optional<std::string> PackageChecker::PackageName(int gameId) {
  for (const auto& row : Configs::DeploymentSettings::Instance().Packages) {
    if (row.gameId == gameId) return row.package;
  }
  return std::nullopt;
}

bool PackageChecker::IsSupportPackage(int gameId) { return PackageName(gameId).has_value(); }

bool PackageChecker::IsPackageInstalled(int gameId, bool forceInstall) {
  if (forceInstall) return true;
  const auto name = PackageName(gameId);
  return name && IsInstalled(*name);
}

bool PackageChecker::IsInstalled(const std::string& packageName) {
  return Engine::InstalledPackages::IsInstalled(packageName);
}

void PackageSeeker::StartSeek(int gameId, std::function<void()> onPackageInstalled) {
  isSeek_ = true;
  gameId_ = gameId;
  // The handler captures this, so the seeker must stay at its address while subscribed.
  focus_ = Utils::FocusProxy::FocusChanged().Subscribe([this](bool focus) { ValidateCurrentSeek(focus); });
  if (onPackageInstalled) installedHandlers_ += PackageInstalled.Subscribe(std::move(onPackageInstalled));
}

void PackageSeeker::SeekLoadScenes() {
  if (Utils::DefineHelper::IsWebGL) return;
  scenes_ = Engine::SceneManager::SceneLoaded().Subscribe([this](const std::string& scene) {
    if (ExternalHelper::IsSeekScene(scene)) ValidateCurrentSeek(true);
  });
}

void PackageSeeker::ValidateCurrentSeek(bool focus) {
  if (!focus || !isSeek_) return;
  if (!PackageChecker::IsPackageInstalled(gameId_, false)) return;
  // The flag drops before the handlers run, so a validation started from a handler returns early
  // and does not raise the event again.
  isSeek_ = false;
  PackageInstalled.Raise();
  PackageInstalled.Clear();
  installedHandlers_.Clear();
  focus_.Reset();
}

}  // namespace Tavrin::Sync::News
