/*
 * Holds the launch choice in one static state that the picker reads back every frame. Its first
 * Update with a gun manager makes the gun at the front of the equipped list; later frames switch
 * to it and hold the buttons.
 */
#include "game/LaunchWeapon.h"

#include "platform/core/GameObject.h"
#include "platform/core/ResetRegistry.h"
#include "platform/input/InputSystem.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"

namespace Korvex {
namespace {
Engine::StaticState<LaunchWeaponChoice> g_choice("LaunchWeapon");
}  // namespace

void SetLaunchWeapon(LaunchWeaponChoice choice) { *g_choice = choice; }
const LaunchWeaponChoice& LaunchWeapon() { return *g_choice; }

void LaunchWeaponPicker::Update() {
  auto* manager = gameObject().GetComponent<zn_GunManager>();
  if (!manager) return;
  if (!made_) {
    // Set before the attempt, so an id that yields no gun is tried only once.
    made_ = true;
    if (zn_Gun* gun = manager->CreateWeapon(g_choice->weapon)) {
      manager->PlayerEquip.insert(manager->PlayerEquip.begin(), Engine::Ref<zn_Gun>(gun));
      chosen_ = gun;
    }
  }
  // The holder may still be drawing the equipped weapon; the switch waits for it.
  if (chosen_ && manager->Ready() && manager->CurrentGun != chosen_) manager->ChangeCurrentWeaponTo(chosen_.Get());
  if (g_choice->aim) Engine::Input::SetVirtualButton("Aim", true);
  if (g_choice->fire && manager->CurrentGun == chosen_) Engine::Input::SetVirtualButton("Fire", true);
}

}  // namespace Korvex
