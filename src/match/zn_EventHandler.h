#pragma once
// The battle's static event hub: the player's own gun, body and kills announce themselves here, and
// every listener (daily tasks, bots, HUD markers, the end-of-match summary) subscribes here, so the
// two sides never know each other. Subscribers keep the returned Subscription as a member so their
// handler goes away with them.
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/EnumNames.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class zn_Gun;
struct ShakerPresent;

// One kill reported by the match: names of the two participants and the weapon name used.
struct KillInfo {
  std::string Killer;
  std::string Killed;
  std::string KillMethod;
  bool byHeadShot = false;
};

// What the player is doing. The movement controller reports the movement states (Idle to
// Sliding) through OnFPlayerStateChanged; the gun reports its own first-person state (Idle,
// Running, Firing, FireAiming, Reloading, Aiming) to the replication component each frame.
enum class PlayerFPState : int {
  Idle = 0,
  Walking = 1,
  Running = 2,
  Crouching = 3,
  Jumping = 4,
  Climbing = 5,
  Sliding = 6,
  Firing = 7,
  FireAiming = 8,
  Reloading = 9,
  Aiming = 10,
};

template <>
struct Engine::EnumMembers<PlayerFPState> {
  static constexpr std::pair<PlayerFPState, std::string_view> list[] = {
      {PlayerFPState::Idle, "Idle"},           {PlayerFPState::Walking, "Walking"},
      {PlayerFPState::Running, "Running"},     {PlayerFPState::Crouching, "Crouching"},
      {PlayerFPState::Jumping, "Jumping"},     {PlayerFPState::Climbing, "Climbing"},
      {PlayerFPState::Sliding, "Sliding"},     {PlayerFPState::Firing, "Firing"},
      {PlayerFPState::FireAiming, "FireAiming"}, {PlayerFPState::Reloading, "Reloading"},
      {PlayerFPState::Aiming, "Aiming"}};
};

// A loud sound of the battle: a shot or a blast.
enum class NoiseKind { Shot, Blast };

class zn_EventHandler {
 public:
  // The player's body has (re)spawned.
  static Engine::Event<>& onLocalPlayerSpawn();
  // The player died.
  static Engine::Event<>& onLocalPlayerDeath();
  // The player killed someone.
  static Engine::Event<const KillInfo&>& onLocalKill();
  // The player's shot, blade or blast hurt someone: a head hit, the hit that killed. Raised by the
  // body that took it (a bot's health, a practice dummy) once it knows the dealer is the local
  // player; the sight shows its hit marker from it.
  static Engine::Event<bool, bool>& OnHitByLocalPlayer();
  // The match ended.
  static Engine::Event<>& OnRoundEnd();
  // Raised right after OnRoundEnd when the player won.
  static Engine::Event<>& OnWinRound();
  // Each shot of the player's gun.
  static Engine::Event<zn_Gun&>& Fired();
  // The player leaves the battle.
  static Engine::Event<>& GameLeft();
  // An ammunition kit was taken: bullets, clips, projectiles.
  static Engine::Event<int, int, int>& OnKitAmmo();
  // The player's movement state changed.
  static Engine::Event<PlayerFPState>& OnFPlayerStateChanged();
  // A camera shake for the local player's camera: preset, key (a new shake under a key that is
  // playing replaces it), influence 0..1.
  static Engine::Event<const ShakerPresent&, std::string_view, float>& PlayerCameraShake();

  // A shot (of a bot) or a blast was heard at a point of the world: the HUD shows where it came
  // from when it was out of view.
  static Engine::Event<const Engine::Vector3&, NoiseKind>& NoiseMade();

  static void FireLocalKillEvent(const KillInfo& info) { onLocalKill().Raise(info); }
  static void HitByLocalPlayer(bool isHeadshot, bool killed) { OnHitByLocalPlayer().Raise(isHeadshot, killed); }
  static void CallFiredEvent(zn_Gun& gun) { Fired().Raise(gun); }
  static void PlayerLocalSpawnEvent() { onLocalPlayerSpawn().Raise(); }
  static void PlayerLocalDeathEvent() { onLocalPlayerDeath().Raise(); }
  static void DispatchFPStateChange(PlayerFPState state) { OnFPlayerStateChanged().Raise(state); }
  static void DoPlayerCameraShake(const ShakerPresent& preset, std::string_view key, float influence) {
    PlayerCameraShake().Raise(preset, key, influence);
  }
};
