/*
 * Plays one fight between bots and returns its tally, with the caller's step function advancing
 * every frame. The map is loaded with viewing on, so no player or ordinary match starts, and the
 * match services and a population of bots are then added to it. While simulated time runs, event
 * handlers count shots and hits, and a watch looks at the bots about once a second for any that
 * are stuck. Kills and the winner are read from the population's statistics before the main menu
 * is loaded, because that data belongs to the fight.
 */
#include "game/BotArena.h"

#include <unordered_map>

#include "bots/RoomMembersController.h"
#include "game/BattleMatch.h"
#include "game/BattleScene.h"
#include "maps/MapData.h"
#include "match/OfflineMatchRoom.h"
#include "match/zn_GameManager.h"
#include "match/zn_KillFeed.h"
#include "match/zn_MatchTimeManager.h"
#include "match/zn_ObjectPooling.h"
#include "match/zn_UIReferences.h"
#include "modes/CommandModeBotsManager.h"
#include "modes/SingleModeBotsManager.h"
#include "modes/SpawnPointsManager.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scenes.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "startup/Consts.h"

namespace Korvex {
namespace {

using Source::Scripts::AI::BotController;
using Source::Scripts::AI::BotsManagerBase;
using Source::Scripts::AI::RespawningBotsManager;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSettleFrames = 3;
// A bot that moved less than this between two looks a second apart stood still.
constexpr float kStillMetres = 0.25f;

// Follows each living bot once a second: one that has somewhere to walk and stays put for
// kStuckSeconds counts once as stuck.
class StuckWatch {
 public:
  void Look(const std::vector<BotController*>& bots) {
    for (BotController* bot : bots) {
      // A bot seen for the first time gets a fresh track here, with seen still false.
      Track& track = tracks_[bot->InstanceId()];
      const Engine::Vector3 at = bot->transform().Position();
      const Engine::NavMeshAgent* agent = bot->Agent.Get();
      // The extra metre beyond the stopping distance keeps a bot that is just arriving from being
      // taken for a stuck one.
      const bool wantsToMove = agent && agent->HasPath() && !agent->IsStopped() &&
                               agent->RemainingDistance() > agent->stoppingDistance + 1.0f;
      // Without the seen test, a first look would measure from the origin. A bot that never moves
      // sets its position at look one, reaches 1, 2 and 3 seconds at looks two to four, and is
      // counted at the fourth. Moving, or no longer wanting to, clears the track, so a later halt
      // can count again.
      if (wantsToMove && track.seen && glm::distance(at, track.last) < kStillMetres) {
        track.still += 1.0f;
        if (track.still >= kStuckSeconds && !track.counted) {
          track.counted = true;
          ++stuck;
        }
      } else {
        track.still = 0.0f;
        track.counted = false;
      }
      track.last = at;
      track.seen = true;
    }
  }
  int stuck = 0;

 private:
  struct Track {
    Engine::Vector3 last{0.0f};
    float still = 0.0f;
    bool seen = false;
    bool counted = false;
  };
  std::unordered_map<std::uint64_t, Track> tracks_;
};

// The match services a bots-only fight needs: no player, no HUD views, no mode logic.
RespawningBotsManager& SetUpFight(const ArenaSettings& settings, BotsManagerBase::BotFactory buildBot) {
  // The map must already be loaded, since its spawn points are read from CurrentMap() without a
  // null check.
  OfflineMatchRoom::Create({settings.mode, settings.map, -1, true, true});
  Engine::GameObject& services = Engine::GameObject::Create("ArenaServices");
  auto& manager = services.AddComponent<zn_GameManager>();
  services.AddComponent<zn_UIReferences>();
  services.AddComponent<zn_KillFeed>();
  auto& pools = services.AddComponent<zn_ObjectPooling>();
  for (const PoolSetup& pool : kMatchPools) pools.AddPool(pool.name, pool.templatePath, pool.prewarm, pool.whenDry);
  auto& points = services.AddComponent<Source::Scripts::Modes::SpawnPointsManager>();
  points.Init(*CurrentMap());
  manager.SpawnPointsManager = points;
  // The cast gives both branches one common reference type, which the conditional operator needs.
  RespawningBotsManager& bots = settings.mode == GameMode::FFA
                                    ? static_cast<RespawningBotsManager&>(services.AddComponent<Source::Scripts::AI::SingleModeBotsManager>())
                                    : services.AddComponent<Source::Scripts::AI::CommandModeBotsManager>();
  bots.SetBotsOnly(settings.tierOne, settings.tierTwo);
  bots.Setup(points, std::move(buildBot), 0.0f);
  manager.SetGameState(MatchState::Playing);
  return bots;
}

// Equal team totals, such as 5 to 5, are a draw, while a free-for-all in which nobody has killed
// yields "none".
std::string Winner(const ArenaSettings& settings, const Source::Scripts::AI::BotsStatsController& stats) {
  if (settings.mode == GameMode::FFA) {
    const auto* leader = stats.GetKillsLeader();
    return leader && leader->Kills > 0 ? leader->RoomMember->Name : "none";
  }
  int one = 0, two = 0;
  for (const auto& [id, bot] : stats.Stats()) (bot.RoomMember->Team == static_cast<int>(Team::Team1) ? one : two) += bot.Kills;
  return one > two ? "team1" : two > one ? "team2" : "draw";
}

}  // namespace

ArenaFight RunArenaFight(const ArenaSettings& settings, BotsManagerBase::BotFactory buildBot,
                         const std::function<void(float seconds)>& step) {
  ArenaFight fight;
  // The flag has to stay on until the map's scene has been built, and goes off before the check
  // below so that a failed load does not leave it on.
  SetMapViewing(true);
  Engine::SceneManager::LoadScene(settings.map);
  for (int i = 0; i < kSettleFrames; ++i) step(kFrame);
  SetMapViewing(false);
  // Comparing the name as well as testing for null catches a different map still being shown.
  if (!CurrentMap() || CurrentMap()->name != settings.map) {
    fight.error = Engine::Format("the map {0} did not load", settings.map);
    return fight;
  }
  RespawningBotsManager& bots = SetUpFight(settings, std::move(buildBot));
  // This reference tests false once the population is destroyed, which a step may cause, so it is
  // tested again after stepping.
  const Engine::Ref<RespawningBotsManager> population = bots;
  Engine::SubscriptionBag counting;
  counting += bots.Events().Fired.Subscribe([&](BotController&) { ++fight.shots; });
  // Each spawn adds a damage subscription to the same bag, and hits counts damage events, not the
  // amount of damage.
  counting += bots.Events().Spawned.Subscribe([&](BotController& bot, bool) {
    if (auto* health = bot.HealthController.Get()) counting += health->Damaged().Subscribe([&](int) { ++fight.hits; });
  });
  StuckWatch watch;
  float sinceLook = 0.0f;
  for (float t = 0.0f; t < settings.seconds && population; t += kFrame) {
    step(kFrame);
    if ((sinceLook += kFrame) >= 1.0f) {
      sinceLook = 0.0f;
      if (population) watch.Look(population->Bots());
    }
  }
  if (population) {
    const auto stats = population->StatsController();
    for (const auto& [id, bot] : stats->Stats()) fight.kills += bot.Kills;
    fight.winner = Winner(settings, *stats);
  } else {
    fight.error = "the fight's population went before the end";
  }
  fight.stuck = watch.stuck;
  // The handlers refer to local variables, so they are dropped before the scene changes and the
  // function returns.
  counting.Clear();
  Engine::SceneManager::LoadScene(Consts::Scenes::MainMenu);
  for (int i = 0; i < kSettleFrames; ++i) step(kFrame);
  return fight;
}

}  // namespace Korvex
