#pragma once
// The world rectangle the battle's minimap shows: `size` (world X and Z extents) around `position`,
// from the map file. At its start it hands itself to the minimap.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Source::Scripts::UI {

class WorldMapData : public Engine::Component {
 public:
  Engine::Vector2 size{1.0f};       // metres along world X and Z
  Engine::Vector3 position{0.0f};  // the world point at the map content's centre

  void Start() override;
};

}  // namespace Source::Scripts::UI
