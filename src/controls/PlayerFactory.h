#pragma once
// Builds the local player: the root with its character capsule, movement and look; the camera rig
// (head → recoil pivot → player camera → weapon camera → weapon holder); and the body with its
// health, armour, hit boxes and a visible box per bone (hidden from the player's own camera while
// alive, seen as the ragdoll after death).
#include "match/MatchTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Engine::Render {
class Camera;
}

// The parts of a built player.
struct PlayerRig {
  Engine::Ref<Engine::GameObject> root;
  Engine::Ref<Engine::GameObject> head;          // eye height, bob and pitch
  Engine::Ref<Engine::GameObject> recoilPivot;   // the view recoil turns this
  Engine::Ref<Engine::Render::Camera> playerCamera;
  Engine::Ref<Engine::Render::Camera> weaponCamera;
  Engine::Ref<Engine::GameObject> weaponHolder;  // on the weapon layer, under the weapon camera
};

class PlayerFactory {
 public:
  static constexpr float kPlayerFieldOfView = 70.0f;  // degrees, vertical

  // Builds the player at `position` facing `yaw` degrees, on `team`; the battle arms it.
  static PlayerRig Build(Engine::Vector3 position, float yaw, Team team);
};
