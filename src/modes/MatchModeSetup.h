#pragma once
// Sets up the match of the room's game mode on the battle's match services, after the game
// manager: the map's spawn points, the mission's spawn points, and the mode's logic, which
// registers itself with the game manager.
#include "maps/MapData.h"

namespace Engine {
class GameObject;
}

namespace Source::Scripts::Modes {

class SpawnPointsManager;

// Returns the spawn points, or null when the map cannot hold the battle (a mission without its
// container, player point or start points): that is logged as a content error, and the caller
// returns to the menu rather than start a match that could never end.
SpawnPointsManager* SetUpMatchMode(Engine::GameObject& services, const Source::Scripts::Maps::MapData& map);

}  // namespace Source::Scripts::Modes
