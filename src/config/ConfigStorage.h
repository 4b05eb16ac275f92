#pragma once
// The remote configuration: built-in defaults at once, replaced by the downloaded file when (and
// if) the download succeeds. Offline builds take the defaults without downloading.
#include <memory>
#include <string>

#include "config/ConfigWebData.h"
#include "platform/core/Routine.h"

namespace Tavrin::Configs {

class ConfigStorageBase {
 public:
  static constexpr int Attempts = 50;
  static constexpr float RetryDelaySeconds = 3.0f;

  virtual ~ConfigStorageBase() = default;
  bool Ready() const { return ready_; }
  virtual const ConfigWebDataBase& BaseData() const = 0;
  // Replaces the record with one read from `json`; throws std::runtime_error when it cannot be read.
  virtual void DeserializeConfig(const std::string& json) = 0;
  virtual Engine::Routine LoadWebGlParams() = 0;

  // The game-server address chosen by the build's AspHost (1..4); throws std::invalid_argument for
  // any other value.
  std::string GetAspHost() const;
  // Starts the download on the ticker and returns at once.
  void Load();
  Engine::Routine LoadOffline();
  Engine::Routine Loading();

 private:
  bool ready_ = false;
};

class QmConfigStorage final : public ConfigStorageBase {
 public:
  QmConfigStorage() : data_(std::make_unique<QmConfigWebData>()) {}
  QmConfigWebData& Data() { return *data_; }
  const QmConfigWebData& Data() const { return *data_; }
  const ConfigWebDataBase& BaseData() const override { return *data_; }
  void DeserializeConfig(const std::string& json) override;
  Engine::Routine LoadWebGlParams() override { co_return; }

 private:
  std::unique_ptr<QmConfigWebData> data_;
};

// "<RootAddress>Config_QM5_<store>.json"
std::string GetConfigPath();

}  // namespace Tavrin::Configs
