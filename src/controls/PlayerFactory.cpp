/*
 * Assembles the local player in one call: a root with the character capsule, the nested head,
 * recoil, camera and weapon nodes under it, then the look, body, death camera and controller
 * components. The heights and look limits come from the movement settings, the weapon camera's
 * field of view from the game data. The nodes are made from the outside in, because each child
 * needs its parent, and the components follow because they keep references to the head, the camera
 * or the holder.
 */
#include "controls/PlayerFactory.h"

#include "catalogue/GameData.h"
#include "controls/DeathCamera.h"
#include "controls/MouseLook.h"
#include "controls/MovementSettings.h"
#include "controls/zn_FirstPersonController.h"
#include "damage/CharacterBodyLayout.h"
#include "damage/HumanoidBody.h"
#include "damage/PlayerBody.h"
#include "damage/zn_BodyPartManager.h"
#include "damage/zn_PlayerHealthManager.h"
#include "match/zn_Extensions.h"
#include "match/zn_GameManager.h"
#include "platform/physics/Components.h"
#include "platform/physics/Layers.h"
#include "platform/render/Components.h"
#include "platform/render/Mesh.h"
#include "platform/render/SharedPrimitives.h"
#include "weapons/zn_WeaponBob.h"

namespace {

namespace Layer = Engine::Physics::Layer;

constexpr float kAimHeight = 1.3f;  // metres above the feet: the chest, where bots aim

Engine::GameObject& Child(const char* name, Engine::GameObject& parent, Engine::Vector3 localPosition = {}) {
  Engine::GameObject& child = Engine::GameObject::Create(name, &parent.transform());
  child.transform().SetLocalPosition(localPosition);
  return child;
}

// A box per bone, in the bone's colour; the torso takes the team's colour in team fights.
void AddBodyVisuals(zn_BodyPartManager& body, Team team) {
  const CharacterBodyLayout& layout = CharacterBodyLayout::Instance();
  const auto* humanoid = body.gameObject().GetComponent<HumanoidBody>();
  if (!humanoid) return;
  // Walks the bones that have a box and not the aliases, so an object shared by two bone names
  // gets one renderer.
  for (const BoneLayout& bone : layout.bones) {
    Engine::GameObject* object = humanoid->GetBoneTransform(bone.bone);
    if (!object) continue;
    Engine::Render::Material material;
    material.color = bone.color;
    if (bone.bone == HumanBodyBones::Spine && team != Team::None) material.color = zn_Extensions::GetTeamColor(team, 1.0f);
    object->AddComponent<Engine::Render::MeshRenderer>(Engine::Render::SharedPrimitives::Box(bone.size), material);
  }
}

}  // namespace

PlayerRig PlayerFactory::Build(Engine::Vector3 position, float yaw, Team team) {
  const MovementSettings& movement = MovementSettings::Instance();
  Engine::GameObject& root = Engine::GameObject::Create("Player");
  root.SetTag("Player");
  root.SetLayer(Layer::Player);
  root.transform().SetPositionAndRotation(position, Engine::Euler(0.0f, yaw, 0.0f));
  Engine::Physics::CharacterSettings capsule;
  capsule.height = movement.standHeight;
  // Half the height up puts the capsule's foot at the root's origin: 1.8 m tall gives a centre at
  // 0.9 m.
  capsule.center = {0.0f, movement.standHeight / 2.0f, 0.0f};
  root.AddComponent<Engine::CharacterController>(capsule);

  PlayerRig rig;
  rig.root = root;
  // Hangs from the root and not from the head, so crouching and head bob do not move the aim
  // point.
  Child(zn_GameManager::kAimTargetName, root, {0.0f, kAimHeight, 0.0f});
  Engine::GameObject& head = Child("Head", root, {0.0f, movement.eyeHeight, 0.0f});
  // A node of its own between head and camera lets the recoil's turn add to the look's pitch
  // instead of overwriting it.
  Engine::GameObject& recoil = Child("Recoil", head);
  Engine::GameObject& cameraObject = Child("MainCamera", recoil);
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<Engine::Render::Camera>();
  camera.fieldOfView = kPlayerFieldOfView;
  // Every layer but two: the weapon layer is left to the weapon camera below, which would
  // otherwise draw the gun a second time.
  camera.cullingMask = ~((1u << Layer::Player) | (1u << Layer::Weapon));
  Engine::GameObject& weaponCameraObject = Child("WeaponCamera", cameraObject);
  auto& weaponCamera = weaponCameraObject.AddComponent<Engine::Render::Camera>();
  weaponCamera.depth = 1;
  // Clearing depth alone keeps the scene already drawn and stops near walls from cutting into the
  // weapon.
  weaponCamera.clear = Engine::Render::CameraClear::DepthOnly;
  weaponCamera.fieldOfView = static_cast<float>(zn_GameData::InstanceOrDefaults().DefaultSettings.DefaultWeaponFoV);
  weaponCamera.nearClipPlane = 0.01f;
  weaponCamera.cullingMask = 1u << Layer::Weapon;
  Engine::GameObject& weaponHolder = Child("WeaponHolder", weaponCameraObject);
  weaponHolder.SetLayer(Layer::Weapon);
  // Must be on the holder before the controller starts, which looks for it there once.
  weaponHolder.AddComponent<zn_WeaponBob>();
  rig.head = head;
  rig.recoilPivot = recoil;
  rig.playerCamera = camera;
  rig.weaponCamera = weaponCamera;
  rig.weaponHolder = weaponHolder;

  auto& look = root.AddComponent<MouseLook>();
  look.Head = head;
  look.verticalLimit = movement.look.verticalLimit;
  look.smoothing = movement.look.smoothing;
  zn_PlayerHealthManager& health = AddPlayerBody(root, team);
  if (zn_BodyPartManager* body = health.BodyManager.Get()) AddBodyVisuals(*body, team);
  auto& deathCamera = root.AddComponent<DeathCamera>();
  deathCamera.playerCamera = camera;
  deathCamera.body = health.BodyManager;
  auto& controller = root.AddComponent<zn_FirstPersonController>();
  controller.Head = head;
  controller.WeaponHolder = weaponHolder;
  return rig;
}
