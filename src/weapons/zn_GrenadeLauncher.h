#pragma once
// The launcher logic bound to launcher weapons: each press (when the fire interval has passed)
// launches a grenade from the muzzle along the view, spends a magazine round and, with the
// magazine empty, puts the launcher away for the weapon drawn before. Holds are ignored.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "weapons/IWeapon.h"
#include "weapons/WeaponPresets.h"

class zn_Gun;

class zn_GrenadeLauncher : public Engine::Component, public IWeapon {
 public:
  static constexpr std::string_view kProjectileTemplate = "Weapons/LauncherGrenade";

  float explosionRadious = 6;
  BulletInstanceMethod bulletInstanceMethod = BulletInstanceMethod::Instanced;

  void Initialize(zn_Gun& gun) override;
  void OnFireDown() override;
  void OnFire() override {}

 private:
  void Shoot(zn_Gun& gun);

  Engine::Ref<zn_Gun> gun_;
};
