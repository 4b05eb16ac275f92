/*
 * Fetches the configuration over the network and keeps the parsed result. Load starts Loading on
 * the ticker, which requests the file at GetConfigPath, passes the text to DeserializeConfig and
 * sets ready_ only once that has succeeded. LoadOffline sets ready_ without requesting that file.
 */
#include "config/ConfigStorage.h"

#include <stdexcept>

#include "config/DeploymentSettings.h"
#include "config/GameSettings.h"
#include "framework/TickerController.h"
#include "platform/core/FDebug.h"
#include "platform/core/Json.h"
#include "server/TransferController.h"

namespace Tavrin::Configs {

std::string GetConfigPath() {
  return Engine::Format("{0}Config_QM5_{1}.json", DeploymentSettings::Instance().RootAddress,
                        Engine::EnumName(GameSettings::Instance().Store));
}

std::string ConfigStorageBase::GetAspHost() const {
  const ConfigWebDataBase& data = BaseData();
  switch (GameSettings::Instance().AspHost) {
    case 1: return data.AspHost1;
    case 2: return data.AspHost2;
    case 3: return data.AspHost3;
    case 4: return data.AspHost4;
    default: throw std::invalid_argument("not valid GameSettings.Instance.AspHost");
  }
}

void ConfigStorageBase::Load() { Utils::TickerController::Instance().StartRoutine(Loading()); }

Engine::Routine ConfigStorageBase::LoadOffline() {
  co_await LoadWebGlParams();
  ready_ = true;
}

Engine::Routine ConfigStorageBase::Loading() {
  // Runs on the ticker, which outlives this storage's users; the storage itself lives for the process.
  for (int counter = 0; counter < Attempts;) {
    std::optional<std::string> text;
    // The callbacks write to these locals by reference, which works because the routine stays
    // suspended, with its locals alive, until the request has finished.
    std::string failure;
    // The request is built before the wait: temporaries inside a co_await expression are destroyed
    // twice by this compiler (g++ 12), so no co_await here carries any.
    Engine::Routine request = Utils::TransferController::RequestToServerGet(
        Dal::Transport::DataTransportTask{{}, GetConfigPath()}, [&text](const std::string& body) { text = body; },
        [&failure](const std::string& error) { failure = error; }, 1);
    co_await std::move(request);
    // Tests for an answer, not for content: an empty body still goes to the parser and fails
    // there.
    if (!text) {
      FDebug::LogError("[ConfigLoadController::Loading] Error: " + failure);
    } else {
      try {
        DeserializeConfig(*text);
        ready_ = true;
        co_return;
      } catch (const std::exception& e) {
        FDebug::LogError(std::string("[ConfigLoadController::Loading] Exception: ") + e.what());
      }
    }
    // Both kinds of failure meet here, outside the catch block, where C++ does not allow co_await.
    // The wait also follows the last failed attempt, after which the loop ends with ready_
    // untouched.
    co_await Engine::WaitSeconds{RetryDelaySeconds};
    ++counter;
  }
}

void QmConfigStorage::DeserializeConfig(const std::string& json) {
  std::string error;
  const auto parsed = Engine::Json::Parse(json, &error);
  if (!parsed) throw std::runtime_error(error);
  if (!parsed->is_object()) throw std::runtime_error("the configuration is not a JSON object");
  auto fresh = std::make_unique<QmConfigWebData>();
  fresh->ReadJson(*parsed);  // RecordError is a runtime_error
  // Replaced only after parsing and reading have succeeded, so a faulty answer leaves the earlier
  // data in place.
  data_ = std::move(fresh);
}

}  // namespace Tavrin::Configs
