#include "game/ShootingRange.h"

#include <string>

#include "damage/CharacterBodyLayout.h"
#include "damage/HumanoidBody.h"
#include "damage/TargetDummy.h"
#include "game/BattleMatch.h"
#include "game/BattleScene.h"
#include "localization/LocalizationController.h"
#include "maps/MapData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/presentation/Presentation.h"
#include "platform/render/Components.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Label.h"

namespace Korvex {
namespace {

using namespace Engine::UI;

// Neighbouring dummies stand apart across the lane, so a near one never hides a far one.
constexpr float kLaneSpacing = 1.6f;
// The dummies wear what an armour item gives the player.
constexpr int kDummyArmor = 100;
const glm::vec4 kDummyColor{0.78f, 0.62f, 0.36f, 1.0f};
const glm::vec4 kDummyHeadColor{0.85f, 0.3f, 0.25f, 1.0f};

void AddDummyVisuals(TargetDummy& dummy) {
  std::vector<HumanoidBody*> bodies;
  dummy.gameObject().GetComponentsInChildren(bodies, true);
  if (bodies.empty()) return;
  for (const BoneLayout& bone : CharacterBodyLayout::Instance().bones) {
    Engine::GameObject* object = bodies.front()->GetBoneTransform(bone.bone);
    if (!object) continue;
    Engine::Render::Material material;
    material.color = bone.bone == HumanBodyBones::Head ? kDummyHeadColor : kDummyColor;
    object->AddComponent<Engine::Render::MeshRenderer>(Engine::Render::Primitives::Box(bone.size), material);
  }
}

void BuildTargets() {
  const Source::Scripts::Maps::MapData* map = CurrentMap();
  if (!map || map->name != kRangeScene) return;  // the map failed to load: the menu is on its way
  const auto points = PlayerSpawnPoints(*map);
  const auto& firing = points.front();
  const Engine::Quaternion facing = Engine::Euler(0.0f, firing.rotationY, 0.0f);
  auto& readout = Engine::GameObject::Create("RangeReadout").AddComponent<RangeReadout>();
  for (std::size_t i = 0; i < kRangeDistances.size(); ++i) {
    const float across = (static_cast<float>(i) - 0.5f * static_cast<float>(kRangeDistances.size() - 1)) * kLaneSpacing;
    const Engine::Vector3 at = firing.position + facing * Engine::Vector3(across, 0.0f, kRangeDistances[i]);
    Engine::GameObject& object = Engine::GameObject::Create("Dummy " + std::to_string(static_cast<int>(kRangeDistances[i])) + " m");
    // Facing back up the lane, towards the firing line.
    object.transform().SetPositionAndRotation(at, facing * Engine::Euler(0.0f, 180.0f, 0.0f));
    auto& dummy = object.AddComponent<TargetDummy>();
    dummy.SetArmor(kDummyArmor);
    AddDummyVisuals(dummy);
    readout.dummies[i] = dummy;
  }
}

void BuildRange() {
  LoadBattleScene(kRangeScene);
  BuildTargets();
}

}  // namespace

void RegisterShootingRange() { Engine::SceneManager::Register(kRangeScene, BuildRange); }

std::vector<TargetDummy*> RangeDummies() {
  std::vector<TargetDummy*> dummies;
  std::vector<RangeReadout*> readouts;
  if (Engine::World* world = Engine::World::CurrentOrNull()) world->FindObjectsOfType(readouts);
  if (readouts.empty()) return dummies;
  for (const auto& dummy : readouts.front()->dummies) {
    if (TargetDummy* d = dummy.Get()) dummies.push_back(d);
  }
  return dummies;
}

void RangeReadout::Awake() {
  Engine::Presentation* presentation = Engine::Presentation::Current();
  if (!presentation) return;
  root_ = &presentation->Layer(Engine::UiLayer::Hud).AddChild<Node>("RangeReadout");
  root_->rect = RectTransform::Fixed({0.0f, 1.0f}, {40, -40}, {760, 200}, {0.0f, 1.0f});
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    auto& label = root_->AddChild<Label>("Line");
    label.rect = RectTransform::Fixed({0.0f, 1.0f}, {0, -44.0f * static_cast<float>(i)}, {760, 40}, {0.0f, 1.0f});
    label.raycastTarget = false;
    label.style.fontSize = 28;
    label.style.align = TextAlign::Left;
    label.style.verticalAlign = VerticalAlign::Middle;
    label.style.color = {0.95f, 0.95f, 0.97f, 1.0f};
    label.style.wrap = false;
    lines_[i] = &label;
  }
  beforeLayout_ = presentation->BeforeLayout.Subscribe([this] { Refresh(); });
}

void RangeReadout::OnDestroy() {
  // When the presentation went first (shutting down), its nodes went with it.
  if (root_ && beforeLayout_.Active()) root_->Destroy();
  beforeLayout_.Reset();
  root_ = nullptr;
}

void RangeReadout::Refresh() {
  using Tavrin::Localization::LocalizationController;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const TargetDummy* dummy = dummies[i].Get();
    const int metres = static_cast<int>(kRangeDistances[i]);
    // What reached the dummy's health: a covered hit shows what got past the armour.
    lines_[i]->SetText(dummy ? LocalizationController::Get("ui.range.lane", metres, dummy->LastHit().toHealth, dummy->Hits())
                             : std::string());
  }
}

}  // namespace Korvex
