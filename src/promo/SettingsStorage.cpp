/*
 * Provides default settings that readers can use until Init replaces them with the server's.
 */
#include "promo/SettingsStorage.h"

#include "config/DeploymentSettings.h"

namespace Tavrin::Sync {

SettingsStorage::SettingsStorage() {
  Orvane::News::NewsSettings defaults;
  defaults.NewsShowEnter = 2;
  defaults.ShortName = Configs::DeploymentSettings::Instance().DefaultShortName;
  Values = std::move(defaults);
}

}  // namespace Tavrin::Sync
