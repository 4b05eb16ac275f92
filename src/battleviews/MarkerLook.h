#pragma once
// How the battle's markers look and time themselves: sizes in canvas units of the 1920×1080
// reference, heights in metres, times in seconds, colours as RGBA 0–1. The asset "UI/BattleMarkers";
// a missing or refused asset is logged once and the markers use these defaults.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"

namespace Source::Scripts::UI {

struct MarkerLook {
  // Health bars over bots.
  Engine::Vector2 barSize{132.0f, 14.0f};
  float barYOffset = 2.15f;  // metres above the bot's root (its feet)
  Engine::Vector4 allyBarColor{0.3f, 0.75f, 1.0f, 1.0f};
  Engine::Vector4 enemyBarColor{0.95f, 0.25f, 0.2f, 1.0f};
  Engine::Vector4 trailColor{1.0f, 0.9f, 0.75f, 0.9f};  // the slow bar behind the instant one
  Engine::Vector4 barBackColor{0.05f, 0.06f, 0.08f, 0.7f};
  float tierTextSize = 24.0f;
  float trailDelay = 0.35f;  // before the slow bar starts to follow
  float trailSpeed = 5.0f;   // fraction of the gap the slow bar closes per second, > 0
  Engine::Vector4 skullColor{1.0f, 0.85f, 0.3f, 1.0f};

  // Dead enemies: the size at full scale (near), shrunk with distance.
  float deadBodySize = 64.0f;
  float deadBodyYOffset = 0.6f;
  Engine::Vector4 deadBodyColor{0.95f, 0.95f, 0.97f, 0.85f};

  // Arrows on the screen's edge for bots out of view: allies always, enemies for a while after
  // their health changed.
  float offScreenArrowSize = 44.0f;
  float offScreenMargin = 70.0f;  // from the screen's edge to the arrow's centre
  float enemyRevealSeconds = 3.0f;

  // The direction of shots and blasts heard out of view, on a ring around the screen's centre.
  float fireMarkerRadius = 330.0f;
  Engine::Vector2 fireMarkerSize{34.0f, 40.0f};
  float fireMarkerSeconds = 1.6f;
  float hearingDistance = 70.0f;  // metres; farther sounds are not marked
  Engine::Vector4 shotMarkerColor{1.0f, 0.85f, 0.35f, 1.0f};
  Engine::Vector4 blastMarkerColor{1.0f, 0.45f, 0.2f, 1.0f};

  // The minimap in the top-left corner.
  float miniMapSize = 300.0f;
  float miniMapZoom = 1.0f;  // content scale: 1 shows the whole world rectangle across the frame
  float miniMapIconSize = 26.0f;
  Engine::Vector4 miniMapBackColor{0.05f, 0.06f, 0.08f, 0.6f};
  Engine::Vector4 miniMapFloorColor{0.32f, 0.34f, 0.37f, 0.75f};
  Engine::Vector4 miniMapWallColor{0.78f, 0.8f, 0.84f, 0.85f};
  Engine::Vector4 miniMapEnemyColor{0.95f, 0.25f, 0.2f, 1.0f};  // the red team colour of enemy icons
  float miniMapWallHeight = 1.2f;  // primitives taller than this above the floor draw as walls

  // The kill notice: seconds on screen before it hides (the kill feed's individual show time).
  float killNoticeSeconds = 2.2f;

  static constexpr const char* AssetName = "UI/BattleMarkers";
  // The shipped look, or the defaults (logged once) when it cannot be read.
  static const MarkerLook& Instance();
  static bool FromJson(const nlohmann::json& json, MarkerLook& out, std::string& error);
};

}  // namespace Source::Scripts::UI
