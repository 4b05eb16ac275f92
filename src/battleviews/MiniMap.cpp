/*
 * Keeps a clipped map picture and one icon per registered object in step with the world. Positions
 * pass through a transform built from the world rectangle; each late update takes the player's map
 * position, negates it and shifts both the layout and the icons by it, which brings the player to
 * the frame's centre. Awake has to run before the map data arrives, because it sets the content
 * size the transform is scaled by. Without a presentation there are no drawn nodes, yet positions
 * and the icon list still work.
 */
#include "battleviews/MiniMap.h"

#include <cmath>

#include "battleviews/MarkerLook.h"
#include "battleviews/MarkerShapes.h"
#include "battleviews/MiniMapLayout.h"
#include "battleviews/MiniMapWorldObject.h"
#include "battleviews/WorldMapData.h"
#include "hudstyle/HudStyle.h"
#include "match/SceneInstance.h"
#include "match/zn_EventHandler.h"
#include "match/zn_GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/presentation/Presentation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace Source::Scripts::UI {

using namespace Engine::UI;

namespace {
SceneInstance<MiniMap> g_miniMap("MiniMap");
constexpr float kCornerMargin = 30.0f;
constexpr float kPlayerIconScale = 1.3f;

// Degrees clockwise from world +Z, seen from above: the arrow's turn on a north-up map.
float Heading(const Engine::Transform& t) {
  // The arguments are x then z, so the angle is measured from +Z: facing +Z gives 0, facing +X
  // gives 90.
  const Engine::Vector3 forward = t.Forward();
  return glm::degrees(std::atan2(forward.x, forward.z));
}
}  // namespace

MiniMap* MiniMap::Instance() { return g_miniMap.Get(); }

void MiniMap::Awake() {
  g_miniMap.Claim(*this);
  spawned_ = zn_EventHandler::onLocalPlayerSpawn().Subscribe([this] { TrackLocalPlayer(); });
  const MarkerLook& look = MarkerLook::Instance();
  // Set before the presentation check, so the transform is right even when nothing is drawn.
  contentSize_ = Engine::Vector2(look.miniMapSize * look.miniMapZoom);
  Engine::Presentation* presentation = Engine::Presentation::Current();
  if (!presentation) return;
  auto& frame = presentation->Layer(Engine::UiLayer::Hud).AddChild<Image>("MiniMap", look.miniMapBackColor);
  frame.rect = RectTransform::Fixed({0.0f, 1.0f}, {kCornerMargin, -kCornerMargin}, Engine::Vector2(look.miniMapSize), {0.0f, 1.0f});
  frame.raycastTarget = false;
  // The layout and the icons of distant objects reach past the frame and are cut off at its edge.
  frame.clipChildren = true;
  frame_ = &frame;
  // The first child of the frame, so icons added later draw over the map.
  layout_ = &frame.AddChild<MiniMapLayout>(look.miniMapFloorColor, look.miniMapWallColor, look.miniMapWallHeight);
  layout_->rect = RectTransform::Stretch();
}

void MiniMap::OnDestroy() {
  g_miniMap.Release(*this);
  if (frame_ && Engine::Presentation::Current()) frame_->Destroy();
  frame_ = nullptr;
  layout_ = nullptr;
  // The icon images are children of the frame, so only the list is dropped here.
  icons_.clear();
}

void MiniMap::SetMapData(const WorldMapData& data) {
  // A content size of 400 units over a 100 m world gives a scale of 4: an object 25 m east of the
  // rectangle's centre sits 100 units right.
  transformationMatrix_ = MiniMapTransform::For(contentSize_, data.size, data.position);
  if (layout_) layout_->SetTransform(transformationMatrix_);
}

void MiniMap::SetLayout(const Maps::MapData& map) {
  if (layout_) layout_->SetGeometry(map);
}

void MiniMap::TrackLocalPlayer() {
  const zn_GameManager* manager = zn_GameManager::Instance();
  Engine::GameObject* player = manager ? manager->LocalPlayer.Get() : nullptr;
  if (!player) return;
  // A body that already carries the component keeps it, and registering it again replaces its
  // icon.
  RegisterMiniMapWorldObject(player->GetOrAddComponent<MiniMapWorldObject>(), true);
}

Engine::Vector2 MiniMap::WorldPositionToMapPosition(Engine::Vector3 position) const {
  return transformationMatrix_.WorldToMap(position);
}

void MiniMap::RegisterMiniMapWorldObject(MiniMapWorldObject& object, bool isPlayer) {
  object.isPlayer = isPlayer;
  if (isPlayer) player_ = object.gameObject();
  // Removing the old icon first keeps one icon per object, so a second registration refreshes its
  // colour, size and label.
  DestroyCorrespondingMiniMapIcon(object.gameObject());
  MiniMapIcon icon;
  icon.object = object.gameObject();
  if (frame_) {
    const MarkerLook& look = MarkerLook::Instance();
    const bool friendly = isPlayer || object.isTeamMate;
    // With an icon size of 10 and a scale of 1 the player's arrow is 13 units high and 10.4 wide,
    // another's 10 by 8.
    const float size = look.miniMapIconSize * object.scale * (isPlayer ? kPlayerIconScale : 1.0f);
    icon.image = &frame_->AddChild<ArrowShape>("Icon", friendly ? object.IconColor : look.miniMapEnemyColor);
    icon.image->rect = RectTransform::Fixed({0.5f, 0.5f}, {0, 0}, {size * 0.8f, size});
    if (!object.Text.empty()) {
      icon.text = &Korvex::HudStyle::AddLabel(*icon.image, RectTransform::Fixed({0.5f, 0.0f}, {0, -4}, {160, object.TextSize * 1.6f}, {0.5f, 1.0f}),
                                              object.TextSize);
      icon.text->SetText(object.Text);
    }
    // The player's arrow draws over everyone else's.
    if (const MiniMapIcon* playerIcon = player_ ? IconOf(*player_) : nullptr; playerIcon && playerIcon->image) {
      // While the player itself is being registered its icon is not in the list yet, so none is
      // found; its image is the newest child and already last.
      playerIcon->image->SetAsLastSibling();
    }
  }
  icons_.push_back(icon);
}

// The result points into the vector and holds only until an icon is next added or removed.
const MiniMap::MiniMapIcon* MiniMap::IconOf(const Engine::GameObject& object) const {
  for (const MiniMapIcon& icon : icons_) {
    if (icon.object == &object) return &icon;
  }
  return nullptr;
}

void MiniMap::DestroyCorrespondingMiniMapIcon(const Engine::GameObject& object) {
  for (std::size_t i = 0; i < icons_.size(); ++i) {
    if (icons_[i].object == &object) {
      RemoveIcon(i);
      return;
    }
  }
}

void MiniMap::RemoveIcon(std::size_t index) {
  if (icons_[index].image && Engine::Presentation::Current()) icons_[index].image->Destroy();
  icons_.erase(icons_.begin() + static_cast<std::ptrdiff_t>(index));
}

void MiniMap::LateUpdate() {
  // Runs backwards because RemoveIcon shifts the later entries down, and those have been checked
  // already. This has to precede the placing loop, which dereferences each object.
  for (std::size_t i = icons_.size(); i-- > 0;) {
    if (!icons_[i].object) RemoveIcon(i);
  }
  if (const Engine::GameObject* player = player_.Get()) {
    // A player at map position (30, -12) gives (-30, 12), so its own icon ends at (0, 0). When the
    // player's object is gone the last value stays and the map holds still.
    contentPosition_ = -WorldPositionToMapPosition(player->transform().Position());
  }
  if (!frame_) return;
  layout_->offset = contentPosition_;
  for (const MiniMapIcon& icon : icons_) {
    const Engine::Transform& t = icon.object->transform();
    icon.image->rect.anchoredPosition = WorldPositionToMapPosition(t.Position()) + contentPosition_;
    icon.image->angle = Heading(t);
  }
}

}  // namespace Source::Scripts::UI
