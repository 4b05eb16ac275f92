#include "controls/DeathCamera.h"

#include "damage/zn_BodyPartManager.h"
#include "match/zn_EventHandler.h"
#include "match/zn_GameManager.h"
#include "platform/core/Time.h"
#include "platform/render/Components.h"

namespace {

Engine::Vector3 Target(const zn_BodyPartManager& body) {
  const Engine::GameObject* pelvis = body.PelvisBone.Get();
  return pelvis ? pelvis->transform().Position() : body.transform().Position();
}

}  // namespace

void DeathCamera::Start() {
  if (zn_GameManager* manager = zn_GameManager::Instance()) manager->CameraRendered = playerCamera;
  death_ = zn_EventHandler::onLocalPlayerDeath().Subscribe([this] { OnDeath(); });
}

void DeathCamera::OnDestroy() { death_.Reset(); }

void DeathCamera::OnDeath() {
  zn_BodyPartManager* dead = body.Get();
  const Engine::Render::Camera* eyes = playerCamera.Get();
  if (!dead || !eyes || camera_) return;
  Engine::GameObject& object = Engine::GameObject::Create("KillCamera");
  object.SetTag("MainCamera");
  object.transform().SetPositionAndRotation(eyes->transform().Position(), eyes->transform().Rotation());
  auto& camera = object.AddComponent<Engine::Render::Camera>();
  camera.fieldOfView = eyes->fieldOfView;
  camera.cullingMask = eyes->cullingMask;
  camera_ = object;
  dead->KillCameraCache = object;
  if (zn_GameManager* manager = zn_GameManager::Instance()) manager->CameraRendered = camera;
}

void DeathCamera::LateUpdate() {
  Engine::GameObject* object = camera_.Get();
  const zn_BodyPartManager* dead = body.Get();
  if (!object || !dead) return;
  const Engine::Vector3 target = Target(*dead);
  Engine::Vector3 away = object->transform().Position() - target;
  away.y = 0.0f;
  away = glm::length(away) > 0.01f ? glm::normalize(away) : Engine::Vector3(0.0f, 0.0f, -1.0f);
  const Engine::Vector3 wanted = target + away * kBackMetres + Engine::Vector3(0.0f, kRiseMetres, 0.0f);
  const float t = std::min(1.0f, kFollowPerSecond * Engine::Time::DeltaTime());
  const Engine::Vector3 position = glm::mix(object->transform().Position(), wanted, t);
  object->transform().SetPosition(position);
  object->transform().LookAt(target);
}
