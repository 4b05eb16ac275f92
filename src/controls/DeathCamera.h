#pragma once
// The view after the player's death: a camera that rises from where the eyes were and keeps the
// falling body in sight until the player is back. It is the body's kill camera, so it goes with
// the dead body at the respawn. While the player lives, the player camera is the one rendering.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Engine::Render {
class Camera;
}
class zn_BodyPartManager;

class DeathCamera : public Engine::Component {
 public:
  static constexpr float kRiseMetres = 2.5f;
  static constexpr float kBackMetres = 3.0f;
  static constexpr float kFollowPerSecond = 2.0f;

  Engine::Ref<Engine::Render::Camera> playerCamera;
  Engine::Ref<zn_BodyPartManager> body;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  Engine::GameObject* Camera() const { return camera_.Get(); }

 private:
  void OnDeath();
  Engine::Subscription death_;
  Engine::Ref<Engine::GameObject> camera_;
};
