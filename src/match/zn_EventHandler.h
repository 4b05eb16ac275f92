#pragma once
// The battle's static event hub: the player's own gun, body and kills announce themselves here, and
// every listener (daily tasks, bots, HUD markers, the end-of-match summary) subscribes here, so the
// two sides never know each other. Subscribers keep the returned Subscription as a member so their
// handler goes away with them.
#include <string>

#include "platform/core/Event.h"

class zn_Gun;

// One kill reported by the match: names of the two participants and the weapon name used.
struct KillInfo {
  std::string Killer;
  std::string Killed;
  std::string KillMethod;
  bool byHeadShot = false;
};

// The player's movement and weapon state as the gun reports it every frame.
enum class PlayerFPState : int { Idle = 0, Running = 1, Firing = 2, FireAiming = 3, Reloading = 4, Aiming = 5 };

class zn_EventHandler {
 public:
  // The player's body has (re)spawned.
  static Engine::Event<>& onLocalPlayerSpawn();
  // The player died.
  static Engine::Event<>& onLocalPlayerDeath();
  // The player killed someone.
  static Engine::Event<const KillInfo&>& onLocalKill();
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
  static Engine::Event<PlayerFPState>& OnFPlayerStateChanged();

  static void FireLocalKillEvent(const KillInfo& info) { onLocalKill().Raise(info); }
  static void CallFiredEvent(zn_Gun& gun) { Fired().Raise(gun); }
};
