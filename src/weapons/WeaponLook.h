#pragma once
// How a first-person weapon looks: its silhouette (the form, chosen so that every weapon type reads
// at a glance on a phone), its three colours and its proportions. One entry per catalogue weapon
// in content/Weapons/WeaponLooks.json, by weapon id; a weapon without a usable entry takes the
// form of its type in grey, logged once.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "catalogue/CatalogueTypes.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"

enum class WeaponForm { Pistol, Rifle, Shotgun, Sniper, MachineGun, Launcher, Knife, Grenade };

template <>
struct Engine::EnumMembers<WeaponForm> {
  static constexpr std::pair<WeaponForm, std::string_view> list[] = {
      {WeaponForm::Pistol, "Pistol"},     {WeaponForm::Rifle, "Rifle"},         {WeaponForm::Shotgun, "Shotgun"},
      {WeaponForm::Sniper, "Sniper"},     {WeaponForm::MachineGun, "MachineGun"}, {WeaponForm::Launcher, "Launcher"},
      {WeaponForm::Knife, "Knife"},       {WeaponForm::Grenade, "Grenade"}};
};

struct WeaponLook {
  WeaponForm form = WeaponForm::Rifle;
  Engine::Vector3 body{0.25f, 0.26f, 0.28f};      // frame, stock, furniture (linear RGB, 0–1)
  Engine::Vector3 metal{0.12f, 0.12f, 0.13f};     // barrel, slide, receiver
  Engine::Vector3 accent{0.55f, 0.45f, 0.30f};    // magazine, grip panels, bands
  float length = 1.0f;  // along the barrel, 0.6–1.6
  float bulk = 1.0f;    // across, 0.6–1.6

  // The form a weapon of `type` takes when its look names none.
  static WeaponForm FormOf(GunType type);
};

struct WeaponLooks {
  static constexpr const char* kAsset = "Weapons/WeaponLooks";

  std::vector<WeaponLook> weapons;  // by weapon id

  static bool FromJson(const nlohmann::json& json, WeaponLooks& out, std::string& error);
  // The look of weapon `gunId` of type `type`.
  static WeaponLook For(int gunId, GunType type);
};
