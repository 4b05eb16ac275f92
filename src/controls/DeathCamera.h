#pragma once
// The view after the player's death: a camera that rises a little from where the eyes were and
// turns to the killer, following it until the player is back, so the player sees who did it, not
// the own body lying below. Without a killer in the battle (a fall, a killer already gone) it keeps
// looking level the way the eyes did. It is the body's kill camera, so it goes with the dead body
// at the respawn. While the player lives, the player camera is the one rendering.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace Engine::Render {
class Camera;
}
class zn_BodyPartManager;

class DeathCamera : public Engine::Component {
 public:
  static constexpr float kRiseMetres = 1.0f;
  // The share of the remaining way (position and turn) covered per second.
  static constexpr float kFollowPerSecond = 3.0f;
  // Below this the killer is looked at from level (degrees): the own body lies under the view.
  static constexpr float kLowestPitch = 10.0f;

  Engine::Ref<Engine::Render::Camera> playerCamera;
  Engine::Ref<zn_BodyPartManager> body;

  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  Engine::GameObject* Camera() const { return camera_.Get(); }

 private:
  void OnDeath();
  // The killer's aim point, once the HUD has named the killer; null while there is none.
  Engine::GameObject* Killer();

  Engine::Subscription death_;
  Engine::Ref<Engine::GameObject> camera_;
  Engine::Ref<Engine::GameObject> killer_;
  bool killerLookedUp_ = false;
  Engine::Vector3 raisedTo_{0.0f};
  Engine::Vector3 gaze_{0.0f, 0.0f, 1.0f};
};
