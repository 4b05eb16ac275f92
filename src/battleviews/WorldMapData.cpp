/*
 * Hands the world rectangle to the minimap, if there is one.
 */
#include "battleviews/WorldMapData.h"

#include "battleviews/MiniMap.h"

namespace Source::Scripts::UI {

void WorldMapData::Start() {
  if (MiniMap* map = MiniMap::Instance()) map->SetMapData(*this);
}

}  // namespace Source::Scripts::UI
