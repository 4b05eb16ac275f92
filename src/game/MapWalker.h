#pragma once
// The map viewer's player: a character capsule walked through a battle map with the desktop
// controls (look, move, run, crouch, jump) and a camera at eye height. Back returns to the menu.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/CharacterMotor.h"

namespace Engine {
class CharacterController;
}

namespace Korvex {

class MapWalker : public Engine::Component {
 public:
  float lookDegreesPerUnit = 2.0f;  // look-axis units to degrees (the look sensitivity)
  float eyeHeight = 1.6f;           // metres above the feet while standing

  void Start() override;
  void Update() override;

  float Yaw() const { return yaw_; }
  float Pitch() const { return pitch_; }
  const Engine::Physics::CharacterMotor* Motor() const { return motor_.get(); }

 private:
  Engine::Ref<Engine::CharacterController> controller_;
  Engine::Ref<Engine::GameObject> eye_;
  std::unique_ptr<Engine::Physics::CharacterMotor> motor_;
  float yaw_ = 0.0f;    // degrees
  float pitch_ = 0.0f;  // degrees, positive looks down
};

// Spawns the walker at the map's first player point (or its first spawn point).
MapWalker& SpawnMapWalker();

}  // namespace Korvex
