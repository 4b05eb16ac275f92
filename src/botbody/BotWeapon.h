#pragma once
// The weapon a bot holds: a third-person model built from the weapon's look (the same silhouette
// and colours as the player's first-person model, without its hands), placed under the bot's
// weapon container. Models are templates by weapon id, "BotWeapon/P_BotWeapon_<id>"; the asset of
// that path holds only the model's placement in the container. Its sounds are the weapon's own.
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Particles.h"

// content/BotWeapon/P_BotWeapon_<id>.json
struct BotWeaponPlacement {
  static constexpr std::string_view kPathPrefix = "BotWeapon/P_BotWeapon_";

  Engine::Vector3 Position{0.0f};  // metres, in the weapon container
  Engine::Vector3 Rotation{0.0f};  // Euler degrees, in the weapon container

  static std::string AssetPath(int weaponId);
  static bool FromJson(const nlohmann::json& json, BotWeaponPlacement& out, std::string& error);
};

class BotWeapon : public Engine::Component {
 public:
  static constexpr float kDropLifetime = 5.0f;  // seconds a dropped weapon lies before it goes

  Engine::Ref<Engine::GameObject> FirePoint;      // the muzzle: bullets start here, along its forward
  Engine::Ref<Engine::GameObject> LeftHandPoint;  // the rig's left-hand goal (empty on a knife)
  Engine::Ref<Engine::GameObject> GripPoint;      // where the right hand holds it
  Engine::Render::ParticleEffect MuzzleFlash = Engine::Render::ParticleEffect::MuzzleFlash;
  Engine::Audio::ClipPtr FireSound;
  std::vector<Engine::Audio::ClipPtr> ReloadSounds;  // played in order
  Engine::Vector3 Position{0.0f};
  Engine::Vector3 Rotation{0.0f};

  // The template path "BotWeapon/P_BotWeapon_" for every weapon id.
  static void RegisterTemplates();
  // A model of weapon `weaponId` (its template registered on first use), or null (logged) when the
  // id or its placement asset is unknown.
  static BotWeapon* Instantiate(int weaponId);

  // Leaves the bot: detached, pushed forward and up by a random impulse of 1–5, gone after 5 s.
  void Drop();
};
