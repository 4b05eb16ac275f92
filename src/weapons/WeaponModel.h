#pragma once
// The first-person model of a weapon, built from primitives under the weapon object: a silhouette
// per form (pistol, rifle, shotgun, sniper with its scope, machine gun, launcher, knife, grenade)
// in the weapon's colours and proportions, held by two simple hands. Every part sits under one
// pose object that the animation moves; the parts that move on their own (magazine, slide or bolt
// or pump, the left hand, a shell, the loaded round, the grenade pin) are named so that it can.
//
// Model space: +Z along the barrel, +Y up, metres. The line of sight runs along +Z through the
// pose's origin, so placing the pose at minus the weapon's aim position puts the sights on the
// view axis when the weapon is fully aimed.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "weapons/WeaponLook.h"

namespace Engine {
class GameObject;
}

// The model's pose stands this far further out along the view than the hip position (metres), so
// that the rear sight is not at the eye.
inline constexpr float kModelReach = 0.14f;

struct WeaponModelParts {
  Engine::Ref<Engine::GameObject> pose;
  Engine::Ref<Engine::GameObject> magazine;  // dropped and put back by a magazine reload; may be empty
  Engine::Ref<Engine::GameObject> action;    // slide, bolt or pump; may be empty
  Engine::Ref<Engine::GameObject> leftHand;  // may be empty (knife)
  Engine::Ref<Engine::GameObject> rightHand;  // on the grip
  Engine::Ref<Engine::GameObject> shell;     // carried into the port by a shell-by-shell reload; hidden at rest
  Engine::Ref<Engine::GameObject> round;     // loaded ammunition shown in the hand or on the muzzle; may be empty
  Engine::Ref<Engine::GameObject> pin;       // the grenade's pin, pulled by the left hand; may be empty
  Engine::Ref<Engine::GameObject> muzzle;
  Engine::Ref<Engine::GameObject> ejectionPort;
  // Where the action goes when worked, in its parent's space (slide back, pump back, bolt back).
  Engine::Vector3 actionTravel{0.0f};
};

// Whether the model comes with the first-person hands, or only with the points where a holder's
// own hands go (a third-person body holding it).
enum class WeaponHands { Shown, PointsOnly };

// Whether the parts get their meshes, or stand bare for a holder that draws the whole model as
// one mesh it already has (a bot's weapon, merged once per weapon).
enum class WeaponMeshes { Built, None };

// Builds the model of `look` under `weapon`, its pose at `hipPosition` (plus the reach) in the
// weapon's space. Every object made takes the weapon's layer.
WeaponModelParts BuildWeaponModel(Engine::GameObject& weapon, const WeaponLook& look, Engine::Vector3 hipPosition,
                                  WeaponHands hands = WeaponHands::Shown, WeaponMeshes meshes = WeaponMeshes::Built);
