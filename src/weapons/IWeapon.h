#pragma once
// Custom fire logic bound to a gun (the gun's WeaponBinding): a gun with it hands presses and
// desktop holds to it instead of its own fire paths. The grenade launcher is one.
class zn_Gun;

class IWeapon {
 public:
  virtual ~IWeapon() = default;
  // Once, when the gun initialises.
  virtual void Initialize(zn_Gun& gun) = 0;
  // A press of the fire button.
  virtual void OnFireDown() = 0;
  // Every frame the fire button is held (desktop).
  virtual void OnFire() = 0;
};
