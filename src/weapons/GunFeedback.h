#pragma once
// What the player's weapons tell the pieces around them that are built elsewhere: the HUD's weapon
// counts and fire mode, the sight, and the replication of shots. One set per weapon holder; a view
// subscribes to the local player's holder and keeps its Subscriptions as members. Nobody listening
// costs nothing, so the weapons work the same before those pieces exist.
#include <string>
#include <string_view>

#include "catalogue/CatalogueTypes.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class zn_Gun;

struct GunFeedback {
  // The weapon's counts or state changed: redraw magazine, reserve and fire mode.
  Engine::Event<const zn_Gun&> WeaponStateChanged;
  // The fire-mode label of the drawn weapon: a localisation key ("ui.firetype.auto") or "--".
  Engine::Event<std::string_view> FireTypeText;
  // The sight: a shot's kick, the arms' distance for the drawn weapon, and the aimed state.
  Engine::Event<> SightFired;
  Engine::Event<float> SightSize;
  Engine::Event<bool> SightAimed;
  // One shot (each pellet, each swing, each thrown grenade and launched shell) for the
  // replication of the player: type and aim point (where a thrown or launched round left from).
  Engine::Event<GunType, Engine::Vector3> ShotReported;
  // The view recoil of a weapon whose recoil does not come back by itself: degrees added to the
  // pivot's climb, and the speed the look follows it at (1/s).
  Engine::Event<float, float> Kicked;
};
