#pragma once
// The battle's minimap in the top-left corner: the map's walls and floors seen from above, an
// arrow per tracked object turned to its facing (team-mates in their colour, enemies in red) and
// the player's arrow kept at the centre, north up. Map units follow WorldMapData: the content is
// the look's minimap size times its zoom across the world rectangle.
#include <unordered_map>
#include <vector>

#include "battleviews/MarkerMaths.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Engine::UI {
class Label;
class Node;
}  // namespace Engine::UI

namespace Source::Scripts::Maps {
struct MapData;
}

namespace Source::Scripts::UI {

class ArrowShape;
class MiniMapLayout;
class MiniMapWorldObject;
class WorldMapData;

class MiniMap : public Engine::Component {
 public:
  struct MiniMapIcon {
    Engine::Ref<Engine::GameObject> object;
    ArrowShape* image = nullptr;
    Engine::UI::Label* text = nullptr;
  };

  static MiniMap* Instance();

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // Draws the map's footprint: primitives rising above the look's wall height as walls, the rest as
  // floor.
  void SetLayout(const Maps::MapData& map);
  // The player's body after each spawn: its arrow sits at the centre.
  void TrackLocalPlayer();
  void SetMapData(const WorldMapData& data);
  void RegisterMiniMapWorldObject(MiniMapWorldObject& object, bool isPlayer);
  void DestroyCorrespondingMiniMapIcon(const Engine::GameObject& object);
  // Map-content units of a world position (the content's centre at the world rectangle's centre).
  Engine::Vector2 WorldPositionToMapPosition(Engine::Vector3 position) const;

  std::size_t IconCount() const { return icons_.size(); }
  const MiniMapIcon* IconOf(const Engine::GameObject& object) const;
  // Where the content's centre sits in the frame (minus the player's map position, scaled).
  Engine::Vector2 ContentPosition() const { return contentPosition_; }

 private:
  void RemoveIcon(std::size_t index);

  Engine::UI::Node* frame_ = nullptr;
  MiniMapLayout* layout_ = nullptr;
  std::vector<MiniMapIcon> icons_;
  Engine::Ref<Engine::GameObject> player_;
  MiniMapTransform transformationMatrix_;
  Engine::Vector2 contentSize_{1.0f};
  Engine::Vector2 contentPosition_{0.0f};
  Engine::Subscription spawned_;
};

}  // namespace Source::Scripts::UI
