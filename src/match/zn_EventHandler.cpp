/*
 * Keeps the battle's events in one process-wide record and hands them out by reference, so code
 * that raises an event and code that listens meet at the same object without knowing each other. A
 * new event needs a field in Events and an accessor with exactly the same argument types.
 */
#include "match/zn_EventHandler.h"

#include "match/ShakerPresent.h"
#include "platform/core/ResetRegistry.h"

namespace {

// Held as process state so that a simulated restart drops every handler left behind.
struct Events {
  Engine::Event<> localPlayerSpawn;
  Engine::Event<> localPlayerDeath;
  Engine::Event<const KillInfo&> localKill;
  // Both arguments are bool, so swapping them still compiles; raisers and handlers must agree on
  // the order. The same holds for the three ints of kitAmmo.
  Engine::Event<bool, bool> hitByLocalPlayer;
  // Separate from winRound: nothing here raises one when the other is raised.
  Engine::Event<> roundEnd;
  Engine::Event<> winRound;
  Engine::Event<zn_Gun&> fired;
  Engine::Event<> gameLeft;
  Engine::Event<int, int, int> kitAmmo;
  Engine::Event<PlayerFPState> fpStateChanged;
  Engine::Event<const ShakerPresent&, std::string_view, float> cameraShake;
  Engine::Event<const Engine::Vector3&, NoiseKind> noiseMade;
};

Engine::StaticState<Events> g_events("zn_EventHandler");

}  // namespace

Engine::Event<>& zn_EventHandler::onLocalPlayerSpawn() { return g_events->localPlayerSpawn; }
Engine::Event<>& zn_EventHandler::onLocalPlayerDeath() { return g_events->localPlayerDeath; }
Engine::Event<const KillInfo&>& zn_EventHandler::onLocalKill() { return g_events->localKill; }
Engine::Event<bool, bool>& zn_EventHandler::OnHitByLocalPlayer() { return g_events->hitByLocalPlayer; }
Engine::Event<>& zn_EventHandler::OnRoundEnd() { return g_events->roundEnd; }
Engine::Event<>& zn_EventHandler::OnWinRound() { return g_events->winRound; }
Engine::Event<zn_Gun&>& zn_EventHandler::Fired() { return g_events->fired; }
Engine::Event<>& zn_EventHandler::GameLeft() { return g_events->gameLeft; }
Engine::Event<int, int, int>& zn_EventHandler::OnKitAmmo() { return g_events->kitAmmo; }
Engine::Event<PlayerFPState>& zn_EventHandler::OnFPlayerStateChanged() { return g_events->fpStateChanged; }
Engine::Event<const Engine::Vector3&, NoiseKind>& zn_EventHandler::NoiseMade() { return g_events->noiseMade; }
Engine::Event<const ShakerPresent&, std::string_view, float>& zn_EventHandler::PlayerCameraShake() {
  return g_events->cameraShake;
}
