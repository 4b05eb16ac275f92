#pragma once
// The player's aim assistance as the look step asks for it: each frame it describes the player's
// camera and the drawn weapon to PlayerAutoAim and hands back its correction. The look calls it
// only while the auto-aim option is on.
#include "autoaim/PlayerAutoAim.h"
#include "controls/LookSources.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

class zn_GunManager;
namespace Engine::Render {
class Camera;
}

class PlayerLookAssist : public zn_LookAssist {
 public:
  Engine::Ref<zn_GunManager> weapons;  // the current weapon's range and readiness, the player camera

  Engine::Vector2 CalculateAutoAim(Engine::Vector2 pitchYawInput) override;
  void SetSettings(const Tavrin::Configs::AutoAimSettings& settings) { autoAim_ = PlayerAutoAim(settings); }
  const PlayerAutoAim& AutoAim() const { return autoAim_; }

  // Adds the assist to a built player (`root` carries the look) with the configuration's tuning.
  static PlayerLookAssist& Attach(Engine::GameObject& root, zn_GunManager& weapons,
                                  const Tavrin::Configs::AutoAimSettings& settings);
  // The camera as the assist sees it, against the current screen size.
  static AimView ViewOf(const Engine::Render::Camera& camera);

 private:
  PlayerAutoAim autoAim_;
};
