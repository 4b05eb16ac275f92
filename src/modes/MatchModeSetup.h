#pragma once
// Sets up the match of the room's game mode on the battle's match services, after the game
// manager: the map's spawn points, the mission's spawn points, the mode's logic, which registers
// itself with the game manager, and then the mode's bot population with its member registry.
#include "maps/MapData.h"
#include "modes/BotsManagerBase.h"

namespace Engine {
class GameObject;
}

namespace Source::Scripts::Modes {

class SpawnPointsManager;

// Returns the spawn points, or null when the map cannot hold the battle (a mission without its
// container, player point or start points): that is logged as a content error, and the caller
// returns to the menu rather than start a match that could never end.
// `buildBot` makes each bot of the population.
SpawnPointsManager* SetUpMatchMode(Engine::GameObject& services, const Source::Scripts::Maps::MapData& map,
                                   Source::Scripts::AI::BotsManagerBase::BotFactory buildBot);

}  // namespace Source::Scripts::Modes
