#pragma once
// Battle scenes: one per shipped map, registered by the map's name. Building one
// creates the map's physics world, navigation mesh (cached in the data folder) and visible
// geometry; the scene-wide services live until the scene's objects are gone.
#include <string>
#include <vector>

#include "platform/render/Components.h"

namespace Source::Scripts::Maps {
struct MapData;
}

namespace Korvex {

using SceneLook = Engine::Render::SceneLook;

// Registers a scene for every shipped map; returns their names.
std::vector<std::string> RegisterBattleScenes();
// Loads the map `name` from the content and builds its scene, with the match unless the map is for viewing;
// a map that cannot be read is logged and the menu comes back.
void LoadBattleScene(const std::string& name);
// Builds the scene of `map` into the current world (exposed for tests and the map viewer).
void BuildBattleScene(const Source::Scripts::Maps::MapData& map);
// The map of the battle scene being shown, or null outside battle scenes.
const Source::Scripts::Maps::MapData* CurrentMap();
// A map loaded for viewing shows only its geometry (the map viewer walks it); otherwise a loaded
// map is a battle with its match and the player. Off by default.
void SetMapViewing(bool viewing);
bool IsMapViewing();

}  // namespace Korvex
