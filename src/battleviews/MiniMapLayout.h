#pragma once
// The minimap's picture of the map: each primitive's footprint as a turned rectangle, floors first
// and walls over them, in map-content units around the content's centre. It is drawn moved by
// `offset` from the centre of its rectangle, so the map scrolls under the player's arrow.
#include <array>
#include <vector>

#include "battleviews/MarkerMaths.h"
#include "maps/MapData.h"
#include "platform/ui/Node.h"

namespace Source::Scripts::UI {

class MiniMapLayout : public Engine::UI::Node {
 public:
  struct Footprint {
    std::array<Engine::Vector2, 4> corners;  // map-content units
    bool wall = false;
  };

  MiniMapLayout(glm::vec4 floorColor, glm::vec4 wallColor, float wallHeight);

  // The map's primitives, kept; the footprints follow every transform set afterwards.
  void SetGeometry(const Maps::MapData& map);
  void SetTransform(const MiniMapTransform& transform);
  const std::vector<Footprint>& Footprints() const { return footprints_; }

  Engine::Vector2 offset{0.0f};

 protected:
  void Draw(Engine::UI::DrawContext& context) override;

 private:
  glm::vec4 floorColor_;
  glm::vec4 wallColor_;
  void Rebuild();

  float wallHeight_;
  std::vector<Maps::Primitive> geometry_;
  MiniMapTransform transform_;
  std::vector<Footprint> footprints_;  // floors, then walls
};

}  // namespace Source::Scripts::UI
