#include "game/RangeTrial.h"

#include <algorithm>
#include <cmath>

#include "catalogue/CatalogueTypes.h"
#include "controls/Autopilot.h"
#include "damage/HumanoidBody.h"
#include "game/ShootingRange.h"
#include "localization/LocalizationController.h"
#include "match/zn_EventHandler.h"
#include "match/zn_GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scenes.h"
#include "platform/render/Components.h"
#include "weapons/GunFeedback.h"
#include "weapons/zn_Gun.h"
#include "weapons/zn_GunManager.h"

namespace Korvex {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kSettleSeconds = 0.5f;
constexpr float kDrawTimeout = 5.0f;
constexpr float kTrialSeconds = 40.0f;
constexpr float kFlightSeconds = 3.0f;   // bullets, grenades and shells still on their way
constexpr float kOnTargetDegrees = 0.4f;
constexpr float kKnifeReach = 1.0f;      // metres from the dummy where the knife swings
constexpr int kReloadsWanted = 2;
constexpr int kThrowsWanted = 3;         // grenades and knife swings, which have no magazine
constexpr int kShotsPerLane = 4;         // bullets (or pellets) at one dummy before the next
constexpr int kGrenadeHoldFrames = 20;   // ready on press, thrown on release

// Where to aim at a dummy: the chest, or the feet for a grenade (it is thrown in an arc).
Engine::Vector3 AimPointOn(const TargetDummy& dummy, GunType type) {
  if (type == GunType::Grenade) return dummy.transform().Position();
  std::vector<HumanoidBody*> bodies;
  dummy.gameObject().GetComponentsInChildren(bodies, true);
  const Engine::GameObject* spine = bodies.empty() ? nullptr : bodies.front()->GetBoneTransform(HumanBodyBones::Spine);
  return spine ? spine->transform().Position() : dummy.transform().Position();
}

bool Explodes(GunType type) { return type == GunType::Grenade || type == GunType::Launcher; }

bool AimsDownSights(GunType type) {
  return type != GunType::Shotgun && type != GunType::Knife && !Explodes(type);
}

// Steps frames until `done` or `seconds` have passed; false on the time-out.
template <class Done>
bool StepUntil(const std::function<void(float)>& step, float seconds, Done done) {
  for (float t = 0.0f; t < seconds; t += kFrame) {
    if (done()) return true;
    step(kFrame);
  }
  return done();
}

// The carried weapon of that id (the range's arsenal carries them all), else one made for the
// trial; drawn in the player's hands. Null when it cannot be drawn.
zn_Gun* DrawWeapon(zn_GunManager& holder, int weaponId, const std::function<void(float)>& step) {
  const auto carried = std::find_if(holder.PlayerEquip.begin(), holder.PlayerEquip.end(),
                                    [weaponId](const Engine::Ref<zn_Gun>& gun) { return gun && gun->GunID == weaponId; });
  zn_Gun* gun = carried != holder.PlayerEquip.end() ? carried->Get() : holder.CreateWeapon(weaponId);
  if (!gun) return nullptr;
  const Engine::Ref<zn_Gun> made = gun;
  if (carried == holder.PlayerEquip.end()) holder.PlayerEquip.insert(holder.PlayerEquip.begin(), made);
  if (!StepUntil(step, kDrawTimeout, [&] { return holder.Ready(); }) || !made) return nullptr;
  holder.ChangeCurrentWeaponTo(made.Get());
  const bool drawn = StepUntil(step, kDrawTimeout, [&] { return holder.Ready() && holder.CurrentGun == made; });
  return drawn && made ? made.Get() : nullptr;
}

}  // namespace

RangeTrialResult RunRangeTrial(int weaponId, const std::function<void(float)>& step) {
  RangeTrialResult result;
  result.weaponId = weaponId;
  Engine::SceneManager::LoadSceneImmediate(kRangeScene);
  StepUntil(step, kSettleSeconds, [] { return false; });
  const zn_GameManager* game = zn_GameManager::Instance();
  Engine::GameObject* player = game ? game->LocalPlayer.Get() : nullptr;
  zn_GunManager* holder = player ? player->GetComponentInChildren<zn_GunManager>(true) : nullptr;
  const std::vector<TargetDummy*> dummies = RangeDummies();
  if (!holder || !holder->PlayerCamera() || dummies.size() != kRangeDistances.size()) {
    result.error = "the range has no armed player or no dummies";
    return result;
  }
  zn_Gun* gun = DrawWeapon(*holder, weaponId, step);
  if (!gun) {
    result.error = "weapon " + std::to_string(weaponId) + " cannot be drawn";
    return result;
  }
  const Engine::Ref<zn_Gun> weapon = gun;
  const GunType type = gun->Info.Type;
  result.name = Tavrin::Localization::LocalizationController::Get(gun->Info.Name);
  result.baseDamage = gun->Damage();
  // Reloading needs a magazine and a reserve: a knife has neither, a grenade is thrown whole and
  // the launcher's rounds are the grenades taken into the battle.
  result.hasMagazine = type != GunType::Grenade && gun->ammo.numberOfClips > 0;

  Engine::SubscriptionBag listening;
  // Every shot is reported: each bullet and pellet, each swing, each thrown grenade and shell.
  listening += holder->feedback.ShotReported.Subscribe([&](GunType, Engine::Vector3) { ++result.shots; });
  for (TargetDummy* dummy : dummies) {
    listening += dummy->OnHit().Subscribe([&](const DummyHit& hit) {
      ++result.hits;
      result.damage += hit.damage;
      result.hitLog.push_back(hit);
    });
  }
  Autopilot& pilot = Autopilot::Attach(*player, holder->PlayerCamera()->gameObject());
  const Engine::Ref<Autopilot> pilotRef = pilot;

  // Knives, grenades and the launcher go for the nearest dummy; guns take the lanes in turn, a few
  // shots at each.
  std::size_t lane = 0;
  bool wasReloading = false;
  int grenadeHeld = 0;
  int frame = 0;
  auto finished = [&] {
    if (!weapon) return true;
    const bool spent = weapon->ammo.bulletsLeft + weapon->ammo.numberOfClips == 0;
    return spent || (result.hasMagazine ? result.reloads >= kReloadsWanted : result.shots >= kThrowsWanted);
  };
  for (float t = 0.0f; t < kTrialSeconds && !finished() && pilotRef; t += kFrame, ++frame) {
    if (type != GunType::Knife && !Explodes(type)) lane = static_cast<std::size_t>(result.shots / kShotsPerLane) % dummies.size();
    const TargetDummy& target = *dummies[lane];
    const Engine::Vector3 aim = AimPointOn(target, type);
    pilot.LookAt(aim);
    pilot.held = PlayerCommands{};
    pilot.held.aim = AimsDownSights(type);
    if (type == GunType::Knife) {
      Engine::Vector3 to = target.transform().Position() - player->transform().Position();
      to.y = 0.0f;
      if (glm::length(to) > kKnifeReach) pilot.held.move.y = 1.0f;
    }
    const bool onTarget = pilot.AimError() < kOnTargetDegrees && pilot.held.move.y == 0.0f;
    if (weapon->isReloading != wasReloading) {
      wasReloading = weapon->isReloading;
      if (wasReloading) ++result.reloads;
    }
    if (type == GunType::Grenade) {
      // Held while on target, then let go to throw.
      grenadeHeld = onTarget || grenadeHeld > 0 ? grenadeHeld + 1 : 0;
      pilot.held.fire = grenadeHeld > 0 && grenadeHeld < kGrenadeHoldFrames;
      if (grenadeHeld > kGrenadeHoldFrames * 4) grenadeHeld = 0;
    } else if (!weapon->isReloading && onTarget) {
      // Automatic weapons keep the trigger down; the rest press it afresh every other frame.
      pilot.held.fire = type == GunType::Machinegun || frame % 2 == 0;
    }
    if (result.hasMagazine && weapon->ammo.bulletsLeft == 0 && !weapon->isReloading && frame % 10 == 0) pilot.PressReload();
    step(kFrame);
  }
  if (pilotRef) {
    pilot.StopLooking();
    pilot.held = PlayerCommands{};
  }
  StepUntil(step, kFlightSeconds, [] { return false; });
  if (pilotRef) Engine::Destroy(*pilotRef.Get());
  step(kFrame);
  return result;
}

}  // namespace Korvex
