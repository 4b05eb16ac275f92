#pragma once
// The battle's views on the match services' object: the HUD markers, the kill notice, the kill
// camera panel, the minimap, the sliding message, the fire-direction marker and the end-of-battle
// summary. The battle scene adds them once its match services exist.
namespace Engine {
class GameObject;
}
namespace Source::Scripts::Maps {
struct MapData;
}

namespace Source::Scripts::UI {

struct BattleViewsSetup {
  // The minimap takes the top-left corner, which the shooting range gives to its readout.
  bool miniMap = true;
};

void AttachBattleViews(Engine::GameObject& services, const Maps::MapData& map, BattleViewsSetup setup = {});

}  // namespace Source::Scripts::UI
