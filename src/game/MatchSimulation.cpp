/*
 * Drives one battle from start to finish by calling the caller's step with fixed 1/60 s frames.
 * Event subscriptions do the work between steps: the round end records the outcome and stops the
 * loop, and each local spawn attaches the pilot when autopilot is on. The outcome is taken inside
 * the event, the kills and deaths only after the settling frames.
 */
#include "game/MatchSimulation.h"

#include "catalogue/GameData.h"
#include "game/BattlePilot.h"
#include "match/BattleData.h"
#include "match/PropertiesKeys.h"
#include "match/zn_EventHandler.h"
#include "match/zn_Extensions.h"
#include "match/zn_GameManager.h"
#include "match/zn_MatchTimeManager.h"
#include "match/zn_RoomSettings.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/OfflineRoom.h"
#include "platform/core/Scenes.h"
#include "startup/Consts.h"

namespace Korvex {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames for the scene change into the battle and for the summary to settle after the end.
constexpr int kSettleFrames = 3;

int LocalProperty(std::string_view key) { return zn_Extensions::GetPlayerProperty(Engine::OfflineRoom::LocalPlayer(), key); }

}  // namespace

SimulatedMatch RunSimulatedMatch(const SimulationSettings& settings, const std::function<void(float seconds)>& step) {
  SimulatedMatch result;
  const auto& scenes = zn_GameData::InstanceOrDefaults().AllScenes;
  // Checked before anything starts, so a bad index returns an error without a single step.
  if (settings.mapIndex < 0 || settings.mapIndex >= static_cast<int>(scenes.size())) {
    result.error = Engine::Format("no map {0} in the catalogue", settings.mapIndex);
    return result;
  }
  const std::string& scene = scenes[static_cast<std::size_t>(settings.mapIndex)].RealSceneName;
  bool ended = false;
  // The handlers capture this function's locals by reference, so the subscriptions are locals too
  // and do not outlive the call. Only the first round end counts.
  const Engine::Subscription roundEnd = zn_EventHandler::OnRoundEnd().Subscribe([&] {
    if (ended) return;
    ended = true;
    const zn_GameManager* manager = zn_GameManager::Instance();
    result.won = manager && manager->isLocalPlayerWinner();
    result.seconds = manager ? manager->PlayedTime() : 0.0f;
  });
  // The pilot goes onto every body the player spawns in.
  const Engine::Subscription spawned = zn_EventHandler::onLocalPlayerSpawn().Subscribe([&] {
    const zn_GameManager* manager = zn_GameManager::Instance();
    if (!settings.autopilot || !manager) return;
    if (Engine::GameObject* player = manager->LocalPlayer.Get()) BattlePilot::Attach(*player);
  });

  const bool mission = settings.mode == GameMode::MS;
  // Outside mission mode the mission is passed as -1 and valiant as false, whatever the settings
  // hold.
  BattleData::StartBattle(settings.mode, settings.mapIndex, mission ? settings.mission : -1, mission && settings.valiant);
  for (int i = 0; i < kSettleFrames; ++i) step(kFrame);
  if (Engine::SceneManager::ActiveSceneName() != scene || !zn_MatchTimeManager::Instance()) {
    result.error = Engine::Format("the battle on {0} did not start", scene);
    return result;
  }
  // A match time of 300 s with the default grace gives 330 simulated seconds, however long the
  // steps really take.
  const float limit = static_cast<float>(zn_RoomSettings::MatchTime()) + settings.graceSeconds;
  for (float t = 0.0f; !ended && t < limit; t += kFrame) {
    step(kFrame);
    if (Engine::SceneManager::ActiveSceneName() != scene) break;
  }
  if (!ended) {
    result.error = Engine::Format("the match on {0} did not end within {1} s", scene, limit);
  }
  for (int i = 0; i < kSettleFrames; ++i) step(kFrame);
  // Read once the match has settled.
  result.kills = LocalProperty(PropertiesKeys::Kills);
  result.deaths = LocalProperty(PropertiesKeys::Deaths);
  // Reached after a time-out as well, so the caller gets the menu back along with the error.
  Engine::SceneManager::LoadScene(Consts::Scenes::MainMenu);
  for (int i = 0; i < kSettleFrames; ++i) step(kFrame);
  return result;
}

}  // namespace Korvex
