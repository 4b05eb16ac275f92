/*
 * Moves a character capsule from the input axes and copies the result onto the player and its eye.
 * SpawnMapWalker builds the player, controller and camera; Start binds them, and Update then runs
 * input, motor and transforms in that order each frame. Yaw turns the whole player while pitch
 * turns only the eye, so the body stays upright.
 */
#include "game/MapWalker.h"

#include <algorithm>

#include "game/BattleScene.h"
#include "maps/MapData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scenes.h"
#include "startup/Consts.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Components.h"
#include "platform/render/Components.h"

namespace Korvex {

void MapWalker::Start() {
  auto* controller = gameObject().GetComponent<Engine::CharacterController>();
  if (!controller || !controller->Capsule()) return;
  controller_ = controller;
  motor_ = std::make_unique<Engine::Physics::CharacterMotor>(*controller->Capsule());
  // Takes over the facing given at the spawn, so the first Update does not snap the view back to
  // zero.
  yaw_ = transform().EulerAnglesWorld().y;
  if (Engine::Transform* eye = transform().Find("Eye")) eye_ = &eye->gameObject();
}

void MapWalker::Update() {
  if (Engine::Input::BackPressed()) {
    Engine::SceneManager::LoadScene(Consts::Scenes::MainMenu);
    return;
  }
  auto* controller = controller_.Get();
  Engine::Physics::CharacterCapsule* capsule = controller ? controller->Capsule() : nullptr;
  // The capsule goes with its physics world (a map built again under the walker) and comes
  // back new when the controller joins another: the motor follows, never the old one.
  if (!capsule) {
    motor_.reset();
    return;
  }
  // Compared by address: a motor is bound to the capsule it was built on, so a different capsule
  // needs a new motor.
  if (!motor_ || &motor_->Capsule() != capsule) motor_ = std::make_unique<Engine::Physics::CharacterMotor>(*capsule);
  yaw_ += Engine::Input::GetAxis("LookX") * lookDegreesPerUnit;
  // Subtracted because positive pitch looks down: LookY of 3 at 2 degrees per unit takes pitch
  // from 0 to -6, which is up. The limit stops short of vertical, so the view cannot tip over.
  pitch_ = std::clamp(pitch_ - Engine::Input::GetAxis("LookY") * lookDegreesPerUnit, -85.0f, 85.0f);

  Engine::Physics::MotorInput input;
  input.forward = Engine::Input::GetAxis("MoveY");
  input.right = Engine::Input::GetAxis("MoveX");
  input.yaw = yaw_ * Engine::Deg2Rad;
  input.run = Engine::Input::GetButton("Run");
  input.crouch = Engine::Input::GetButton("Crouch");
  input.jump = Engine::Input::GetButtonDown("Jump");
  motor_->Update(input, Engine::Time::DeltaTime());

  transform().SetPositionAndRotation(capsule->Position(), Engine::Euler(0.0f, yaw_, 0.0f));
  if (auto* eye = eye_.Get()) {
    // Crouching lowers the eye from 1.6 to 1.04 with the default height.
    const float height = motor_->IsCrouching() ? eyeHeight * 0.65f : eyeHeight;
    eye->transform().SetLocalPosition({0.0f, height, 0.0f});
    eye->transform().SetLocalRotation(Engine::Euler(pitch_, 0.0f, 0.0f));
  }
}

MapWalker& SpawnMapWalker() {
  Engine::Vector3 position{0.0f};
  float facing = 0.0f;
  if (const auto* map = CurrentMap()) {
    const Source::Scripts::Maps::SpawnPointData* point = nullptr;
    // Mission points come first, then team one's, then the common ones; with none of them, or no
    // map, the walker starts at the origin facing 0.
    if (!map->missionPlayerPoints.empty()) point = &map->missionPlayerPoints.begin()->second;
    else if (!map->teamOnePoints.empty()) point = &map->teamOnePoints.front();
    else if (!map->commonPoints.empty()) point = &map->commonPoints.front();
    if (point) {
      position = point->position;
      facing = point->rotationY;
    }
  }
  Engine::GameObject& player = Engine::GameObject::Create("Player");
  player.transform().SetPositionAndRotation(position + Engine::Vector3(0.0f, 0.05f, 0.0f), Engine::Euler(0.0f, facing, 0.0f));
  player.AddComponent<Engine::CharacterController>();
  Engine::GameObject& eye = Engine::GameObject::Create("Eye", &player.transform());
  eye.transform().SetLocalPosition({0.0f, 1.6f, 0.0f});
  auto& camera = eye.AddComponent<Engine::Render::Camera>();
  camera.fieldOfView = 70.0f;
  // Added last, so the controller and the child named Eye already exist when Start looks for them.
  return player.AddComponent<MapWalker>();
}

}  // namespace Korvex
