/*
 * Makes a separate camera at the eyes' pose when the local player dies, then eases it upward and
 * round to the killer after each frame's updates. Start subscribes to the death event, OnDeath
 * creates the camera and hands it to the body and the game manager, and LateUpdate is idle while
 * there is no such camera. The killer is searched for lazily, frame by frame, because it is not
 * yet known when the event arrives.
 */
#include "controls/DeathCamera.h"

#include <algorithm>
#include <cmath>

#include "damage/zn_BodyPartManager.h"
#include "match/zn_EventHandler.h"
#include "match/zn_GameManager.h"
#include "match/zn_UIReferences.h"
#include "platform/core/Time.h"
#include "platform/render/Components.h"

namespace {

// `direction` turned level when it points further down than `lowestPitch` degrees.
Engine::Vector3 NoLowerThan(Engine::Vector3 direction, float lowestPitch) {
  const Engine::Vector3 flat(direction.x, 0.0f, direction.z);
  const float across = glm::length(flat);
  // Straight up or down has no heading to keep, so +z stands in and the division by `across` below
  // is avoided.
  if (across < 1e-4f) return Engine::Vector3(0.0f, 0.0f, 1.0f);
  // Positive means downward, so upward directions pass unchanged. With a limit of 10, a direction
  // 45 degrees down comes out 10 degrees down on the same heading.
  const float pitch = std::atan2(-direction.y, across) * Engine::Rad2Deg;
  if (pitch <= lowestPitch) return glm::normalize(direction);
  const float limit = glm::radians(lowestPitch);
  return glm::normalize(flat / across * std::cos(limit) - Engine::Vector3(0.0f, std::sin(limit), 0.0f));
}

}  // namespace

void DeathCamera::Start() {
  if (zn_GameManager* manager = zn_GameManager::Instance()) manager->CameraRendered = playerCamera;
  death_ = zn_EventHandler::onLocalPlayerDeath().Subscribe([this] { OnDeath(); });
}

// The callback captures `this`, so the subscription must not outlive the component.
void DeathCamera::OnDestroy() { death_.Reset(); }

void DeathCamera::OnDeath() {
  zn_BodyPartManager* dead = body.Get();
  const Engine::Render::Camera* eyes = playerCamera.Get();
  // A camera still in place means this death is already being shown; a repeated event must not
  // create a second one.
  if (!dead || !eyes || camera_) return;
  Engine::GameObject& object = Engine::GameObject::Create("KillCamera");
  object.SetTag("MainCamera");
  const Engine::Transform& view = eyes->transform();
  object.transform().SetPositionAndRotation(view.Position(), view.Rotation());
  raisedTo_ = view.Position() + Engine::Vector3(0.0f, kRiseMetres, 0.0f);
  // A limit of 0 lifts a downward look to the horizon; this gaze holds until a killer is found.
  gaze_ = NoLowerThan(view.Forward(), 0.0f);
  auto& camera = object.AddComponent<Engine::Render::Camera>();
  // Field of view and layers are copied so that the picture does not jump when rendering changes
  // cameras.
  camera.fieldOfView = eyes->fieldOfView;
  camera.cullingMask = eyes->cullingMask;
  camera_ = object;
  killer_ = nullptr;
  killerLookedUp_ = false;
  dead->KillCameraCache = object;
  if (zn_GameManager* manager = zn_GameManager::Instance()) manager->CameraRendered = camera;
}

Engine::GameObject* DeathCamera::Killer() {
  if (killerLookedUp_) return killer_.Get();
  // The HUD hears of the killer just after the death itself.
  const zn_UIReferences* hud = zn_UIReferences::Instance();
  const zn_GameManager* manager = zn_GameManager::Instance();
  // Returns without setting killerLookedUp_, so the search is repeated next frame until the HUD's
  // kill state is active.
  if (!hud || !manager || !hud->KillCamState().active) return nullptr;
  // From here the answer is final, even when it is null.
  killerLookedUp_ = true;
  const KorvexPlayerPtr record = manager->GetKorvexPlayer(hud->KillCamState().killer);
  Engine::GameObject* actor = record ? record->Actor.Get() : nullptr;
  if (!actor || actor == &gameObject()) return nullptr;  // a fall or a grenade of the player's own
  Engine::GameObject* aim = record->AimPosition.Get();
  killer_ = aim ? aim : actor;
  return killer_.Get();
}

void DeathCamera::LateUpdate() {
  Engine::GameObject* object = camera_.Get();
  if (!object) return;
  Engine::Transform& view = object->transform();
  // At 0.02 s a frame this is 0.06 of the remaining way. The cap stops a frame longer than a third
  // of a second from overshooting.
  const float t = std::min(1.0f, kFollowPerSecond * Engine::Time::DeltaTime());
  view.SetPosition(glm::mix(view.Position(), raisedTo_, t));
  if (const Engine::GameObject* killer = Killer()) {
    const Engine::Vector3 toKiller = killer->transform().Position() - view.Position();
    // Too close, the direction is unsteady, so the last gaze is kept, as it is when the killer is
    // gone.
    if (glm::length(toKiller) > 0.1f) gaze_ = NoLowerThan(toKiller, kLowestPitch);
  }
  view.SetRotation(Engine::Slerp(view.Rotation(), Engine::LookRotation(gaze_), t));
}
