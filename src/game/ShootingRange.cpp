#include "game/ShootingRange.h"

#include <algorithm>
#include <string>

#include "autoaim/TargetableObject.h"
#include "battleviews/IndicatorsController.h"
#include "battleviews/TargetDummyMarks.h"
#include "catalogue/WeaponData.h"
#include "damage/CharacterBodyLayout.h"
#include "damage/HumanoidBody.h"
#include "damage/TargetDummy.h"
#include "game/BattleMatch.h"
#include "game/BattleScene.h"
#include "localization/LocalizationController.h"
#include "maps/MapData.h"
#include "match/zn_GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scenes.h"
#include "platform/core/World.h"
#include "platform/presentation/Presentation.h"
#include "platform/render/Components.h"
#include "platform/render/Mesh.h"
#include "platform/ui/Label.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"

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

// The aim assistance and auto-shoot practise on the dummies as on enemies: each carries a target
// with zones of a standing body and takes part in the match as a participant of no side.
constexpr float kDummyBodyRadius = 0.3f;
constexpr float kDummyBodyHeight = 1.75f;
constexpr float kDummyHeadRadius = 0.12f;
constexpr int kFirstDummyId = 1000;  // clear of the player's view ids

void MakeAimTarget(TargetDummy& dummy, int id) {
  std::vector<HumanoidBody*> bodies;
  dummy.gameObject().GetComponentsInChildren(bodies, true);
  zn_GameManager* game = zn_GameManager::Instance();
  if (bodies.empty() || !game) return;
  Engine::GameObject* spine = bodies.front()->GetBoneTransform(HumanBodyBones::Spine);
  auto& target = dummy.gameObject().AddComponent<TargetableObject>();
  target._bodyOrigin = spine;
  target._headOrigin = bodies.front()->GetBoneTransform(HumanBodyBones::Head);
  target.SetZoneSizes(kDummyBodyRadius, kDummyBodyHeight, kDummyHeadRadius);
  target.InitZones(id);
  auto record = std::make_shared<KorvexPlayer>();
  record->Name = dummy.gameObject().Name();
  record->Actor = dummy.gameObject();
  record->AimPosition = spine ? Engine::Ref<Engine::GameObject>(*spine) : Engine::Ref<Engine::GameObject>(dummy.gameObject());
  game->OnRemoteActorChange(record->Name, record, true);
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
    MakeAimTarget(dummy, kFirstDummyId + static_cast<int>(i));
    if (auto* indicators = Source::Scripts::UI::IndicatorsController::Instance()) {
      Source::Scripts::UI::TargetDummyMarks::Attach(dummy, *indicators);
    }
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

void RangeArsenal::Update() {
  if (complete_) return;
  auto* holder = gameObject().GetComponent<zn_GunManager>();
  if (!holder || !holder->Ready()) return;
  complete_ = true;
  const auto carries = [holder](int id) {
    return std::any_of(holder->PlayerEquip.begin(), holder->PlayerEquip.end(),
                       [id](const Engine::Ref<zn_Gun>& gun) { return gun && gun->GunID == id; });
  };
  for (const zn_GunInfo& weapon : WeaponData::Instance().allWeapons) {
    if (carries(weapon.id)) continue;
    if (zn_Gun* gun = holder->CreateWeapon(weapon.id)) holder->PlayerEquip.emplace_back(gun);
  }
}

void RangeReadout::Awake() {
  Engine::Presentation* presentation = Engine::Presentation::Current();
  if (!presentation) return;
  shownHits_.fill(-2);  // nothing written yet
  root_ = &presentation->Layer(Engine::UiLayer::Hud).AddChild<Node>("RangeReadout");
  root_->rect = RectTransform::Fixed({0.0f, 1.0f}, {40, -40}, {760, 244}, {0.0f, 1.0f});
  const auto line = [this](std::size_t row) -> Label& {
    auto& label = root_->AddChild<Label>("Line");
    label.rect = RectTransform::Fixed({0.0f, 1.0f}, {0, -44.0f * static_cast<float>(row)}, {760, 40}, {0.0f, 1.0f});
    label.raycastTarget = false;
    label.style.fontSize = 28;
    label.style.align = TextAlign::Left;
    label.style.verticalAlign = VerticalAlign::Middle;
    label.style.color = {0.95f, 0.95f, 0.97f, 1.0f};
    label.style.wrap = false;
    return label;
  };
  weapon_ = &line(0);
  weapon_->style.bold = true;
  for (std::size_t i = 0; i < lines_.size(); ++i) lines_[i] = &line(i + 1);
  beforeLayout_ = presentation->BeforeLayout.Subscribe([this] { Refresh(); });
}

void RangeReadout::OnDestroy() {
  // When the presentation went first (shutting down), its nodes went with it.
  if (root_ && beforeLayout_.Active()) root_->Destroy();
  beforeLayout_.Reset();
  root_ = nullptr;
}

// The name is looked up only when the drawn weapon changes: the readout refreshes every frame.
void RangeReadout::ShowDrawnWeapon() {
  if (!holder_) {
    const zn_GameManager* game = zn_GameManager::Instance();
    Engine::GameObject* player = game ? game->LocalPlayer.Get() : nullptr;
    holder_ = player ? player->GetComponentInChildren<zn_GunManager>(true) : nullptr;
  }
  const zn_Gun* gun = holder_ ? holder_->CurrentGun.Get() : nullptr;
  const int id = gun ? gun->GunID : -1;
  if (id == shownWeapon_) return;
  shownWeapon_ = id;
  weapon_->SetText(gun ? Tavrin::Localization::LocalizationController::Get(gun->Info.Name) : std::string());
}

void RangeReadout::Refresh() {
  using Tavrin::Localization::LocalizationController;
  ShowDrawnWeapon();
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const TargetDummy* dummy = dummies[i].Get();
    // A lane's line is written again only after a hit (or when its dummy went).
    const int hits = dummy ? dummy->Hits() : -1;
    if (hits == shownHits_[i]) continue;
    shownHits_[i] = hits;
    const int metres = static_cast<int>(kRangeDistances[i]);
    // What reached the dummy's health: a covered hit shows what got past the armour.
    lines_[i]->SetText(dummy ? LocalizationController::Get("ui.range.lane", metres, dummy->LastHit().toHealth, hits)
                             : std::string());
  }
}

}  // namespace Korvex
