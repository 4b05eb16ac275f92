#pragma once
// The synchronised server data: loaded in the background after start-up (news kit, base
// information with the news settings, the maker's games and the news), with a version check that
// can block play. On starts after the first, a slow server is given 3 seconds before the data
// saved at an earlier start are used instead.
#include <optional>
#include <string>

#include "persistence/PersistentTypes.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "promo/CrossPromoStorage.h"
#include "promo/MainPromoStorage.h"
#include "promo/NewsKitLoader.h"
#include "promo/OurGamesStorage.h"
#include "promo/SettingsStorage.h"

namespace Tavrin::Startup {
class IStartupController;
class StepsLoader;
}  // namespace Tavrin::Startup

namespace Tavrin::Sync {

class SyncDataStorage {
 public:
  static constexpr float LoadTimeoutSeconds = 3.0f;

  enum class VersionVerdict { Allowed, Blocked, Invalid };

  SyncDataStorage();

  // Set once the installed version was found older than the configuration's minimum version.
  bool NotSupportedVersion = false;

  News::CrossPromoStorage& CrossPromo() { return crossPromo_; }
  OurGamesStorage& OurGames() { return ourGames_; }
  News::MainPromoStorage& MainPromo() { return mainPromo_; }
  SettingsStorage& Settings() { return settings_; }
  News::NewsKitLoader& NewsKit() { return newsKit_; }
  bool IsLoaded() const { return isLoaded_; }

  // Starts the loading on the ticker; on starts after the first also its time-out.
  void Load(Startup::StepsLoader& stepsLoader);

  // Whether `appVersion` may play with `minVersion`; Invalid (with `why`) when either is no
  // dotted version.
  static VersionVerdict IsBlockVersion(const std::string& appVersion, const std::string& minVersion,
                                       std::string* why = nullptr);

 private:
  Engine::Routine Loading();
  Engine::Routine CheckingLoadTimeout();
  void BlockVersion();

  // Declared first: the cross-promotion reads the news settings.
  SettingsStorage settings_;
  News::CrossPromoStorage crossPromo_{settings_};
  OurGamesStorage ourGames_;
  News::MainPromoStorage mainPromo_;
  News::NewsKitLoader newsKit_;
  // The controller is a scene object that goes away when the menu loads; it is called only while
  // it still exists.
  Engine::InterfaceRef<Startup::IStartupController> startupController_;
  bool isLoaded_ = false;
  Engine::RoutineHandle loading_;
  Engine::RoutineHandle ourGamesLoading_;
  PersistentTypes::PersistentBool isFirstEnter_;
};

}  // namespace Tavrin::Sync
