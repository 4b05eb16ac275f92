#pragma once
// How framework code reaches the game's services without knowing the game: the game installs its
// implementation in ExternalHelper (see there).
namespace Tavrin::Sync {
class SyncDataStorage;
}
namespace Tavrin::Configs {
class ConfigStorageBase;
}
namespace Tavrin::Utils {
class TickerController;
}

namespace Tavrin::Startup {

class BaseEntryPoint {
 public:
  virtual ~BaseEntryPoint() = default;
  virtual Configs::ConfigStorageBase& Config() const = 0;
  virtual Sync::SyncDataStorage& SyncData() const = 0;
  virtual Utils::TickerController& Ticker() const = 0;
};

}  // namespace Tavrin::Startup
