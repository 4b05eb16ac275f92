#pragma once
// The general game catalogue: maps, missions, payouts, start-up gifts, the daily-reward calendar,
// bot tiers and the match core's settings. Loaded from the asset "GameData"; read-only.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "catalogue/BotTiers.h"
#include "catalogue/CatalogueTypes.h"
#include "catalogue/GameMode.h"
#include "catalogue/WeaponData.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

enum class LobbyJoinMethod : int { DirectToMap = 1, WaitingRoom = 2 };
enum class KillFeedWeaponShowMode : int { WeaponName = 0, WeaponIcon = 1 };
enum class KillCameraType : int { OrbitTarget = 0, ObserveDeath = 1 };
enum class RoundStartedSpawn : int { SpawnAfterSelectTeam = 0, WaitUntilRoundFinish = 1 };
enum class PlayerDieSpawn : int { SpawnAfterDelay = 0, SpawnAfterRoundFinish = 1 };
enum class TeamRole : int { Admin = 0, Moderator = 1 };

template <>
struct Engine::EnumMembers<LobbyJoinMethod> {
  static constexpr std::pair<LobbyJoinMethod, std::string_view> list[] = {
      {LobbyJoinMethod::DirectToMap, "DirectToMap"}, {LobbyJoinMethod::WaitingRoom, "WaitingRoom"}};
};
template <>
struct Engine::EnumMembers<KillFeedWeaponShowMode> {
  static constexpr std::pair<KillFeedWeaponShowMode, std::string_view> list[] = {
      {KillFeedWeaponShowMode::WeaponName, "WeaponName"}, {KillFeedWeaponShowMode::WeaponIcon, "WeaponIcon"}};
};
template <>
struct Engine::EnumMembers<KillCameraType> {
  static constexpr std::pair<KillCameraType, std::string_view> list[] = {
      {KillCameraType::OrbitTarget, "OrbitTarget"}, {KillCameraType::ObserveDeath, "ObserveDeath"}};
};
template <>
struct Engine::EnumMembers<RoundStartedSpawn> {
  static constexpr std::pair<RoundStartedSpawn, std::string_view> list[] = {
      {RoundStartedSpawn::SpawnAfterSelectTeam, "SpawnAfterSelectTeam"},
      {RoundStartedSpawn::WaitUntilRoundFinish, "WaitUntilRoundFinish"}};
};
template <>
struct Engine::EnumMembers<PlayerDieSpawn> {
  static constexpr std::pair<PlayerDieSpawn, std::string_view> list[] = {
      {PlayerDieSpawn::SpawnAfterDelay, "SpawnAfterDelay"}, {PlayerDieSpawn::SpawnAfterRoundFinish, "SpawnAfterRoundFinish"}};
};
template <>
struct Engine::EnumMembers<TeamRole> {
  static constexpr std::pair<TeamRole, std::string_view> list[] = {{TeamRole::Admin, "Admin"},
                                                                   {TeamRole::Moderator, "Moderator"}};
};

// Score of kills and the experience of a finished battle.
struct ScoreRewards {
  int ScorePerKill = 50;
  int ScorePerHeadShot = 25;   // added to the kill score when the killing hit was to the head
  int ScoreForWinMatch = 100;
  int ScorePerTimePlayed = 3;  // per second of play
};

// The match core's own coin counter; the game keeps its balance elsewhere.
struct VirtualCoin {
  int InitialCoins = 1000;
  int CoinScoreValue = 1000;
  int UserCoins = 0;
};

// One map.
struct SceneInfo {
  std::string ShowName;       // display name (a localisation key or plain text)
  std::string m_Scene;        // authoring reference to the map file; not read by the game
  std::string RealSceneName;  // scene loaded when a battle on this map starts
  std::string Preview;        // picture resource name of the map's icon
};

struct DefaultSettingsData {
  int DefaultQualityLevel = 3;
  int DefaultAnisoTropic = 2;
  float DefaultVolume = 1;
  int DefaultWeaponFoV = 60;  // degrees
  bool DefaultShowFrameRate = false;
  bool DefaultMotionBlur = true;
  std::vector<int> frameRateOptions{30, 60, 120, 144, 200, 260, 0};  // frames per second; 0 = unlimited
  int defaultFrameRate = 2;  // index into frameRateOptions
};

struct GameModesEnabled {
  std::string ModeName;
  GameMode gameMode = GameMode::TDM;
  bool isEnabled = true;
  bool AutoTeamSelection = false;
  int RequiredPlayersToStart = 1;
  std::vector<int> GameGoalsOptions{50, 100, 150, 200};  // the first is the goal of a battle
  std::string GoalName = "Kills";
  RoundStartedSpawn onRoundStartedSpawn = RoundStartedSpawn::SpawnAfterSelectTeam;
  PlayerDieSpawn onPlayerDie = PlayerDieSpawn::SpawnAfterDelay;
};

struct GameTeamInfo {
  std::string UserName;
  TeamRole m_Role = TeamRole::Moderator;
  std::string Password;
  Engine::Vector4 m_Color{1.0f};
};

// One mission; MissionsData is indexed by mission number.
struct MissionData {
  int Duration = 0;  // time limit, seconds
  int Reward = 0;    // coins paid for winning it
};

class zn_GameData {
 public:
  static constexpr std::string_view AssetName = "GameData";

  bool CanFireWhileRunning = true;
  bool showCrosshair = true;
  AmmunitionType AmmoType = AmmunitionType::Bullets;
  ScoreRewards ScoreReward;
  float PlayerRespawnTime = 5;  // seconds
  std::vector<SceneInfo> AllScenes;
  std::vector<zn_GunInfo> AllWeapons;  // kept for the match core; the game reads WeaponData
  DefaultSettingsData DefaultSettings;
  std::string BotAllyPrefab;   // template path of an allied bot
  std::string BotEnemyPrefab;  // template path of an enemy bot
  bool isChating = false;
  int LimitAdvertShowingInMainMenu = 2;
  int CoinsAfterMultiplayerWin = 0;
  int CoinsAfterMultiplayerLose = 0;
  int CoinsForAdvert = 0;
  int CoinsForFreeOffer = 0;
  int CoinsForWeaponParts = 5;  // per part that no longer fits
  int WeaponPartsForAdvert = 0;
  int ArmorItemsForAdvert = 0;
  int MGLItemsForAdvert = 0;
  int CoinsForRateUs = 2500;
  int BattlePassExpPrice = 500;
  int BattlePassExpForBuy = 500;
  std::vector<RewardItem> dailyRewards;  // entry i is the reward of day i + 1
  int StartCoinsValue = 1000;
  int StartMGLItemsCount = 2;
  int StartArmorItemsCount = 4;
  int ArmorPoints = 100;
  std::vector<int> StartWeapons{1, 4, 8, 15};
  std::vector<MissionData> MissionsData;
  int ValiantModeBotTierIncrement = 0;
  Source::Scripts::AI::BotTiersContainer BotTiersContainer;

  // Carried for the match core.
  LobbyJoinMethod lobbyJoinMethod = LobbyJoinMethod::WaitingRoom;
  bool offlineMode = false;
  bool UseLobbyChat = true;
  bool UseVoiceChat = true;
  bool BulletTracer = false;
  bool DropGunOnDeath = true;
  bool SelfGrenadeDamage = true;
  bool HealthRegeneration = true;
  bool ShowTeamMateHealthBar = true;
  bool CanChangeTeam = false;
  bool ShowBlood = true;
  bool DetectAFK = false;
  bool MasterCanKickPlayers = true;
  bool ArriveKitsCauseDamage = true;
  bool CalculateNetworkFootSteps = false;
  bool ShowNetworkStats = false;
  bool RememberPlayerName = true;
  bool ShowWeaponLoadout = true;
  bool useCountDownOnStart = true;
  bool doSpawnHandMeshEffect = true;
  bool playerCameraWiggle = true;
  KillFeedWeaponShowMode killFeedWeaponShowMode = KillFeedWeaponShowMode::WeaponIcon;
  KillCameraType killCameraType = KillCameraType::ObserveDeath;
  VirtualCoin VirtualCoins;
  std::string GameVersion = "1.0";
  float SpawnProtectedTime = 5;  // seconds
  float CountDownTime = 7;       // seconds
  int MaxFriendsAdded = 25;
  float AFKTimeLimit = 60;       // seconds
  int MaxChangeTeamTimes = 3;
  std::string StartScene = "MainMenu";
  std::string OnDisconnectScene = "MainMenu";
  Engine::Vector4 highLightColor{0.0f, 1.0f, 0.0f, 1.0f};
  int MatchDurationSecond = 600;
  std::vector<GameModesEnabled> gameModes;
  std::string Team1Name = "Team1";
  Engine::Vector4 Team1Color{1.0f, 0.0f, 0.0f, 1.0f};
  std::string Team2Name = "Team2";
  Engine::Vector4 Team2Color{0.0f, 0.0f, 1.0f, 1.0f};
  std::string Player1;  // player template path of team 1
  std::string Player2;  // player template path of team 2
  std::vector<GameTeamInfo> GameTeam;

  // The loaded asset, or null. When nothing is held and no asynchronous load runs, this loads
  // "GameData" at once; a missing or broken asset leaves null (logged) and the next call tries
  // again (the fault is logged once per broken file, not on every call).
  static const zn_GameData* Instance();
  // The loaded asset, or a record of defaults when it cannot be loaded: for callers that must go on.
  static const zn_GameData& InstanceOrDefaults();
  // Loads ahead of time for a loading screen (start it on a routine host). While it runs
  // isCaching() is true and Instance() does not load by itself; afterwards isDataCached() is true.
  static Engine::Routine LoadAsync();
  static bool isCaching();
  static bool isDataCached();
  // The asset was disabled: it is no longer known to be cached.
  static void OnDisable();
  // Puts `data` in place of the loaded asset (tests, tools).
  static void Override(zn_GameData data);

  // The mode's record in gameModes, or null.
  const GameModesEnabled* FindGameMode(GameMode mode) const;

  static bool FromJson(const nlohmann::json& json, zn_GameData& out, std::string& error);
};
