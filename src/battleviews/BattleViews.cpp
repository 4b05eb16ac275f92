#include "battleviews/BattleViews.h"

#include "battleviews/BattleBotViews.h"
#include "battleviews/FireDirectionMarker.h"
#include "battleviews/GlobalMessage.h"
#include "battleviews/IndicatorsController.h"
#include "battleviews/MiniMap.h"
#include "battleviews/WorldMapData.h"
#include "battleviews/zn_GameFinish.h"
#include "battleviews/zn_KillCamUI.h"
#include "battleviews/zn_LocalKillUI.h"
#include "maps/MapData.h"
#include "platform/core/GameObject.h"
#include "progression/DailyTasksHandler.h"

namespace Source::Scripts::UI {

void AttachBattleViews(Engine::GameObject& services, const Maps::MapData& map, BattleViewsSetup setup) {
  services.AddComponent<IndicatorsController>();
  services.AddComponent<BattleBotViews>();
  if (setup.miniMap) {
    services.AddComponent<MiniMap>().SetLayout(map);
    auto& world = services.AddComponent<WorldMapData>();
    world.size = {map.worldMap.sizeX, map.worldMap.sizeY};
    world.position = map.worldMap.position;
  }
  services.AddComponent<zn_LocalKillUI>();
  services.AddComponent<zn_KillCamUI>();
  services.AddComponent<FireDirectionMarker>();
  services.AddComponent<GlobalMessage>();
  services.AddComponent<zn_GameFinish>();
  // The daily tasks count the match's events from their first use on; a battle played before the
  // tasks window was ever opened counts too.
  DailyTasks::DailyTasksHandler::Instance();
}

}  // namespace Source::Scripts::UI
