/*
 * Stores the chosen battle and switches between the menu and battle scenes, each switch passing
 * through its own optional advert. StartBattle fills the record before the advert runs, because
 * Load reads the map, mode and mission back from it, possibly much later. ReturnToMenu leaves the
 * record untouched, so the result can still be read afterwards.
 */
#include "match/BattleData.h"

#include <exception>

#include "analytics/AnalyticEventManager.h"
#include "catalogue/GameData.h"
#include "options/GameOptions.h"
#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Scenes.h"

namespace {
Engine::StaticState<BattleData> g_battle("BattleData");
Engine::StaticState<BattleData::BeforeBattleAdvert> g_advert("BattleData.BeforeBattleAdvert");
Engine::StaticState<BattleData::BeforeBattleAdvert> g_afterAdvert("BattleData.AfterBattleAdvert");

// Runs `load` after `advert` (or at once without one); an advert that throws is logged and skipped.
void AfterAdvert(const BattleData::BeforeBattleAdvert& advert, void (*load)()) {
  if (!advert) {
    load();
    return;
  }
  try {
    // The advert has to call this even when it shows nothing: if it returns normally without doing
    // so, the scene does not change. Only a plain function pointer is captured, so the call may
    // come after this function has returned.
    advert([load] { load(); });
  } catch (const std::exception& e) {
    FDebug::LogError("ShowSkippingAdsThread: {0}", e.what());
    load();
  }
}

void LoadMenu() { Engine::SceneManager::LoadScene(zn_GameData::InstanceOrDefaults().StartScene); }

}  // namespace

BattleData& BattleData::Current() { return *g_battle; }

void BattleData::SetBeforeBattleAdvert(BeforeBattleAdvert advert) { *g_advert = std::move(advert); }

void BattleData::StartBattle(GameMode mode, int mapIndex, int missionNumber, bool valiantMode) {
  BattleData& battle = Current();
  battle.currentGameMode = mode;
  battle.currentMapIndex = mapIndex;
  battle.currentMissionNumber = missionNumber;
  battle.isValiantMode = valiantMode;
  battle.matchResult = MatchResult::None;
  AfterAdvert(*g_advert, &Load);
}

void BattleData::SetAfterBattleAdvert(BeforeBattleAdvert advert) { *g_afterAdvert = std::move(advert); }

void BattleData::ReturnToMenu() { AfterAdvert(*g_afterAdvert, &LoadMenu); }

void BattleData::Load() {
  const BattleData& battle = Current();
  const auto& scenes = zn_GameData::InstanceOrDefaults().AllScenes;
  // The size is cast to int so that a negative index is compared as a signed number. With 5
  // scenes, 0 to 4 pass.
  if (battle.currentMapIndex < 0 || battle.currentMapIndex >= static_cast<int>(scenes.size())) {
    FDebug::LogError("[BattleData::Load] no map {0} in the game data ({1} maps); the battle does not start",
                     battle.currentMapIndex, scenes.size());
    return;
  }
  const std::string& scene = scenes[static_cast<std::size_t>(battle.currentMapIndex)].RealSceneName;
  Engine::SceneManager::LoadScene(scene);
  // Comes after the index check, so a refused battle sends no event.
  Tavrin::Analytics::AnalyticEventManager::Send_StartBattle(battle.currentGameMode, battle.currentMissionNumber,
                                                            battle.isValiantMode, scene,
                                                            Source::Scripts::Settings::GameOptions::BattleCount());
}
