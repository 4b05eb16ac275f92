#include "weapons/WeaponTemplates.h"

#include <string>
#include <string_view>

#include "catalogue/WeaponData.h"
#include "platform/core/FDebug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/physics/Components.h"
#include "platform/physics/Layers.h"
#include "weapons/ProjectileTemplates.h"
#include "weapons/WeaponLook.h"
#include "weapons/WeaponModel.h"
#include "weapons/WeaponViewModel.h"
#include "weapons/zn_Bullet.h"
#include "weapons/zn_GrenadeLauncher.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"

namespace Weapons {
namespace {

Engine::GameObject* BuildWeapon(std::string_view suffix) {
  const std::optional<int> parsed = WeaponData::IdFromText(suffix);
  if (!parsed) {
    FDebug::LogError("[WeaponTemplates::Weapon] no catalogue weapon '{0}'", suffix);
    return nullptr;
  }
  const int id = *parsed;
  Engine::GameObject& weapon = Engine::GameObject::Create("Weapon_" + std::to_string(id));
  // The model listens before the gun acts on its enable (the draw), so it goes first.
  auto& model = weapon.AddComponent<WeaponViewModel>();
  auto& gun = weapon.AddComponent<zn_Gun>();
  gun.Setup(id);
  const WeaponLook look = WeaponLooks::For(id, gun.Info.Type);
  // The aim transition moves the weapon object by its aim position; the model's sights sit at
  // minus that, so they reach the view axis exactly when the weapon is aimed.
  const WeaponModelParts parts = BuildWeaponModel(weapon, look, -gun.presets.AimPosition);
  model.Bind(gun, parts, look.form);
  gun.muzzlePoint = parts.muzzle;
  gun.shellPort = parts.ejectionPort;
  if (parts.round) gun.OnAmmoLauncher.push_back(parts.round);
  if (gun.Info.Type == GunType::Launcher) gun.WeaponBinding = weapon.AddComponent<zn_GrenadeLauncher>();
  return &weapon;
}

Engine::GameObject* BuildBullet(std::string_view) {
  Engine::GameObject& bullet = Engine::GameObject::Create("bullet");
  bullet.SetLayer(Engine::Physics::Layer::TransparentFX);
  bullet.AddComponent<zn_Bullet>();
  return &bullet;
}

}  // namespace

void RegisterTemplates() {
  Engine::Templates::Register(std::string(WeaponData::DefaultWeaponPath), BuildWeapon);
  Engine::Templates::Register(std::string(zn_GunManager::kBulletTemplate), BuildBullet);
  RegisterProjectileTemplates();
}

}  // namespace Weapons
