#pragma once
// The battle's game manager: one per battle scene, reached as Instance(). It knows the local player
// (object, participant record, room member, view id), every participant by name, the match state
// and the game-mode logic that registered itself, and it spawns the player.
//
// What it does not build itself it is handed: the battle scene installs the player spawner, and
// the bot side creates its population manager and member registry when a mode logic registers
// (GameModeAssigned), so the match core never depends on either.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/GameMode.h"
#include "match/KorvexPlayer.h"
#include "match/MatchTypes.h"
#include "match/RoomMember.h"
#include "match/zn_GameModeLogic.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine::Render {
class Camera;
}

class zn_GameManager : public Engine::Component {
 public:
  // Creates the player's body for `team` at a spawn point and returns its root, or null.
  using PlayerSpawner = std::function<Engine::GameObject*(Team team)>;
  // The child of a player's root that others aim at.
  static constexpr const char* kAimTargetName = "AimTarget";

  // The manager of the battle being played, or null outside battles.
  static zn_GameManager* Instance();
  // The id under which the local player deals damage (compared with damage dealer ids). Assigned
  // when a manager wakes; 0 before.
  static int LocalPlayerViewID();
  // Whether a damage dealer id is the local player's (never before a manager assigned one).
  static bool IsLocalPlayerView(int viewId) { return viewId != 0 && viewId == LocalPlayerViewID(); }
  // Raised when a mode logic registers (IsGameMode succeeded): the bot side creates the mode's
  // population manager and the member registry here.
  static Engine::Event<GameMode, zn_GameManager&>& GameModeAssigned();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // A game-mode logic registers itself: true only when the room's mode is `mode` and no logic was
  // registered before.
  bool IsGameMode(GameMode mode, zn_GameModeLogic& logic);
  zn_GameModeLogic* GameModeLogic() const { return logic_.Get(); }
  // The room's game mode.
  GameMode CurrentGameMode() const;

  // Hands (points, team) to the registered logic when `mode` is the match's mode.
  void SetPoint(int points, GameMode mode, Team team);
  void SetGameState(MatchState state);
  MatchState GameState() const { return state_; }
  bool isLocalPlayerWinner() const;
  // Seconds of play (time spent in the Playing state).
  float PlayedTime() const { return playedTime_; }

  void SetPlayerSpawner(PlayerSpawner spawner) { spawner_ = std::move(spawner); }
  // Respawns the player in `team` (the previous body is removed); true on success.
  bool SpawnPlayer(Team team);
  // The local player died: marks it dead and tells the mode logic.
  void OnLocalPlayerDeath();

  // Registers (or, when not `spawning`, marks dead) a participant's record under `name`.
  void OnRemoteActorChange(const std::string& name, KorvexPlayerPtr record, bool spawning);
  KorvexPlayerPtr GetKorvexPlayer(std::string_view name) const;
  // The body of the participant `name`, or null.
  Engine::GameObject* FindActor(std::string_view name) const;
  // Every participant who is not on the local player's side (in modes without teams: everyone but
  // the player); `includeBots` false keeps only real players. `out` is cleared first.
  void GetNonTeamMatePlayers(bool includeBots, std::vector<KorvexPlayerPtr>& out) const;
  std::vector<KorvexPlayerPtr> GetNonTeamMatePlayers(bool includeBots) const;

  // The local player's name in the room ("Player" when the room gives none).
  const std::string& LocalName() const;

  Engine::Ref<Engine::GameObject> LocalPlayer;  // the local player's root object
  KorvexPlayerPtr LocalActor;                   // its participant record
  RoomMemberPtr PlayerRoomMember;               // its room member (Id = LocalPlayerViewID)
  Engine::Ref<Engine::Render::Camera> CameraRendered;  // the camera that renders the view now
  int Headshots = 0;                            // head-shot kills by the player; callers add 1
  bool isLocalAlive = false;
  Team LocalTeam = Team::None;
  // The match's bot population manager, member registry and spawn points, set by the bot side.
  Engine::Ref<Engine::Component> BotsManager;
  Engine::Ref<Engine::Component> RoomMembersController;
  Engine::Ref<Engine::Component> SpawnPointsManager;

 private:
  Engine::Ref<zn_GameModeLogic> logic_;
  Engine::Subscription roomChanges_;
  PlayerSpawner spawner_;
  std::map<std::string, KorvexPlayerPtr, std::less<>> players_;
  MatchState state_ = MatchState::Starting;
  float playedTime_ = 0.0f;
};
