/*
 * Reads the general game settings from JSON into a zn_GameData and keeps the copy that the static
 * accessors share. Each ReadFields overload names the members of one record with their limits; the
 * one for zn_GameData runs two helpers on the same reader, and the nested records are read from
 * there. Instance() loads on demand and LoadAsync() after a frame's wait, both through LoadNow()
 * and the state in g_gameData. While LoadAsync() waits, Instance() does not load, so callers must
 * cope with null or use InstanceOrDefaults().
 */
#include "catalogue/GameData.h"

#include "catalogue/RecordFields.h"
#include "platform/core/FDebug.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Resources.h"

using Catalogue::AtLeast;
using Catalogue::Between;
using Catalogue::NonEmpty;

// An absent member keeps the initial value from the struct, so a file without ScorePerKill still
// gives 50 per kill.
void ReadFields(Catalogue::FieldReader& r, ScoreRewards& out) {
  r.Optional("ScorePerKill", out.ScorePerKill, AtLeast(0));
  r.Optional("ScorePerHeadShot", out.ScorePerHeadShot, AtLeast(0));
  r.Optional("ScoreForWinMatch", out.ScoreForWinMatch, AtLeast(0));
  r.Optional("ScorePerTimePlayed", out.ScorePerTimePlayed, AtLeast(0));
}

void ReadFields(Catalogue::FieldReader& r, VirtualCoin& out) {
  r.Optional("InitialCoins", out.InitialCoins, AtLeast(0));
  r.Optional("CoinScoreValue", out.CoinScoreValue, AtLeast(0));
  r.Optional("UserCoins", out.UserCoins, AtLeast(0));
}

void ReadFields(Catalogue::FieldReader& r, SceneInfo& out) {
  r.Required("ShowName", out.ShowName, NonEmpty());
  r.Optional("m_Scene", out.m_Scene);
  r.Required("RealSceneName", out.RealSceneName, NonEmpty());
  r.Optional("Preview", out.Preview);
}

void ReadFields(Catalogue::FieldReader& r, DefaultSettingsData& out) {
  r.Optional("DefaultQualityLevel", out.DefaultQualityLevel, AtLeast(0));
  r.Optional("DefaultAnisoTropic", out.DefaultAnisoTropic, AtLeast(0));
  r.Optional("DefaultVolume", out.DefaultVolume, Between(0, 1));
  r.Optional("DefaultWeaponFoV", out.DefaultWeaponFoV, Between(1, 179));
  r.Optional("DefaultShowFrameRate", out.DefaultShowFrameRate);
  r.Optional("DefaultMotionBlur", out.DefaultMotionBlur);
  // The minimum applies to each entry and the count to the list: [30, 0] passes, while [] and [-1]
  // are faults.
  r.Optional("frameRateOptions", out.frameRateOptions, Catalogue::Bounds{.min = 0, .minCount = 1});
  r.Optional("defaultFrameRate", out.defaultFrameRate, AtLeast(0));
  // Compares the final values, so it must follow both reads. The seven default options allow 0 to
  // 6. A file that shortens the list to [30, 60] but omits defaultFrameRate also fails, because
  // the default index 2 is then past the end.
  if (out.defaultFrameRate >= static_cast<int>(out.frameRateOptions.size())) {
    r.Fail("defaultFrameRate", "is no index into frameRateOptions");
  }
}

void ReadFields(Catalogue::FieldReader& r, GameModesEnabled& out) {
  r.Optional("ModeName", out.ModeName);
  // Required because FindGameMode() searches by it; an entry without it would otherwise pass for
  // TDM, the default.
  r.Required("gameMode", out.gameMode);
  r.Optional("isEnabled", out.isEnabled);
  r.Optional("AutoTeamSelection", out.AutoTeamSelection);
  r.Optional("RequiredPlayersToStart", out.RequiredPlayersToStart, AtLeast(1));
  // A list that is present needs at least one entry, since the first one is the goal of a battle.
  r.Optional("GameGoalsOptions", out.GameGoalsOptions, Catalogue::Bounds{.min = 1, .minCount = 1});
  r.Optional("GoalName", out.GoalName);
  r.Optional("onRoundStartedSpawn", out.onRoundStartedSpawn);
  r.Optional("onPlayerDie", out.onPlayerDie);
}

void ReadFields(Catalogue::FieldReader& r, GameTeamInfo& out) {
  r.Required("UserName", out.UserName, NonEmpty());
  r.Optional("m_Role", out.m_Role);
  r.Optional("Password", out.Password);
  r.Optional("m_Color", out.m_Color);
}

void ReadFields(Catalogue::FieldReader& r, MissionData& out) {
  // Without this member Duration would stay 0, which is below the smallest limit a file may give.
  r.Required("Duration", out.Duration, AtLeast(1));
  r.Required("Reward", out.Reward, AtLeast(0));
}

namespace {

// Every member of zn_GameData that a file may contain must be named here or in
// ReadMatchCoreFields(); one that neither names is refused as unknown, and a single fault refuses
// the whole asset.
void ReadProgressionFields(Catalogue::FieldReader& r, zn_GameData& out) {
  r.Optional("CanFireWhileRunning", out.CanFireWhileRunning);
  r.Optional("showCrosshair", out.showCrosshair);
  r.Optional("AmmoType", out.AmmoType);
  r.Optional("ScoreReward", out.ScoreReward);
  r.Optional("PlayerRespawnTime", out.PlayerRespawnTime, AtLeast(0));
  r.Required("AllScenes", out.AllScenes, NonEmpty());
  r.Optional("AllWeapons", out.AllWeapons);
  r.Optional("DefaultSettings", out.DefaultSettings);
  r.Optional("BotAllyPrefab", out.BotAllyPrefab);
  r.Optional("BotEnemyPrefab", out.BotEnemyPrefab);
  r.Optional("isChating", out.isChating);
  r.Optional("LimitAdvertShowingInMainMenu", out.LimitAdvertShowingInMainMenu, AtLeast(0));
  r.Optional("CoinsAfterMultiplayerWin", out.CoinsAfterMultiplayerWin, AtLeast(0));
  r.Optional("CoinsAfterMultiplayerLose", out.CoinsAfterMultiplayerLose, AtLeast(0));
  r.Optional("CoinsForAdvert", out.CoinsForAdvert, AtLeast(0));
  r.Optional("CoinsForFreeOffer", out.CoinsForFreeOffer, AtLeast(0));
  r.Optional("CoinsForWeaponParts", out.CoinsForWeaponParts, AtLeast(0));
  r.Optional("WeaponPartsForAdvert", out.WeaponPartsForAdvert, AtLeast(0));
  r.Optional("ArmorItemsForAdvert", out.ArmorItemsForAdvert, AtLeast(0));
  r.Optional("MGLItemsForAdvert", out.MGLItemsForAdvert, AtLeast(0));
  r.Optional("CoinsForRateUs", out.CoinsForRateUs, AtLeast(0));
  r.Optional("BattlePassExpPrice", out.BattlePassExpPrice, AtLeast(0));
  r.Optional("BattlePassExpForBuy", out.BattlePassExpForBuy, AtLeast(1));
  r.Optional("dailyRewards", out.dailyRewards);
  r.Optional("StartCoinsValue", out.StartCoinsValue, AtLeast(0));
  // Both ends are allowed: 0 and 99 pass, 100 is a fault.
  r.Optional("StartMGLItemsCount", out.StartMGLItemsCount, Between(0, 99));
  r.Optional("StartArmorItemsCount", out.StartArmorItemsCount, Between(0, 99));
  r.Optional("ArmorPoints", out.ArmorPoints, AtLeast(0));
  // The minimum applies to each weapon number. An empty list is accepted and replaces the default
  // four.
  r.Optional("StartWeapons", out.StartWeapons, AtLeast(0));
  r.Required("MissionsData", out.MissionsData, NonEmpty());
  r.Optional("ValiantModeBotTierIncrement", out.ValiantModeBotTierIncrement, AtLeast(0));
  r.Required("BotTiersContainer", out.BotTiersContainer);
}

void ReadMatchCoreFields(Catalogue::FieldReader& r, zn_GameData& out) {
  r.Optional("lobbyJoinMethod", out.lobbyJoinMethod);
  // Pairs each JSON name with the address of its flag in `out`, so a new flag needs just one more
  // row. The pointers are used only within this call.
  const std::pair<const char*, bool*> flags[] = {
      {"offlineMode", &out.offlineMode},
      {"UseLobbyChat", &out.UseLobbyChat},
      {"UseVoiceChat", &out.UseVoiceChat},
      {"BulletTracer", &out.BulletTracer},
      {"DropGunOnDeath", &out.DropGunOnDeath},
      {"SelfGrenadeDamage", &out.SelfGrenadeDamage},
      {"HealthRegeneration", &out.HealthRegeneration},
      {"ShowTeamMateHealthBar", &out.ShowTeamMateHealthBar},
      {"CanChangeTeam", &out.CanChangeTeam},
      {"ShowBlood", &out.ShowBlood},
      {"DetectAFK", &out.DetectAFK},
      {"MasterCanKickPlayers", &out.MasterCanKickPlayers},
      {"ArriveKitsCauseDamage", &out.ArriveKitsCauseDamage},
      {"CalculateNetworkFootSteps", &out.CalculateNetworkFootSteps},
      {"ShowNetworkStats", &out.ShowNetworkStats},
      {"RememberPlayerName", &out.RememberPlayerName},
      {"ShowWeaponLoadout", &out.ShowWeaponLoadout},
      {"useCountDownOnStart", &out.useCountDownOnStart},
      {"doSpawnHandMeshEffect", &out.doSpawnHandMeshEffect},
      {"playerCameraWiggle", &out.playerCameraWiggle},
  };
  for (const auto& [name, flag] : flags) r.Optional(name, *flag);
  r.Optional("killFeedWeaponShowMode", out.killFeedWeaponShowMode);
  r.Optional("killCameraType", out.killCameraType);
  r.Optional("VirtualCoins", out.VirtualCoins);
  r.Optional("GameVersion", out.GameVersion);
  r.Optional("SpawnProtectedTime", out.SpawnProtectedTime, AtLeast(0));
  r.Optional("CountDownTime", out.CountDownTime, AtLeast(0));
  r.Optional("MaxFriendsAdded", out.MaxFriendsAdded, AtLeast(0));
  r.Optional("AFKTimeLimit", out.AFKTimeLimit, AtLeast(0));
  r.Optional("MaxChangeTeamTimes", out.MaxChangeTeamTimes, AtLeast(0));
  r.Optional("StartScene", out.StartScene, NonEmpty());
  r.Optional("OnDisconnectScene", out.OnDisconnectScene, NonEmpty());
  r.Optional("highLightColor", out.highLightColor);
  r.Optional("MatchDurationSecond", out.MatchDurationSecond, AtLeast(1));
  // May be absent, which leaves the list empty and makes FindGameMode() return null for every
  // mode.
  r.Optional("gameModes", out.gameModes);
  r.Optional("Team1Name", out.Team1Name);
  r.Optional("Team1Color", out.Team1Color);
  r.Optional("Team2Name", out.Team2Name);
  r.Optional("Team2Color", out.Team2Color);
  r.Optional("Player1", out.Player1);
  r.Optional("Player2", out.Player2);
  r.Optional("GameTeam", out.GameTeam);
}

}  // namespace

// Both helpers must run on this one reader before the caller rejects unknown members; it records
// the names taken, so leaving a helper out would turn its members into faults.
void ReadFields(Catalogue::FieldReader& r, zn_GameData& out) {
  ReadProgressionFields(r, out);
  ReadMatchCoreFields(r, out);
}

namespace {

// What the static accessors share. m_Data is null until a load succeeds or Override() supplies a
// record; isCaching keeps Instance() from loading while LoadAsync() waits.
struct GameDataState {
  std::shared_ptr<const zn_GameData> m_Data;
  bool isCaching = false;
  // Tells that LoadAsync() has finished, not that m_Data is set: it becomes true after a refused
  // file too.
  bool isDataCached = false;
  // The parsed file that was last refused, so that a broken file is reported once, not per access.
  const nlohmann::json* refusedSource = nullptr;
};

Engine::StaticState<GameDataState> g_gameData("zn_GameData");

void LoadNow(GameDataState& s) {
  const nlohmann::json* source = Engine::Resources::LoadJson(zn_GameData::AssetName);
  // Compares addresses, not contents: the same parsed document is not tried twice, but one at
  // another address is.
  if (!source || source == s.refusedSource) return;  // a missing file is logged by the resources
  s.m_Data = Engine::Resources::Load<zn_GameData>(zn_GameData::AssetName);
  if (!s.m_Data) s.refusedSource = source;
}

}  // namespace

// The pointer is borrowed from m_Data and does not keep the record alive, so fetch it again after
// Override() instead of storing it.
const zn_GameData* zn_GameData::Instance() {
  GameDataState& s = *g_gameData;
  if (!s.m_Data && !s.isCaching) LoadNow(s);
  return s.m_Data.get();
}

const zn_GameData& zn_GameData::InstanceOrDefaults() {
  if (const zn_GameData* data = Instance()) return *data;
  // Built on first use and never checked by the reader: AllScenes and MissionsData are empty here
  // although a file must fill them, so callers must not index them blindly.
  static const zn_GameData defaults;
  return defaults;
}

Engine::Routine zn_GameData::LoadAsync() {
  // A record already held, whether loaded by Instance() or put in by Override(), is kept and no
  // frame is waited for.
  if (g_gameData->m_Data) {
    g_gameData->isDataCached = true;
    co_return;
  }
  // Set before the wait, so that an Instance() call in between returns null instead of loading
  // ahead of this routine.
  g_gameData->isCaching = true;
  // Resources are read synchronously; the frame wait keeps the loading screen's order of events
  // (the request completes on a later frame) and lets a slower resource back end slot in here.
  co_await Engine::NextFrame{};
  // A simulated restart may have replaced the state while this routine waited.
  GameDataState& s = *g_gameData;
  // If this stayed set after a failed load, Instance() would never try again.
  s.isCaching = false;
  LoadNow(s);
  s.isDataCached = true;
}

bool zn_GameData::isCaching() { return g_gameData->isCaching; }
bool zn_GameData::isDataCached() { return g_gameData->isDataCached; }
// Clears only the flag. m_Data stays, so Instance() still returns the record and the next
// LoadAsync() takes its early exit.
void zn_GameData::OnDisable() { g_gameData->isDataCached = false; }

// The record skips the range checks of ReadFields, and neither flag changes. Later Instance()
// calls find m_Data set and do not load.
void zn_GameData::Override(zn_GameData data) {
  GameDataState& s = *g_gameData;
  s.m_Data = std::make_shared<const zn_GameData>(std::move(data));
}

// Returns the first match, so a later entry for the same mode is ignored. isEnabled is not looked
// at; callers must check it. The pointer refers into gameModes and lasts only as long as this
// record and its list stay unchanged.
const GameModesEnabled* zn_GameData::FindGameMode(GameMode mode) const {
  for (const GameModesEnabled& m : gameModes) {
    if (m.gameMode == mode) return &m;
  }
  return nullptr;
}

// On failure `out` keeps its old contents and `error` lists the faults; `out` is assigned only
// after the whole file has passed.
bool zn_GameData::FromJson(const nlohmann::json& json, zn_GameData& out, std::string& error) {
  return Catalogue::ReadAsset(json, out, error);
}
