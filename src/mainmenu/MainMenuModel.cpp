/*
 * Builds the menu character from boxes listed in a body asset and keeps a weapon in its hands.
 * Awake makes the body, the hand rig and the weapon container; OnEnable then shows the first
 * battle weapon and follows the inventory's equip event. ShowWeapon builds the weapon model, hangs
 * it by its grip and hands the grip and fore grip to the rig as goals. The rig reads those goals
 * in LateUpdate and poses both arms, so the weapon leads and the hands follow.
 */
#include "mainmenu/MainMenuModel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "catalogue/WeaponData.h"
#include "inventory/InventorySystem.h"
#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/render/Components.h"
#include "platform/render/Mesh.h"
#include "weapons/WeaponLook.h"
#include "weapons/WeaponModel.h"

namespace Source::Scripts::UI {

namespace {

constexpr std::string_view kBodyAsset = "Player/PlayerBody";
// Where the right hand holds the grip, in the character's space (+Z is the character's front).
constexpr Engine::Vector3 kGripPoint{0.14f, 1.12f, 0.36f};
// Where a free left hand hangs.
constexpr Engine::Vector3 kHangingHand{-0.34f, 0.86f, 0.04f};
// Elbows bend down and out.
constexpr Engine::Vector3 kElbowPole{0.0f, -1.0f, -0.35f};

// Shortest turn from one unit vector to another, built from the dot and cross products without
// trigonometry. From (0,1,0) to (1,0,0) the parts are 1 and (0,0,-1), which normalise to 90
// degrees about -Z. Opposite vectors would give a zero quaternion, so they get a half turn about
// X, which is valid because the callers pass the Y axis as `from`.
Engine::Quaternion FromTo(const Engine::Vector3& from, const Engine::Vector3& to) {
  const float d = glm::dot(from, to);
  if (d < -0.9999f) return Engine::AngleAxis(180.0f, {1.0f, 0.0f, 0.0f});
  const Engine::Vector3 axis = glm::cross(from, to);
  return glm::normalize(Engine::Quaternion(1.0f + d, axis.x, axis.y, axis.z));
}

// Accepts exactly three numbers. A missing key reaches here as a null value and takes the fallback
// too.
Engine::Vector3 ReadVector(const nlohmann::json& value, Engine::Vector3 fallback) {
  if (!value.is_array() || value.size() != 3) return fallback;
  for (const auto& v : value) {
    if (!v.is_number()) return fallback;
  }
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

glm::vec4 ReadColor(const nlohmann::json& value) {
  if (!value.is_array() || value.size() != 4) return glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
  for (const auto& v : value) {
    if (!v.is_number()) return glm::vec4(0.5f, 0.5f, 0.5f, 1.0f);
  }
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()};
}

Engine::GameObject& AddBox(Engine::Transform& parent, const std::string& name, const Engine::Vector3& size,
                           const glm::vec4& color) {
  Engine::GameObject& part = Engine::GameObject::Create(name, &parent);
  Engine::Render::Material material;
  material.color = color;
  part.AddComponent<Engine::Render::MeshRenderer>(Engine::Render::Primitives::Box(size), material);
  return part;
}

// Case-sensitive substring test: a bone whose name lacks "Arm" is placed once and never posed by
// the rig.
bool IsArm(std::string_view bone) { return bone.find("Arm") != std::string_view::npos; }

}  // namespace

void MainMenuModel::Awake() {
  BuildBody();
  Engine::GameObject& container = Engine::GameObject::Create("WeaponContainer", &transform());
  container.transform().SetLocalPosition(kGripPoint);
  _weaponContainer = &container;
  CameraPoint = transform().Position() + Engine::Vector3(0.0f, 1.35f, 0.0f);
}

void MainMenuModel::BuildBody() {
  // The rig is added before the body file is checked, so a missing body leaves a rig with empty
  // arms, which Solve skips.
  auto& rig = gameObject().AddComponent<MenuIKController>();
  _ikController = &rig;
  const nlohmann::json* body = Engine::Resources::LoadJson(kBodyAsset);
  const nlohmann::json* bones = body && body->is_object() && body->contains("bones") ? &(*body)["bones"] : nullptr;
  if (!bones || !bones->is_array()) {
    FDebug::LogError("[MainMenuModel::BuildBody] " + std::string(kBodyAsset) + " has no bones: the character is not drawn");
    return;
  }
  for (const nlohmann::json& bone : *bones) {
    if (!bone.is_object() || !bone.contains("bone") || !bone["bone"].is_string()) continue;
    const std::string name = bone["bone"].get<std::string>();
    // An entry without a usable centre lands on the character's origin, and one without a usable
    // size becomes a 0.1 cube.
    const Engine::Vector3 center = ReadVector(bone.value("center", nlohmann::json()), Engine::Vector3(0.0f));
    const Engine::Vector3 size = ReadVector(bone.value("size", nlohmann::json()), Engine::Vector3(0.1f));
    Engine::GameObject& part = AddBox(transform(), name, size, ReadColor(bone.value("color", nlohmann::json())));
    if (!IsArm(name)) {
      part.transform().SetLocalPosition(center);
      continue;
    }
    // Arms are placed by the hand rig; the body file gives their lengths and the shoulders.
    MenuIKController::Arm& arm = name.starts_with("Left") ? rig.left : rig.right;
    // The shoulder is the top end of the upper box: a centre at height 1.3 with a length of 0.3
    // puts it at 1.45. An arm bone without "Upper" in its name counts as the lower one.
    if (name.find("Upper") != std::string::npos) {
      arm.upper = &part;
      arm.upperLength = size.y;
      arm.shoulder = center + Engine::Vector3(0.0f, size.y * 0.5f, 0.0f);
    } else {
      arm.lower = &part;
      arm.lowerLength = size.y;
    }
  }
}

// An empty first slot becomes id -1, which ShowWeapon treats as empty hands. Later equip events
// replace the weapon whichever slot they concern.
void MainMenuModel::OnEnable() {
  auto& inventory = Inventory::InventorySystem::Instance();
  const Inventory::InventoryItem* primary = inventory.WeaponsForBattle()[0];
  ShowWeapon(primary ? primary->id : -1);
  weaponEquipped_ = inventory.WeaponEquipped.Subscribe([this](const Inventory::InventoryItem& item) { ShowWeapon(item.id); });
}

// The handler captures `this`, so the subscription must not outlast the active state. The weapon
// object stays, and OnEnable rebuilds it.
void MainMenuModel::OnDisable() { weaponEquipped_.Reset(); }

// The old weapon and the goals that pointed into it are cleared before the new id is checked, so a
// bad id ends with empty hands and ShownWeapon() at -1. With null goals the rig falls back to its
// fixed hand points.
void MainMenuModel::ShowWeapon(int weaponId) {
  if (Engine::GameObject* old = _weapon.Get()) Engine::Destroy(*old);
  _weapon = nullptr;
  shownWeapon_ = -1;
  MenuIKController* rig = _ikController.Get();
  Engine::GameObject* container = _weaponContainer.Get();
  if (rig) rig->rightGoal = rig->leftGoal = nullptr;
  const auto& weapons = WeaponData::Instance().allWeapons;
  // An id is an index into allWeapons: with 10 weapons, 0 to 9 are accepted.
  if (!rig || !container || weaponId < 0 || weaponId >= static_cast<int>(weapons.size())) return;

  const zn_GunInfo& info = weapons[static_cast<std::size_t>(weaponId)];
  Engine::GameObject& weapon = Engine::GameObject::Create("Weapon_" + std::to_string(weaponId), &container->transform());
  const WeaponModelParts parts = BuildWeaponModel(weapon, WeaponLooks::For(info.id, info.Type), {0.0f, 0.0f, 0.0f});
  Engine::Transform* grip = weapon.transform().Find("Model/RightHand");
  // The first-person hands stay as the goals of the character's own hands.
  for (Engine::Transform* hand : {grip, weapon.transform().Find("Model/LeftHand")}) {
    if (hand) hand->gameObject().SetActive(false);
  }
  // Rotation and scale must be set before the grip is measured below, since both move it relative
  // to the container.
  weapon.transform().SetLocalEulerAngles(info.mainMenuRotation);
  weapon.transform().SetLocalScale(Engine::Vector3(info.mainMenuScale));
  // The grip goes on the container's point, then the catalogue's offset applies.
  const Engine::Vector3 gripInContainer =
      grip ? Engine::Vector3(container->transform().WorldToLocal() * glm::vec4(grip->Position(), 1.0f)) : Engine::Vector3(0.0f);
  // With a grip measured at (0.1, 0, 0.2) and a zero catalogue offset, the weapon moves to (-0.1,
  // 0, -0.2) and the grip lands on the container's origin.
  weapon.transform().SetLocalPosition(info.mainMenuPosition - gripInContainer);

  rig->Primary = info.Type != GunType::Pistol;
  rig->twoHanded = info.Type != GunType::Pistol;
  rig->rightGoal = grip ? &grip->gameObject() : nullptr;
  rig->leftGoal = parts.leftHand;
  _weapon = &weapon;
  shownWeapon_ = weaponId;
}

// Goals are world positions, while the arms are solved in the character's space, so they are
// converted anew each frame. A one-handed weapon ignores leftGoal even when it is set.
void MenuIKController::LateUpdate() {
  const Engine::Matrix4 toLocal = transform().WorldToLocal();
  const auto local = [&](const Engine::Ref<Engine::GameObject>& goal, const Engine::Vector3& fallback) {
    const Engine::GameObject* object = goal.Get();
    return object ? Engine::Vector3(toLocal * glm::vec4(object->transform().Position(), 1.0f)) : fallback;
  };
  Solve(right, local(rightGoal, kGripPoint));
  Solve(left, twoHanded ? local(leftGoal, kHangingHand) : kHangingHand);
}

// Places both boxes of one arm from the shoulder, the goal and the two bone lengths. An arm
// lacking either box is left alone.
void MenuIKController::Solve(const Arm& arm, const Engine::Vector3& goal) const {
  Engine::GameObject* upper = arm.upper.Get();
  Engine::GameObject* lower = arm.lower.Get();
  if (!upper || !lower) return;
  const float a = arm.upperLength, b = arm.lowerLength;
  const Engine::Vector3 toGoal = goal - arm.shoulder;
  const float reach = glm::length(toGoal);
  // A goal on the shoulder has no direction, so the arm points down instead of dividing by zero.
  const Engine::Vector3 along = reach > 1e-4f ? toGoal / reach : Engine::Vector3(0.0f, -1.0f, 0.0f);
  // The lower limit keeps d from being zero as a divisor; the upper one keeps the elbow slightly
  // bent. With two 0.3 bones and a goal 0.8 away, d is 0.5994 and the hand stops short of the
  // goal.
  const float d = std::clamp(reach, 0.05f, (a + b) * 0.999f);
  // The elbow by the law of cosines, bent toward the pole.
  const float cosShoulder = std::clamp((a * a + d * d - b * b) / (2.0f * a * d), -1.0f, 1.0f);
  // Only the part of the pole at right angles to the arm can bend the elbow. If the arm lies along
  // the pole nothing is left, and the elbow goes backward.
  Engine::Vector3 bend = kElbowPole - glm::dot(kElbowPole, along) * along;
  bend = glm::length(bend) > 1e-4f ? glm::normalize(bend) : Engine::Vector3(0.0f, 0.0f, -1.0f);
  // With both bones 0.3 long and d = 0.3, the cosine is 0.5: the elbow sits 0.15 along the arm and
  // about 0.26 out toward the bend.
  const Engine::Vector3 elbow = arm.shoulder + along * (a * cosShoulder) + bend * (a * std::sqrt(1.0f - cosShoulder * cosShoulder));
  const Engine::Vector3 hand = arm.shoulder + along * d;
  const Engine::Vector3 up(0.0f, 1.0f, 0.0f);  // the boxes' long axis
  // Each box is centred between its two joints with +Y toward the shoulder end, so its length must
  // equal the bone length for the ends to meet.
  upper->transform().SetLocalPosition((arm.shoulder + elbow) * 0.5f);
  upper->transform().SetLocalRotation(FromTo(up, glm::normalize(arm.shoulder - elbow)));
  lower->transform().SetLocalPosition((elbow + hand) * 0.5f);
  lower->transform().SetLocalRotation(FromTo(up, glm::normalize(elbow - hand)));
}

}  // namespace Source::Scripts::UI
