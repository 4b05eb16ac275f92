#include "arsenal/ArsenalWeaponStage.h"

#include "catalogue/WeaponData.h"
#include <algorithm>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/Components.h"
#include "weapons/WeaponLook.h"
#include "weapons/WeaponModel.h"

namespace Source::Scripts::UI::Windows::Arsenal {

namespace {

constexpr float kCameraDistance = 4.2f;  // metres in front of the weapon
// The window's free area between its list and its details lies right of the screen's middle.
constexpr float kCameraSideShift = -0.2f;  // metres
constexpr float kFieldOfView = 32.0f;    // degrees: a long lens, little perspective on the weapon
// The screen shape the stage is framed for. The menu's canvas keeps its width on narrower screens,
// so the camera steps back there to keep the weapon as wide a share of the screen as the free area.
constexpr float kFramedAspect = 16.0f / 9.0f;
// The stand rolls the weapon toward the menu's light, which comes from above.
constexpr float kTilt = -14.0f;  // degrees about the barrel

// The hands that hold a first-person model have no place on a stand.
void HideHands(Engine::GameObject& model) {
  for (const char* name : {"Model/RightHand", "Model/LeftHand"}) {
    if (Engine::Transform* hand = model.transform().Find(name)) hand->gameObject().SetActive(false);
  }
}

// Whether `object` is shown as far as the objects between it and `holder` decide (the stand itself
// may be hidden while the model is built).
bool ShownUnder(const Engine::GameObject& object, const Engine::Transform& holder) {
  for (const Engine::Transform* t = &object.transform(); t && t != &holder; t = t->Parent()) {
    if (!t->gameObject().ActiveSelf()) return false;
  }
  return true;
}

// The middle of the visible model in the space of `holder`: the centre of its meshes' bounds.
Engine::Vector3 VisibleCentre(Engine::GameObject& holder) {
  std::vector<Engine::Render::MeshRenderer*> renderers;
  holder.GetComponentsInChildren(renderers, true);
  const Engine::Matrix4 toHolder = holder.transform().WorldToLocal();
  Engine::Vector3 low(1e9f), high(-1e9f);
  bool any = false;
  for (const Engine::Render::MeshRenderer* renderer : renderers) {
    if (!renderer->mesh || !ShownUnder(renderer->gameObject(), holder.transform())) continue;
    any = true;
    const Engine::Matrix4 toLocal = toHolder * renderer->transform().LocalToWorld();
    const glm::vec3 a = renderer->mesh->BoundsMin(), b = renderer->mesh->BoundsMax();
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p{corner & 1 ? b.x : a.x, corner & 2 ? b.y : a.y, corner & 4 ? b.z : a.z};
      const Engine::Vector3 q = Engine::Vector3(toLocal * glm::vec4(p, 1.0f));
      low = glm::min(low, q);
      high = glm::max(high, q);
    }
  }
  return any ? (low + high) * 0.5f : Engine::Vector3(0.0f);
}

}  // namespace

ArsenalWeaponStage::ArsenalWeaponStage() {
  Engine::GameObject& root = Engine::GameObject::Create("ArsenalStage");
  root.SetLayer(kModelLayer);
  root.transform().SetPosition({0.0f, kStageHeight, 0.0f});
  Engine::GameObject& eye = Engine::GameObject::Create("ArsenalCamera", &root.transform());
  eye.transform().SetLocalPosition({kCameraSideShift, 0.0f, -kCameraDistance});
  camera_ = &eye;
  auto& camera = eye.AddComponent<Engine::Render::Camera>();
  camera.fieldOfView = kFieldOfView;
  camera.nearClipPlane = 0.05f;
  camera.farClipPlane = 10.0f;
  camera.depth = 10;  // over whatever the menu scene shows, when it shows anything
  // The menu's own scenery is cleared away behind the weapon while the arsenal is shown.
  camera.clear = Engine::Render::CameraClear::Color;
  camera.backgroundColor = {0.07f, 0.08f, 0.10f, 1.0f};
  camera.cullingMask = 1u << kModelLayer;
  rotator_ = &root.AddComponent<::UI::Shop::Rotator>();
  root_ = &root;
  root.SetActive(false);
}

ArsenalWeaponStage::~ArsenalWeaponStage() {
  if (Engine::GameObject* root = root_.Get()) Engine::Destroy(*root);
}

void ArsenalWeaponStage::SetMirrored(bool mirrored) {
  mirrored_ = mirrored;
  PlaceCamera();
}

void ArsenalWeaponStage::PlaceCamera() {
  Engine::GameObject* eye = camera_.Get();
  if (!eye) return;
  const float aspect = Engine::Render::Camera::ScreenSize().Aspect();
  const float back = aspect > 0.0f ? std::max(1.0f, kFramedAspect / aspect) : 1.0f;
  const float side = mirrored_ ? -kCameraSideShift : kCameraSideShift;
  // Stepping back by the screen's narrowing keeps every point of the weapon at the same share of
  // the screen's width; the sideways shift stays as it is.
  eye->transform().SetLocalPosition({side, 0.0f, -kCameraDistance * back});
}

void ArsenalWeaponStage::SetVisible(bool visible) {
  if (visible) PlaceCamera();
  if (Engine::GameObject* root = root_.Get()) root->SetActive(visible);
}

void ArsenalWeaponStage::ShowWeapon(int weaponId) {
  Engine::GameObject* root = root_.Get();
  ::UI::Shop::Rotator* rotator = rotator_.Get();
  if (!root || !rotator) return;
  if (Engine::GameObject* old = model_.Get()) Engine::Destroy(*old);
  rotator->RemoveObjects();
  const zn_GunInfo& weapon = WeaponData::GetWeapon(weaponId);
  const WeaponLook look = WeaponLooks::For(weapon.id, weapon.Type);
  Engine::GameObject& model = Engine::GameObject::Create("ArsenalWeapon", &root->transform());
  model.SetLayer(kModelLayer);
  model.transform().SetLocalPosition(weapon.shopPosition);
  model.transform().SetLocalScale(Engine::Vector3(weapon.shopScale));
  BuildWeaponModel(model, look, {0.0f, 0.0f, -kModelReach});
  HideHands(model);
  // The middle of the weapon goes on the turning axis, whatever its form and length.
  if (Engine::Transform* pose = model.transform().Find("Model")) {
    pose->SetLocalPosition(pose->LocalPosition() - VisibleCentre(model));
  }
  rotator->_defaultRotation = Engine::Vector3{0.0f, 90.0f, kTilt} + weapon.shopRotation;  // barrel to the right
  rotator->SetObject(model);
  model_ = &model;
  shownWeapon_ = weaponId;
}

}  // namespace Source::Scripts::UI::Windows::Arsenal
