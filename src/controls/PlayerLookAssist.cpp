/*
 * Translates between the look step and the aim assistance: it gathers the player camera's view,
 * the current gun's range and readiness and the frame time into one record, and returns the
 * resulting correction as a pitch and yaw pair. Attach links it to the weapons and to the look on
 * the same root.
 */
#include "controls/PlayerLookAssist.h"

#include "controls/MouseLook.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Components.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"

AimView PlayerLookAssist::ViewOf(const Engine::Render::Camera& camera) {
  const Engine::Render::CameraParams params = camera.Params();
  const Engine::Render::Viewport screen = Engine::Render::Camera::ScreenSize();
  AimView view;
  view.position = params.position;
  view.forward = Engine::Render::CameraForward(params);
  view.fieldOfView = params.fieldOfView;
  view.width = screen.width;
  view.height = screen.height;
  view.viewProjection = Engine::Render::ViewProjection(params, screen.Aspect());
  return view;
}

Engine::Vector2 PlayerLookAssist::CalculateAutoAim(Engine::Vector2 pitchYawInput) {
  const zn_GunManager* holder = weapons.Get();
  const Engine::Render::Camera* camera = holder ? holder->PlayerCamera() : nullptr;
  // With no weapon manager or no camera there is nothing to aim from, so the look gets a zero
  // correction.
  if (!camera) return {};
  AimFrame frame;
  frame.view = ViewOf(*camera);
  const zn_Gun* gun = holder->CurrentGun.Get();
  frame.weaponReady = holder->Ready() && gun;
  // Empty hands give range 0 and, by the line above, a weapon that is not ready.
  frame.weaponRange = gun ? static_cast<float>(gun->Info.Range) : 0.0f;
  frame.deltaTime = Engine::Time::DeltaTime();
  const Engine::Vector3 correction = autoAim_.CalculateAutoAim(pitchYawInput, frame);
  return {correction.x, correction.y};
}

PlayerLookAssist& PlayerLookAssist::Attach(Engine::GameObject& root, zn_GunManager& weapons,
                                           const Tavrin::Configs::AutoAimSettings& settings) {
  // Attaching again reuses the component, but its settings build a fresh PlayerAutoAim.
  auto& assist = root.GetOrAddComponent<PlayerLookAssist>();
  assist.weapons = weapons;
  assist.SetSettings(settings);
  if (auto* look = root.GetComponent<MouseLook>()) look->PlayerAutoAim = assist;
  return assist;
}
