#pragma once
// The weapon-movement component of the player's weapon holder: it owns the aim transition and
// steps it every frame after the drawn weapon's own step, following the holder's weapon changes.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "weapons/AimMovement.h"

class zn_GunManager;

class zn_WeaponMovements : public Engine::Component {
 public:
  void Awake() override;
  void LateUpdate() override;

  // The transition of the drawn weapon; null before the first weapon is drawn.
  AimMovement* Aim() { return aim_ ? &*aim_ : nullptr; }
  // Aimed when the drawn weapon's model has reached its aim position.
  bool IsAimed() const { return aim_ && aim_->CurrentState() == AimMovement::State::Aimed; }

 private:
  Engine::Ref<zn_GunManager> manager_;
  std::optional<AimMovement> aim_;
};
