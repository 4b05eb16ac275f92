/*
 * Holds the records of one battle and passes events on to the single mode logic registered through
 * IsGameMode. Awake creates the local player's records as dead, and SpawnPlayer later fills in the
 * body, side and alive flags before announcing the spawn. Remote participants arrive through
 * OnRemoteActorChange into the same name map, which the lookups and the opponent list read. Until
 * a logic registers, points, deaths and room changes reach no logic and the player does not count
 * as winner.
 */
#include "match/zn_GameManager.h"

#include "match/zn_EventHandler.h"
#include "match/SceneInstance.h"
#include "match/zn_RoomSettings.h"
#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/OfflineRoom.h"
#include "platform/core/ResetRegistry.h"
#include "platform/core/Time.h"

namespace {

// Kept outside the component so that listeners can subscribe to the event, and the view id can be
// read, without a manager instance.
struct ManagerState {
  int localViewId = 0;
  Engine::Event<GameMode, zn_GameManager&> modeAssigned;
};

SceneInstance<zn_GameManager> g_instance("zn_GameManager");
Engine::StaticState<ManagerState> g_manager("zn_GameManager.State");

const std::string kDefaultLocalName = "Player";

// None never matches None, so in modes without teams two participants without a side still count
// as opponents.
bool SameSide(Team a, Team b) { return a != Team::None && a == b; }

}  // namespace

zn_GameManager* zn_GameManager::Instance() { return g_instance.Get(); }

int zn_GameManager::LocalPlayerViewID() { return g_manager->localViewId; }

Engine::Event<GameMode, zn_GameManager&>& zn_GameManager::GameModeAssigned() { return g_manager->modeAssigned; }

void zn_GameManager::Awake() {
  g_instance.Claim(*this);
  g_manager->localViewId = Engine::OfflineRoom::AllocateViewId();
  LocalActor = std::make_shared<KorvexPlayer>();
  LocalActor->Name = LocalName();
  LocalActor->isRealPlayer = true;
  LocalActor->isAlive = false;
  // The map shares this record with LocalActor, so a change made through either is seen by both.
  players_[LocalActor->Name] = LocalActor;
  PlayerRoomMember = std::make_shared<RoomMember>();
  PlayerRoomMember->Name = LocalActor->Name;
  PlayerRoomMember->Id = g_manager->localViewId;
  PlayerRoomMember->IsAlive = false;
  // The logic is looked up on each change, since it registers later than this subscription and may
  // be gone again.
  roomChanges_ = Engine::OfflineRoom::RoomPropertiesChanged().Subscribe([this](const nlohmann::json& changes) {
    if (auto* logic = logic_.Get()) logic->OnRoomPropertiesUpdate(changes);
  });
}

void zn_GameManager::Update() {
  if (state_ == MatchState::Playing) playedTime_ += Engine::Time::DeltaTime();
}

void zn_GameManager::OnDestroy() { g_instance.Release(*this); }

GameMode zn_GameManager::CurrentGameMode() const { return zn_RoomSettings::currentGameMode(); }

bool zn_GameManager::IsGameMode(GameMode mode, zn_GameModeLogic& logic) {
  // A logic for another mode is turned away silently; the warning below is only for a second logic
  // of the room's own mode.
  if (mode != CurrentGameMode()) return false;
  if (logic_) {
    FDebug::LogWarning("A GameMode has been assigned before, only 1 game mode can be assigned per match.");
    return false;
  }
  // Stored before the event is raised, so listeners that ask the manager for GameModeLogic already
  // get it.
  logic_ = logic;
  FDebug::Log("[zn_GameManager::IsGameMode] {0} logic assigned", Engine::EnumName(mode));
  GameModeAssigned().Raise(mode, *this);
  return true;
}

void zn_GameManager::SetPoint(int points, GameMode mode, Team team) {
  if (mode != CurrentGameMode()) return;
  if (auto* logic = logic_.Get()) logic->OnLocalPoint(points, team);
}

void zn_GameManager::SetGameState(MatchState state) { state_ = state; }

bool zn_GameManager::isLocalPlayerWinner() const {
  const auto* logic = logic_.Get();
  return logic && logic->isLocalPlayerWinner();
}

bool zn_GameManager::SpawnPlayer(Team team) {
  if (!spawner_) {
    FDebug::LogWarning("[zn_GameManager::SpawnPlayer] no player spawner in this scene");
    return false;
  }
  Engine::GameObject* previous = LocalPlayer.Get();
  Engine::GameObject* body = spawner_(team);
  if (!body) return false;
  // The old body goes only once a new one exists, so a failed spawn leaves the player's body and
  // records untouched. The comparison keeps a body that the spawner returned again.
  if (previous && previous != body) Engine::Destroy(*previous);
  LocalPlayer = body;
  LocalTeam = team;
  // Others aim at the body's aim point (chest height) when it has one, else at its root.
  Engine::Transform* aimPoint = body->transform().Find(kAimTargetName);
  Engine::GameObject& aim = aimPoint ? aimPoint->gameObject() : *body;
  LocalActor->Actor = body;
  LocalActor->AimPosition = aim;
  LocalActor->Team = team;
  LocalActor->isAlive = true;
  PlayerRoomMember->Team = static_cast<int>(team);
  PlayerRoomMember->UpdateAfterSpawn(*body, aim);
  isLocalAlive = true;
  // Raised last, so listeners find the new body, side and alive flags already in place.
  zn_EventHandler::PlayerLocalSpawnEvent();
  return true;
}

// The flags are cleared before the logic is told, so it sees the player as dead. The
// onLocalPlayerDeath event is not raised here.
void zn_GameManager::OnLocalPlayerDeath() {
  isLocalAlive = false;
  LocalActor->isAlive = false;
  PlayerRoomMember->IsAlive = false;
  if (auto* logic = logic_.Get()) logic->OnLocalPlayerDeath();
}

// A death ignores `record` and keeps the stored one, so the name can still be looked up. A spawn
// replaces whatever was stored under the name, and a null record is refused because the lookups
// dereference what they find.
void zn_GameManager::OnRemoteActorChange(const std::string& name, KorvexPlayerPtr record, bool spawning) {
  if (!spawning) {
    if (auto found = GetKorvexPlayer(name)) found->isAlive = false;
    return;
  }
  if (!record) return;
  record->isAlive = true;
  players_[name] = std::move(record);
}

KorvexPlayerPtr zn_GameManager::GetKorvexPlayer(std::string_view name) const {
  const auto it = players_.find(name);
  return it != players_.end() ? it->second : nullptr;
}

Engine::GameObject* zn_GameManager::FindActor(std::string_view name) const {
  const auto it = players_.find(name);
  return it != players_.end() ? it->second->Actor.Get() : nullptr;
}

void zn_GameManager::GetNonTeamMatePlayers(bool includeBots, std::vector<KorvexPlayerPtr>& out) const {
  // Clearing keeps the vector's capacity, so a caller that passes the same one repeatedly avoids
  // new allocations.
  out.clear();
  for (const auto& [name, player] : players_) {
    // Dead participants are not filtered out; callers that need living targets must check isAlive.
    if (player == LocalActor || SameSide(player->Team, LocalTeam)) continue;
    if (!includeBots && !player->isRealPlayer) continue;
    out.push_back(player);
  }
}

std::vector<KorvexPlayerPtr> zn_GameManager::GetNonTeamMatePlayers(bool includeBots) const {
  std::vector<KorvexPlayerPtr> out;
  GetNonTeamMatePlayers(includeBots, out);
  return out;
}

const std::string& zn_GameManager::LocalName() const {
  const std::string& nick = Engine::OfflineRoom::LocalPlayer().nickName;
  return nick.empty() ? kDefaultLocalName : nick;
}
